// Diagnostic lines kept in memory, for tests and the automation dumps.
#pragma once

#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

class MemoryLog final : public Log {
public:
    void line(const std::string& text) override { lines_.push_back(text); }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace platform
