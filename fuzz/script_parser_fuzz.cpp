// libFuzzer target: any bytes as an automation script must parse or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto result = shell::automation::parseScript(text);
    if (auto* s = std::get_if<shell::automation::Script>(&result))
        for (const auto& c : s->commands)
            if (c.line <= 0) __builtin_trap();
    return 0;
}
