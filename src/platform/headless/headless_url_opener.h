// Records the addresses the game asks to open, instead of opening them.
#pragma once

#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

class HeadlessUrlOpener final : public UrlOpener {
public:
    // Records every address handed in, refused ones too; true only for openable ones.
    bool open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    // How many of them were accepted (would have been opened).
    int accepted() const { return accepted_; }

private:
    std::vector<std::string> opened_;
    int accepted_ = 0;
};

}  // namespace platform
