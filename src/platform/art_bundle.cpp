/*
 * Turns a map of recorded drawings into one string of bytes and back. The writer lays out a body,
 * a count followed by the entries, and seals it behind a line holding its checksum. Reading checks
 * that line first, then walks the body with a cursor and gives up at the first mismatch. Both
 * sides spell out the layout by hand, so they must change together.
 */
#include "platform/art_bundle.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

// The first line: the format, then the CRC-32 of everything after the line, so that bytes
// damaged anywhere (a bad download, a disk) refuse the bundle instead of drawing damaged art.
constexpr std::string_view kMagic = "QUILLABY-ART 2 ";
constexpr size_t kChecksumDigits = 8;

std::string checksumOf(std::string_view body) {
    const uLong crc = crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()), body.size());
    char hex[kChecksumDigits + 1];
    // Zero padding keeps the width at eight digits, which the reader relies on to find the body.
    std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(crc & 0xFFFFFFFFul));
    return hex;
}

// A little reader over the bundle's bytes that never reads past their end.
class Reader {
public:
    Reader(const std::string& bytes, size_t from) : s_(bytes), pos_(from) {}
    bool literal(const std::string& text) {
        if (s_.compare(pos_, text.size(), text) != 0) return false;
        pos_ += text.size();
        return true;
    }
    // Takes the text up to the next space or newline and steps over that one separator: "3 10\n"
    // yields "3", then "10", leaving the cursor on the key's first byte. An empty or unterminated
    // token is refused.
    bool token(std::string& out) {
        size_t end = s_.find_first_of(" \n", pos_);
        if (end == std::string::npos || end == pos_) return false;
        out = s_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return true;
    }
    bool count(size_t& out) {
        std::string t;
        // The digit limit keeps std::stoull from throwing on a huge number, and the digits-only
        // test refuses signs.
        if (!token(t) || t.size() > 12 || t.find_first_not_of("0123456789") != std::string::npos) return false;
        // Twelve digits overflow a 32-bit size_t (WebAssembly's): such a count is refused, not wrapped.
        unsigned long long n = std::stoull(t);
        if (n > std::numeric_limits<size_t>::max()) return false;
        out = static_cast<size_t>(n);
        return true;
    }
    bool real(double& out) {
        std::string t;
        if (!token(t)) return false;
        char* end = nullptr;
        out = std::strtod(t.c_str(), &end);
        return end && *end == '\0';
    }
    bool bytes(size_t n, std::string& out) {
        // Compares with what remains, because pos_ + n could wrap for a huge n; this needs pos_
        // never to pass the end.
        if (n > s_.size() - pos_) return false;
        out = s_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    bool atEnd() const { return pos_ == s_.size(); }

private:
    // Only a reference, so the bytes must outlive the reader.
    const std::string& s_;
    size_t pos_ = 0;
};

}  // namespace

std::string exactNumber(double v) {
    char buf[40];
    // Seventeen significant digits identify any finite double: 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string sealArtBundle(const std::string& body) { return std::string(kMagic) + checksumOf(body) + "\n" + body; }

std::string writeArtBundle(const ArtBundle& bundle) {
    std::string out = std::to_string(bundle.size()) + "\n";
    for (const auto& [key, art] : bundle) {
        // The lengths come first, so a key or script may itself hold spaces and newlines.
        out += std::to_string(key.size()) + " " + std::to_string(art.script.size()) + "\n" + key + "\n";
        for (const engine::Rect& r : {art.bounds, art.extent})
            for (double v : {r.x, r.y, r.w, r.h}) out += exactNumber(v) + " ";
        // Turns the space after the eighth number into the line's end.
        out.back() = '\n';
        out += art.script + "\n";
    }
    return sealArtBundle(out);
}

std::optional<ArtBundle> readArtBundle(const std::string& bytes) {
    const size_t bodyAt = kMagic.size() + kChecksumDigits + 1;
    // The length test must come first: it makes the index and the substr below valid.
    if (bytes.size() < bodyAt || bytes.compare(0, kMagic.size(), kMagic) != 0 || bytes[bodyAt - 1] != '\n' ||
        bytes.compare(kMagic.size(), kChecksumDigits, checksumOf(std::string_view(bytes).substr(bodyAt))) != 0)
        return std::nullopt;
    Reader in(bytes, bodyAt);
    size_t n = 0;
    if (!in.count(n)) return std::nullopt;
    ArtBundle bundle;
    for (size_t i = 0; i < n; ++i) {
        size_t keyLength = 0, scriptLength = 0;
        std::string key;
        RecordedArt art;
        if (!in.count(keyLength) || !in.count(scriptLength) || !in.bytes(keyLength, key) || !in.literal("\n"))
            return std::nullopt;
        for (engine::Rect* r : {&art.bounds, &art.extent})
            if (!in.real(r->x) || !in.real(r->y) || !in.real(r->w) || !in.real(r->h)) return std::nullopt;
        if (!in.bytes(scriptLength, art.script) || !in.literal("\n")) return std::nullopt;
        // A repeated key keeps its first entry.
        bundle.emplace(std::move(key), std::move(art));
    }
    if (!in.atEnd()) return std::nullopt;
    return bundle;
}

}  // namespace platform
