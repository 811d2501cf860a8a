// libFuzzer target: whatever the advert server sends, the title's banner and the game survive it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz_cases::BannerReplies banner;
    if (!banner.feed(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
    return 0;
}
