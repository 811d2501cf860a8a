// Opens addresses with the desktop's handler (xdg-open), without a shell and without waiting.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/services.h"

namespace platform {

// Whether the desktop has an application registered for a URL scheme ("fb"), as the XDG
// MIME-apps rules say (the x-scheme-handler/SCHEME type; GIO reads them, no program is run).
bool desktopHandlesScheme(const std::string& scheme);

class DesktopUrlOpener final : public UrlOpener {
public:
    using SchemeCheck = std::function<bool(const std::string& scheme)>;
    // `program` is looked up on PATH; tests put a recorder of their own in its place, and a
    // scheme check of their own in the desktop's.
    explicit DesktopUrlOpener(std::string program = "xdg-open", SchemeCheck handles = desktopHandlesScheme);
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    // Refuses addresses that are not openable; otherwise starts `program URL` and returns at once.
    // An app link whose scheme no desktop application takes (fb://…) goes to the browser as its
    // web page instead, since xdg-open would hand the browser an address it cannot show.
    // Each handler is collected the moment it exits, so none lingers as a finished process.
    bool open(const std::string& url) override;
    // How many handlers started here are still running.
    int running() const { return *running_; }

private:
    std::string program_;
    SchemeCheck handles_;
    // Shared with the waiters, which may outlive the opener.
    std::shared_ptr<std::atomic<int>> running_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace platform
