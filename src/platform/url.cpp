// Which addresses the game may hand to the desktop or fetch.
#include <cctype>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace platform {
namespace {

constexpr size_t kMaxUrlLength = 2048;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// Whitespace and control characters could split one address into two arguments or headers.
bool hasOnlyVisibleCharacters(std::string_view s) {
    for (unsigned char c : s) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

// The scheme's prefix, then at least one character, within the length limit.
bool hasScheme(const std::string& url, std::string_view prefix) {
    return url.size() > prefix.size() && url.size() <= kMaxUrlLength && startsWithNoCase(url, prefix) &&
           hasOnlyVisibleCharacters(url);
}

}  // namespace

bool isWebUrl(const std::string& url) {
    return hasScheme(url, "http://") || hasScheme(url, "https://");
}

bool isOpenableUrl(const std::string& url) {
    return isWebUrl(url) || hasScheme(url, "fb://");
}

}  // namespace platform
