// Opens addresses with the desktop's handler (xdg-open), without a shell and without waiting.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

class DesktopUrlOpener final : public UrlOpener {
public:
    // `program` is looked up on PATH; tests put a recorder of their own in its place.
    explicit DesktopUrlOpener(std::string program = "xdg-open");
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    // Refuses addresses that are not openable; otherwise starts `program URL` and returns at once.
    bool open(const std::string& url) override;
    // Collects the handlers that have exited (open() does it too). Returns how many still run.
    size_t reap();

private:
    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace platform
