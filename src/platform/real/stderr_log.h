// Diagnostic lines on standard error, one per notice.
#pragma once

#include "platform/services.h"

namespace platform {

class StderrLog final : public Log {
public:
    void line(const std::string& text) override;
};

}  // namespace platform
