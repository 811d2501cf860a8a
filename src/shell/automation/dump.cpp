/*
 * Builds the game's state as one JSON text by plain string joining, and answers single-value
 * lookups for clips and game fields from the tables the dump itself walks. Small helpers turn
 * numbers, texts, booleans and filters into JSON; the two tables pair a key with its reader;
 * dumpJson joins the results with the records of the sound board, the gate and the host. Keys come
 * out in a fixed order, so two dumps can be compared as text. Dumping is not a pure read: it takes
 * the log of started effects, so the moment of a dump decides what the next one lists.
 */
#include "shell/automation/dump.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/clip.h"

namespace shell::automation {

namespace {

// JSON has no NaN or infinity, so both become 0. Other values keep six significant digits:
// 0.123456789 gives 0.123457, and script expectations are compared with that rounded text.
std::string num(double v) {
    if (!std::isfinite(v)) return "0";
    // Whole values print without a point or exponent, 3.0 as 3 and negative zero as 0. The 1e15
    // bound keeps the cast within long long; larger values take the exponent form below.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// The code point of a well-formed UTF-8 sequence at s[i] (shortest form, no surrogate), and its
// length; length 0 when the bytes there are not one.
std::pair<uint32_t, size_t> utf8At(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte gives the length. ASCII, continuation bytes and the leads C0 and C1, which
    // could only start overlong forms, give 0; bytes above F4 come out as 3 here and are turned
    // away on the next line.
    size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    // The size test comes before the loop so that a sequence cut off at the end of the text is
    // never read past it.
    if (n == 0 || c > 0xF4 || i + n > s.size()) return {0, 0};
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A9 starts as 3, then becomes (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {0, 0};
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. E0 80 80 decodes to
    // 0, below 0x800, and is refused as overlong.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return {0, 0};
    return {cp, n};
}

std::string str(const std::string& s) {
    std::string out = "\"";
    auto escape = [&out](uint32_t unit) {  // one UTF-16 unit
        char buf[16];
        std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(unit & 0xFFFF));
        out += buf;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and break the
        // range tests below.
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c >= 0x20 && c < 0x7f) {
                    out += static_cast<char>(c);
                    break;
                }
                // The dump is ASCII whatever it quotes: the game's words (UTF-8) as the
                // characters they spell, any other byte (an address from a reply may hold any)
                // as the code point of that byte.
                if (auto [cp, n] = c >= 0x80 ? utf8At(s, i) : std::pair<uint32_t, size_t>{0, 0}; n > 0) {
                    if (cp >= 0x10000) {
                        // Code points above 0xFFFF need a surrogate pair. U+1F600 less 0x10000 is
                        // 0xF600: its top ten bits, 0x3D, give D83D and its low ten, 0x200, give
                        // DE00.
                        escape(0xD800 + ((cp - 0x10000) >> 10));
                        escape(0xDC00 + ((cp - 0x10000) & 0x3FF));
                    } else {
                        escape(cp);
                    }
                    // The loop's own increment steps over one byte, so only the remaining n - 1
                    // are skipped here.
                    i += n - 1;
                } else {
                    // Just this one byte is consumed, so decoding picks up again at the next byte,
                    // which may start a good sequence.
                    escape(c);
                }
        }
    }
    return out + "\"";
}

std::string boolean(bool b) { return b ? "true" : "false"; }

// Keeps the order of the list; a clip without filters gives []. std::get_if returns null when the
// variant holds another type, which is how the branch is chosen.
std::string filtersJson(const engine::FilterList& filters) {
    std::string out = "[";
    for (size_t i = 0; i < filters.size(); ++i) {
        if (i) out += ", ";
        if (auto* g = std::get_if<engine::GlowFilter>(&filters[i])) {
            out += "{\"type\": \"glow\", \"color\": " + num(g->color) + ", \"blurX\": " + num(g->blurX) +
                   ", \"blurY\": " + num(g->blurY) + ", \"strength\": " + num(g->strength) + "}";
        } else if (auto* m = std::get_if<engine::ColorMatrixFilter>(&filters[i])) {
            out += "{\"type\": \"colorMatrix\", \"matrix\": [";
            for (size_t k = 0; k < m->matrix.size(); ++k) out += (k ? ", " : "") + num(m->matrix[k]);
            out += "]}";
        }
    }
    return out + "]";
}

// The array has no keys, so position carries the meaning: four multipliers, then four offsets,
// each in the order red, green, blue, alpha.
std::string colorTransformJson(const engine::ColorTransform& c) {
    return "[" + num(c.redMultiplier) + ", " + num(c.greenMultiplier) + ", " + num(c.blueMultiplier) + ", " +
           num(c.alphaMultiplier) + ", " + num(c.redOffset) + ", " + num(c.greenOffset) + ", " + num(c.blueOffset) +
           ", " + num(c.alphaOffset) + "]";
}

// Stage coordinates as x, y, width, height: the same rectangle the script runner searches for a
// point to tap.
std::string boundsJson(const engine::Clip& c) {
    engine::Rect b = c.stageBounds();
    return "[" + num(b.x) + ", " + num(b.y) + ", " + num(b.w) + ", " + num(b.h) + "]";
}

// A clip's keys in the dump, in their order, each with how it is read: `expect PATH.PROP` reads
// the same table.
struct ClipKey {
    const char* name;
    // Must never return an empty text, since clipProperty uses that for an unknown property. A
    // plain function pointer is enough because the readers capture nothing.
    std::string (*read)(const engine::Clip&);
};
// A row added here appears in the dump and becomes readable by name at once; moving a row changes
// the order of keys in the dump.
const ClipKey kClipKeys[] = {
    {"frame", [](const engine::Clip& c) { return num(c.currentFrame()); }},
    {"totalFrames", [](const engine::Clip& c) { return num(c.totalFrames()); }},
    {"playing", [](const engine::Clip& c) { return boolean(c.isPlaying()); }},
    {"visible", [](const engine::Clip& c) { return boolean(c.visible()); }},
    {"alpha", [](const engine::Clip& c) { return num(c.alpha()); }},
    {"x", [](const engine::Clip& c) { return num(c.x()); }},
    {"y", [](const engine::Clip& c) { return num(c.y()); }},
    {"scaleX", [](const engine::Clip& c) { return num(c.scaleX()); }},
    {"scaleY", [](const engine::Clip& c) { return num(c.scaleY()); }},
    {"clickable", [](const engine::Clip& c) { return boolean(c.clickable()); }},
    {"childrenClickable", [](const engine::Clip& c) { return boolean(c.childrenClickable()); }},
    {"attached", [](const engine::Clip& c) { return boolean(c.stage().isAttached(c)); }},
    {"bounds", boundsJson},
    {"filters", [](const engine::Clip& c) { return filtersJson(c.filters()); }},
    {"colorTransform", [](const engine::Clip& c) { return colorTransformJson(c.colorTransform()); }},
};

// The game-state fields in the dump, in their order, each with how it is read: `expect field
// NAME` reads the same table.
struct FieldKey {
    std::string name;
    // A std::function, unlike the clip table's pointer, because the hair readers capture their
    // section number.
    std::function<std::string(const GameState&)> read;
};
// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<FieldKey>& fieldKeys() {
    static const std::vector<FieldKey> keys = [] {
        std::vector<FieldKey> k = {{"bool", [](const GameState& s) { return boolean(s.bool_); }},
                                   {"bool2", [](const GameState& s) { return boolean(s.bool2); }},
                                   {"waterCount", [](const GameState& s) { return num(s.waterCount); }},
                                   {"glowval", [](const GameState& s) { return num(s.glowval); }}};
        // Sections 1 to 9 become hairval01 to hairval09, and section 10 becomes hairval010,
        // keeping the zero.
        for (int section = 1; section <= 10; ++section)
            k.push_back({section < 10 ? "hairval0" + std::to_string(section) : "hairval010",
                         [section](const GameState& s) { return num(s.hairvalOf(section)); }});
        k.push_back({"colorvalue", [](const GameState& s) { return num(s.colorvalue); }});
        k.push_back({"dreamval", [](const GameState& s) { return num(s.dreamval); }});
        k.push_back({"adsloaded", [](const GameState& s) { return boolean(s.adsloaded); }});
        return k;
    }();
    return keys;
}

// Only clips reached by names all the way from the root have a path.
bool fullyNamed(const engine::Clip& c) {
    // The walk stops at the clip without a parent, so the root's own name is not tested; one
    // unnamed ancestor below it is enough to refuse.
    for (const engine::Clip* p = &c; p && p->parent(); p = p->parent())
        if (p->name().empty()) return false;
    // The root itself is left out of the dump.
    return c.parent() != nullptr;
}

}  // namespace

std::string jsonString(const std::string& text) { return str(text); }
std::string jsonNumber(double value) { return num(value); }

// Names must match exactly. The empty result is unambiguous because the readers in the table give
// at least one character.
std::string clipProperty(const engine::Clip& c, const std::string& prop) {
    for (const ClipKey& key : kClipKeys)
        if (prop == key.name) return key.read(c);
    return "";
}

// Follows the same rule as clipProperty: the runner reports an empty result as a field that does
// not exist, not as a failed expectation.
std::string fieldValue(SalonGame& game, const std::string& name) {
    for (const FieldKey& key : fieldKeys())
        if (name == key.name) return key.read(game.state());
    return "";
}

// Each list is fetched once into a local before its loop, so its size and elements come from the
// same reading.
std::string dumpJson(SalonGame& game, const AutomationHost& host) {
    engine::Stage& stage = game.stage();
    std::string out = "{\n";
    out += "  \"scene\": " + str(game.scene()) + ", \"language\": " + str(game.language()) +
           ", \"tick\": " + num(double(stage.tickCount())) + ", \"cursorVisible\": " + boolean(stage.cursorVisible()) +
           ", \"pointer\": [" + num(stage.pointer().x) + ", " + num(stage.pointer().y) + "],\n";
    out += "  \"fields\": {";
    bool first = true;
    for (const FieldKey& key : fieldKeys()) {
        out += std::string(first ? "" : ", ") + str(key.name) + ": " + key.read(game.state());
        first = false;
    }
    out += "},\n  \"clips\": {";
    first = true;
    for (engine::Clip* c : stage.allClips()) {
        if (!fullyNamed(*c)) continue;
        // The explicit std::string is needed because the next operand is a literal too, and two
        // literals cannot be added.
        out += std::string(first ? "\n" : ",\n") + "    " + str(c->path()) + ": {";
        first = false;
        bool firstProp = true;
        for (const ClipKey& key : kClipKeys) {
            out += std::string(firstProp ? "" : ", ") + str(key.name) + ": " + key.read(*c);
            firstProp = false;
        }
        out += "}";
    }
    out += "\n  },\n";
    // Silence is written as null, which tells it apart from music playing at volume 0.
    SoundBoard::MusicState m = game.sound().musicState();
    out += "  \"sound\": {\"music\": " +
           (m.playing ? "{\"asset\": " + str(m.asset) + ", \"volume\": " + num(m.volume) + "}" : std::string("null")) +
           ", \"effects\": [";
    // Taking empties the log, so it must happen once per dump, outside the loop condition.
    auto effects = game.sound().takeEffectsLog();
    for (size_t i = 0; i < effects.size(); ++i) out += (i ? ", " : "") + str(effects[i]);
    out += "], \"loops\": {\"shower\": " + boolean(game.sound().showerLooping()) +
           ", \"dryer\": " + boolean(game.sound().dryerLooping()) + "}},\n";
    out += "  \"opened\": [";
    auto opened = host.opened();
    for (size_t i = 0; i < opened.size(); ++i) out += (i ? ", " : "") + str(opened[i]);
    AdCounts ads = host.ads();
    out += "], \"ads\": {\"initialised\": " + num(ads.initialised) + ", \"loads\": " + num(ads.loads) +
           ", \"shown\": " + num(ads.shown) + "},\n";
    ParentsGate& gate = game.gate();
    // "showing" is true for the question and for the padlock; "locked" tells which of them is up.
    out += "  \"gate\": {\"showing\": " + boolean(gate.showing()) + ", \"locked\": " + boolean(gate.showingLock()) +
           ", \"lockedFor\": " + num(gate.lockedSeconds()) + ", \"shown\": " + num(gate.shownCount()) +
           ", \"passed\": " + num(gate.passedCount()) + "},\n";
    // Just the number of looks, not their contents.
    out += "  \"looks\": " + num(double(game.looks().size())) + ",\n";
    out += "  \"spoken\": [";
    auto spoken = host.spoken();
    for (size_t i = 0; i < spoken.size(); ++i)
        out += std::string(i ? ", " : "") + "{\"text\": " + str(spoken[i].text) +
               ", \"language\": " + str(spoken[i].language) + "}";
    out += "],\n";
    out += "  \"handlers\": {";
    // Sets the order and the names of the kinds. A kind without listeners still gets its key, with
    // an empty array; a new event kind shows up once it has a row here.
    const std::pair<engine::EventKind, const char*> kinds[] = {{engine::EventKind::Down, "down"},
                                                               {engine::EventKind::Up, "up"},
                                                               {engine::EventKind::Click, "click"},
                                                               {engine::EventKind::Move, "move"},
                                                               {engine::EventKind::Over, "over"}};
    first = true;
    for (auto [kind, name] : kinds) {
        out += std::string(first ? "" : ", ") + str(name) + ": [";
        first = false;
        auto names = stage.listeners().names(kind);
        for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + str(names[i]);
        out += "]";
    }
    out += "},\n  \"log\": [";
    auto log = host.logLines();
    for (size_t i = 0; i < log.size(); ++i) out += (i ? ", " : "") + str(log[i]);
    out += "]\n}\n";
    return out;
}

}  // namespace shell::automation
