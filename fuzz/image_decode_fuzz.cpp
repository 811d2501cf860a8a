// libFuzzer target: image bytes from the network decode to a bounded surface or to nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_cases::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
    return 0;
}
