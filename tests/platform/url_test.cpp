/*
 * Checks the address rules that decide what the program may open or request. Tables of addresses
 * run through the functions that classify a URL, turn it into a browser address, split off host
 * and port, or judge a socket address; the last tests ask NetworkPolicy objects built in three
 * ways. The tests share only constant tables, so their order does not matter. A new rule usually
 * means a new row on both the accepted and the refused side.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <string>

#include "platform/services.h"

namespace {

struct UrlCase {
    // A std::string and not a char pointer, because one row carries a NUL byte inside the address.
    std::string url;
    bool openable;
    // Narrower than openable: every web row is openable too, while the fb: links are openable
    // only.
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
    // A host is required, and only printable ASCII: a real address carries other bytes
    // percent-encoded.
    {"http:///etc/passwd", false, false},
    {"https://:443/", false, false},
    {"fb:///profile", false, false},
    {"https://example.com/caf\xc3\xa9", false, false},
    {"https://ex\xc3\xa4mple.com/", false, false},
    {"https://example.com/caf%C3%A9", true, true},
    {"http://user@127.0.0.1/", false, false},
    {"http://example.com:8080/", true, true},
    {"http://example.com:0/", false, false},
    {"http://example.com:65536/", false, false},
    {"http://example.com:/", false, false},
    {"http://[::1]:8080/", true, true},
    {"http://[::1/", false, false},
    {"https://example.com/" + std::string(2048 - 20, 'a'), true, true},
    {"https://example.com/" + std::string(2048 - 19, 'a'), false, false},
};

TEST(UrlRules, OpenableAndWebAddressesFollowTheSchemeAndCharacterRules) {
    for (const UrlCase& c : kUrlCases) {
        // Cut to 60 characters, as two rows run to over two thousand.
        SCOPED_TRACE(c.url.substr(0, 60));
        EXPECT_EQ(platform::isOpenableUrl(c.url), c.openable);
        EXPECT_EQ(platform::isWebUrl(c.url), c.web);
    }
}

TEST(UrlRules, ABrowserOpensWebAddressesAndTheProfilePageOfTheSocialAppLink) {
    // An empty result means the browser has nothing to open. Web addresses come back unchanged; a
    // profile link is rewritten only if digits alone follow "profile/", so "12a" and "1/../x" give
    // nothing. Scheme and "Profile" match in either case.
    const std::pair<std::string, std::string> cases[] = {
        {"https://example.com/a?b=c", "https://example.com/a?b=c"},
        {"http://example.com/", "http://example.com/"},
        {"fb://profile/100012345678901", "https://www.facebook.com/profile.php?id=100012345678901"},
        {"FB://Profile/42", "https://www.facebook.com/profile.php?id=42"},
        {"fb://profile/", ""},
        {"fb://profile/12a", ""},
        {"fb://profile/1/../x", ""},
        {"fb://page/1", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"http:///etc/passwd", ""},
    };
    for (const auto& [url, opened] : cases) EXPECT_EQ(platform::browserAddressOf(url), opened) << url;
}

TEST(UrlRules, HostAndPortAreReadFromTheAuthority) {
    auto h = platform::webHostOf("HTTP://Ads.Example:8080/md.request.php?s=1");
    // Must hold before the result is dereferenced below.
    ASSERT_TRUE(h);
    EXPECT_EQ(h->host, "ads.example");
    EXPECT_EQ(h->port, 8080);
    // With no port written, https gives 443; the host ends at the "?" even without a slash.
    EXPECT_EQ(platform::webHostOf("https://example.com?x")->port, 443);
    // The brackets belong to the URL's syntax and are not part of the host.
    EXPECT_EQ(platform::webHostOf("http://[fe80::1]/")->host, "fe80::1");
    EXPECT_FALSE(platform::webHostOf("http:///etc/passwd"));
}

struct AddressCase {
    int family;
    const char* address;
    bool isPublic;
};

TEST(UrlRules, OnlyPublicAddressesArePublic) {
    const AddressCase cases[] = {
        {AF_INET, "93.184.216.34", true},
        {AF_INET, "8.8.8.8", true},
        {AF_INET, "127.0.0.1", false},
        {AF_INET, "127.1.2.3", false},
        {AF_INET, "0.0.0.0", false},
        {AF_INET, "10.1.2.3", false},
        {AF_INET, "172.16.0.1", false},
        {AF_INET, "172.31.255.255", false},
        {AF_INET, "172.32.0.1", true},
        {AF_INET, "192.168.1.1", false},
        {AF_INET, "169.254.169.254", false},
        {AF_INET, "100.64.0.1", false},
        {AF_INET, "224.0.0.1", false},
        {AF_INET, "255.255.255.255", false},
        {AF_INET6, "2001:4860:4860::8888", true},
        {AF_INET6, "::1", false},
        {AF_INET6, "::", false},
        {AF_INET6, "fe80::1", false},
        {AF_INET6, "fd12:3456::1", false},
        {AF_INET6, "::ffff:127.0.0.1", false},
        {AF_INET6, "::ffff:93.184.216.34", true},
        {AF_INET6, "ff02::1", false},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address);
        // Large enough and suitably aligned for either family's address structure.
        sockaddr_storage storage{};
        auto* any = reinterpret_cast<sockaddr*>(&storage);
        any->sa_family = sa_family_t(c.family);
        // The address bytes lie at a different place in each structure; inet_pton writes 4 of them
        // for IPv4 and 16 for IPv6.
        void* at = c.family == AF_INET ? static_cast<void*>(&reinterpret_cast<sockaddr_in*>(any)->sin_addr)
                                       : static_cast<void*>(&reinterpret_cast<sockaddr_in6*>(any)->sin6_addr);
        // A mistyped row stops here instead of having a zeroed address judged.
        ASSERT_EQ(inet_pton(c.family, c.address, at), 1);
        EXPECT_EQ(platform::isPublicAddress(any), c.isPublic);
    }
}

TEST(UrlRules, OnlyTheConfiguredServerMayBeALocalAddress) {
    const platform::NetworkPolicy publicOnly, local("http://127.0.0.1:8080/md.request.php");
    EXPECT_TRUE(publicOnly.mayRequest("http://ads.example/x"));
    EXPECT_TRUE(publicOnly.mayRequest("http://93.184.216.34/x"));
    for (const char* url : {"http://127.0.0.1:8080/x", "http://localhost/", "http://[::1]/", "http://10.0.0.1/",
                            "http://169.254.169.254/latest/", "http:///etc/passwd", "file:///etc/passwd"})
        EXPECT_FALSE(publicOnly.mayRequest(url)) << url;
    EXPECT_TRUE(local.mayRequest("http://127.0.0.1:8080/click?ad=1"));
    EXPECT_FALSE(local.mayRequest("http://127.0.0.1:8081/"));
    EXPECT_FALSE(local.mayRequest("http://localhost:8080/"));
}

// The browser cannot see what a name or an odd spelling of an address reaches, so it asks the
// advert server's own origin and nothing else: not its picture host, not a loopback service.
TEST(UrlRules, TheBrowserAsksOnlyTheAdvertServersOwnOrigin) {
    const auto policy = platform::NetworkPolicy::trustedOriginOnly("http://ads.example:8080/md.request.php");
    for (const char* url : {"http://ads.example:8080/md.request.php?s=1",
                            "http://ADS.example:8080/click?ad=7&givelink=1", "HTTP://ads.example:8080/picture.png"})
        EXPECT_TRUE(policy.mayRequest(url)) << url;
    for (const char* url : {"https://ads.example:8080/", "http://ads.example/", "http://ads.example:8081/",
                            "http://cdn.example/picture.png", "http://2130706433:8080/", "http://127.1:8080/",
                            "http://0x7f000001:8080/", "http://ads.example.evil:8080/", "http://user@ads.example:8080/",
                            "ftp://ads.example:8080/", "http://[::ffff:127.0.0.1]:8080/"})
        EXPECT_FALSE(policy.mayRequest(url)) << url;
    EXPECT_FALSE(platform::NetworkPolicy::trustedOriginOnly("").mayRequest("http://ads.example/"))
        << "with no advert server the browser asks nothing";
}

}  // namespace
