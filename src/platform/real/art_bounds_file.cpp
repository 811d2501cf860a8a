/*
 * Turns measured bounds into text and back, and fingerprints the files they came from. The text is
 * the magic line, a count with its file stamps, then a count with its element lines. The reader
 * expects exactly that order, so both sides must change together, and input that does not fit
 * yields nothing rather than a partial result.
 */
#include "platform/real/art_bounds_file.h"

#include <sstream>

#include "platform/art_bundle.h"
#include "platform/file_io.h"

namespace platform {

namespace {

constexpr const char* kMagic = "QUILLABY-BOUNDS 1";

}  // namespace

std::optional<FileStamp> stampOf(const std::filesystem::path& file) {
    auto bytes = readFile(file);
    if (!bytes) return std::nullopt;
    uint64_t h = 14695981039346656037ull;
    // Bytes are taken as unsigned: a signed 0xFF would be -1 and flip all 64 bits.
    for (unsigned char c : *bytes) h = (h ^ c) * 1099511628211ull;
    return FileStamp{bytes->size(), h};
}

std::string writeArtBounds(const ArtBounds& bounds) {
    std::ostringstream out;
    out << kMagic << "\n" << bounds.files.size() << "\n";
    // The reader splits on white space, so file names and ids must contain none.
    for (const auto& [file, stamp] : bounds.files) out << file << " " << stamp.size << " " << stamp.hash << "\n";
    size_t count = 0;
    for (const auto& [file, ids] : bounds.elements) count += ids.size();
    out << count << "\n";
    for (const auto& [file, ids] : bounds.elements)
        for (const auto& [id, r] : ids)
            out << file << " " << id << " " << exactNumber(r.x) << " " << exactNumber(r.y) << " " << exactNumber(r.w)
                << " " << exactNumber(r.h) << "\n";
    return out.str();
}

std::optional<ArtBounds> readArtBounds(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string line;
    if (!std::getline(in, line) || line != kMagic) return std::nullopt;
    ArtBounds bounds;
    size_t files = 0, elements = 0;
    if (!(in >> files) || files > 10000) return std::nullopt;
    for (size_t i = 0; i < files; ++i) {
        std::string name;
        FileStamp stamp;
        if (!(in >> name >> stamp.size >> stamp.hash)) return std::nullopt;
        bounds.files[name] = stamp;
    }
    if (!(in >> elements) || elements > 1000000) return std::nullopt;
    for (size_t i = 0; i < elements; ++i) {
        std::string file, id;
        engine::Rect r;
        // An element must name a file stamped above, or nothing could tell whether its bounds
        // still hold.
        if (!(in >> file >> id >> r.x >> r.y >> r.w >> r.h) || !bounds.files.count(file)) return std::nullopt;
        bounds.elements[file][id] = r;
    }
    in >> std::ws;
    // Text left over means the counts and the lines disagree.
    if (!in.eof()) return std::nullopt;
    return bounds;
}

std::optional<ArtBounds> loadArtBounds(const std::filesystem::path& path) {
    auto bytes = readFile(path);
    if (!bytes) return std::nullopt;
    return readArtBounds(*bytes);
}

}  // namespace platform
