#include <gtest/gtest.h>

#include <string>

#include "platform/services.h"

namespace {

struct UrlCase {
    std::string url;
    bool openable;
    bool web;
};

const UrlCase kUrlCases[] = {
    {"http://example.com/", true, true},
    {"https://example.com/a?b=c&d=e", true, true},
    {"HTTPS://Example.com/", true, true},
    {"Http://x", true, true},
    {"fb://profile/100012345678901", true, false},
    {"FB://page/1", true, false},
    {"http://", false, false},
    {"https:/example.com", false, false},
    {"ftp://example.com/file", false, false},
    {"file:///etc/passwd", false, false},
    {"javascript:alert(1)", false, false},
    {"mailto:someone@example.com", false, false},
    {"fb:profile", false, false},
    {"", false, false},
    {" https://example.com/", false, false},
    {"https://example.com/ a", false, false},
    {"https://example.com/\n", false, false},
    {"https://example.com/\ttab", false, false},
    {std::string("https://example.com/\0x", 22), false, false},
    {"https://example.com/\x7f", false, false},
    {"--help", false, false},
    {"https://example.com/" + std::string(2048 - 20, 'a'), true, true},
    {"https://example.com/" + std::string(2048 - 19, 'a'), false, false},
};

TEST(UrlRules, OpenableAndWebAddressesFollowTheSchemeAndCharacterRules) {
    for (const UrlCase& c : kUrlCases) {
        SCOPED_TRACE(c.url.substr(0, 60));
        EXPECT_EQ(platform::isOpenableUrl(c.url), c.openable);
        EXPECT_EQ(platform::isWebUrl(c.url), c.web);
    }
}

TEST(UrlRules, UnicodeBytesInThePathAreAllowed) {
    EXPECT_TRUE(platform::isWebUrl("https://example.com/caf\xc3\xa9"));
}

}  // namespace
