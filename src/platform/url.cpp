// Which addresses the game may hand to the desktop or fetch, and where its requests may connect.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace platform {
namespace {

constexpr size_t kMaxUrlLength = 2048;

// Only `s` is folded to lower case, so `prefix` must be passed in lower case or it never matches.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// Whitespace and control characters could split one address into two arguments or headers;
// bytes beyond ASCII are not an address at all (a real one carries them percent-encoded).
bool hasOnlyVisibleCharacters(std::string_view s) {
    for (unsigned char c : s) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

bool isHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_'; }

// The scheme's prefix, a host, and the rest, within the length limit.
bool hasScheme(const std::string& url, std::string_view prefix) {
    return url.size() > prefix.size() && url.size() <= kMaxUrlLength && startsWithNoCase(url, prefix) &&
           hasOnlyVisibleCharacters(url) && webHostOf(url).has_value();
}

bool isPublicV4(uint32_t a) {  // host byte order
    auto in = [&](uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
    return !(in(0x00000000, 8) ||   // "this network"; 0.0.0.0 reaches the machine itself
             in(0x0a000000, 8) ||   // private
             in(0x64400000, 10) ||  // shared address space (carrier NAT)
             in(0x7f000000, 8) ||   // loopback
             in(0xa9fe0000, 16) ||  // link-local
             in(0xac100000, 12) ||  // private
             in(0xc0000000, 24) ||  // protocol assignments
             in(0xc0a80000, 16) ||  // private
             in(0xc6120000, 15) ||  // benchmarking
             in(0xe0000000, 4) ||   // multicast
             in(0xf0000000, 4));    // reserved, broadcast
}

}  // namespace

// Accepts any scheme, so callers that care which one it is check it themselves through hasScheme.
std::optional<WebHost> webHostOf(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return std::nullopt;
    std::string name;
    for (size_t i = 0; i < scheme; ++i) name += char(std::tolower(static_cast<unsigned char>(url[i])));
    size_t from = scheme + 3, to = url.find_first_of("/?#", from);
    std::string_view authority =
        std::string_view(url).substr(from, to == std::string::npos ? std::string::npos : to - from);
    // A user name before the host is never sent by the game; a backslash is read differently
    // by different URL parsers.
    if (authority.find('@') != std::string_view::npos || authority.find('\\') != std::string_view::npos)
        return std::nullopt;
    WebHost h;
    h.port = name == "https" ? 443 : name == "http" ? 80 : 0;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For [::1]:8080, `close` is 4, the host becomes "::1", `rest` is ":8080" and the port
        // text "8080". The brackets are what keep the address's own colons apart from the one
        // before the port.
        h.host = std::string(authority.substr(1, close - 1));
        in6_addr a6;
        if (inet_pton(AF_INET6, h.host.c_str(), &a6) != 1) return std::nullopt;
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return std::nullopt;
        if (!rest.empty()) port = rest.substr(1);
    } else {
        size_t colon = authority.find(':');
        h.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) port = authority.substr(colon + 1);
        // A second colon lands in the port text, where the digit check below refuses it.
        for (char c : h.host)
            if (!isHostChar(c)) return std::nullopt;
    }
    // Must come before the port check: a non-empty host means a non-empty authority, which
    // authority.back() needs.
    if (h.host.empty()) return std::nullopt;
    for (char& c : h.host) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The test for a trailing colon catches "host:", whose port text is empty just as if no port
    // had been given; it is refused rather than given the default.
    if (!port.empty() || authority.back() == ':') {
        // Five digits reach at most 99999, so `p` cannot overflow before the range check.
        if (port.empty() || port.size() > 5) return std::nullopt;
        int p = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            p = p * 10 + (c - '0');
        }
        if (p < 1 || p > 65535) return std::nullopt;
        h.port = p;
    }
    return h;
}

bool isPublicAddress(const sockaddr* address) {
    if (!address) return false;
    if (address->sa_family == AF_INET) {
        in_addr a;
        // Copied out rather than read through the cast pointer, which avoids alignment and
        // aliasing trouble. The bytes are in network order, hence ntohl before the range tests.
        std::memcpy(&a, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, sizeof a);
        return isPublicV4(ntohl(a.s_addr));
    }
    if (address->sa_family != AF_INET6) return false;
    in6_addr a;
    std::memcpy(&a, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, sizeof a);
    const unsigned char* b = a.s6_addr;
    static const unsigned char kV4Mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    static const unsigned char kNat64[12] = {0, 0x64, 0xff, 0x9b, 0, 0, 0, 0, 0, 0, 0, 0};
    if (std::memcmp(b, kV4Mapped, 12) == 0 || std::memcmp(b, kNat64, 12) == 0) {
        uint32_t v4 = uint32_t(b[12]) << 24 | uint32_t(b[13]) << 16 | uint32_t(b[14]) << 8 | b[15];
        return isPublicV4(v4);
    }
    bool zeroPrefix = true;
    for (int i = 0; i < 15; ++i) zeroPrefix = zeroPrefix && b[i] == 0;
    if (zeroPrefix) return false;                             // :: and ::1
    if (b[0] == 0xff) return false;                           // multicast
    // The mask ignores the lowest bit, so first bytes 0xfc and 0xfd both match.
    if ((b[0] & 0xfe) == 0xfc) return false;                  // unique local
    // Only the top two bits of the second byte count, so this covers fe80 to febf, and the next
    // line fec0 to feff.
    if (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) return false;  // link-local
    if (b[0] == 0xfe && (b[1] & 0xc0) == 0xc0) return false;  // site-local
    return true;
}

NetworkPolicy::NetworkPolicy(const std::string& trustedServerUrl) {
    // A URL that is not a web URL leaves `trusted_` empty, and then no host is exempt from the
    // public-address rule.
    if (isWebUrl(trustedServerUrl)) trusted_ = webHostOf(trustedServerUrl);
    if (trusted_) trustedScheme_ = hasScheme(trustedServerUrl, "https://") ? "https" : "http";
}

NetworkPolicy NetworkPolicy::trustedOriginOnly(const std::string& trustedServerUrl) {
    NetworkPolicy policy(trustedServerUrl);
    // If the URL was not usable, `trusted_` is empty and mayRequest refuses everything under this
    // policy.
    policy.originOnly_ = true;
    return policy;
}

bool NetworkPolicy::mayConnect(const std::string& url, const sockaddr* address) const {
    if (isPublicAddress(address)) return true;
    auto h = webHostOf(url);
    return h && trusted_ && *h == *trusted_;
}

bool NetworkPolicy::mayRequest(const std::string& url) const {
    if (!isWebUrl(url)) return false;
    // isWebUrl has already parsed a host from this URL, so the optional holds a value.
    WebHost h = *webHostOf(url);
    if (originOnly_) return trusted_ && h == *trusted_ && hasScheme(url, trustedScheme_ + "://");
    // Comes before the localhost and address tests, so that a configured server on the local
    // machine gets through.
    if (trusted_ && h == *trusted_) return true;
    if (h.host == "localhost" || h.host.ends_with(".localhost")) return false;
    // An address written as digits is checked now; a name, once it is resolved.
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    if (inet_pton(AF_INET, h.host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        return isPublicAddress(reinterpret_cast<sockaddr*>(&v4));
    }
    if (inet_pton(AF_INET6, h.host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        return isPublicAddress(reinterpret_cast<sockaddr*>(&v6));
    }
    return true;
}

bool isWebUrl(const std::string& url) { return hasScheme(url, "http://") || hasScheme(url, "https://"); }

bool isOpenableUrl(const std::string& url) { return isWebUrl(url) || hasScheme(url, "fb://"); }

std::string browserAddressOf(const std::string& url) {
    if (!isOpenableUrl(url)) return {};
    if (isWebUrl(url)) return url;
    // The social network's profile app link, fb://profile/ID, as its profile page on the web.
    const std::string profile = "fb://profile/";
    if (url.size() <= profile.size() || !std::equal(profile.begin(), profile.end(), url.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        }))
        return {};
    std::string id = url.substr(profile.size());
    // Digits only, so nothing in the link can add further parameters to the address built below.
    if (id.find_first_not_of("0123456789") != std::string::npos) return {};
    return "https://www.facebook.com/profile.php?id=" + id;
}

}  // namespace platform
