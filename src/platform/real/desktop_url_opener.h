// Opens addresses with the desktop's handler (xdg-open), without a shell and without waiting.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/services.h"

namespace platform {

class DesktopUrlOpener final : public UrlOpener {
public:
    // `program` is looked up on PATH; tests put a recorder of their own in its place.
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    // Refuses addresses that are not openable; otherwise starts `program URL` and returns at once.
    // Each handler is collected the moment it exits, so none lingers as a finished process.
    bool open(const std::string& url) override;
    // How many handlers started here are still running.
    int running() const { return *running_; }

private:
    std::string program_;
    // Shared with the waiters, which may outlive the opener.
    std::shared_ptr<std::atomic<int>> running_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace platform
