/*
 * Turns the game's state into JSON text by joining strings. Small writers for numbers, texts and
 * booleans do the formatting; clipProperty and fieldValue look up one value by name and return it
 * through those writers, or an empty string for a name they do not know. dumpJson walks a fixed
 * list of field names and the stage's clips, calls the two lookups for the values, then adds
 * sound, adverts, gate, handlers and log. A listed name that the lookups do not know would leave a
 * key without a value, so the lists and the lookups must change together.
 */
#include "shell/automation/dump.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "engine/clip.h"

namespace shell::automation {

namespace {

std::string num(double v) {
    if (!std::isfinite(v)) return "0";
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

std::string str(const std::string& s) {
    std::string out = "\"";
    // Read as unsigned, so that a byte above 0x7f compares as large and prints as two hex digits
    // instead of a sign-extended negative. The two UTF-8 bytes c3 a9 come out as two escapes, 00c3
    // and 00a9, not as one character.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                // The dump is ASCII whatever it quotes (an address from a reply may hold any
                // bytes): each byte outside it is written as the code point of that byte.
                if (c < 0x20 || c >= 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string boolean(bool b) { return b ? "true" : "false"; }

std::string filtersJson(const engine::FilterList& filters) {
    std::string out = "[";
    for (size_t i = 0; i < filters.size(); ++i) {
        if (i) out += ", ";
        if (auto* g = std::get_if<engine::GlowFilter>(&filters[i])) {
            // The colour goes out as a decimal number: 0xff0000 reads 16711680.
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

// Readers of the dump depend on the order: the multipliers for red, green, blue and alpha, then
// the four offsets in the same order.
std::string colorTransformJson(const engine::ColorTransform& c) {
    return "[" + num(c.redMultiplier) + ", " + num(c.greenMultiplier) + ", " + num(c.blueMultiplier) + ", " +
           num(c.alphaMultiplier) + ", " + num(c.redOffset) + ", " + num(c.greenOffset) + ", " + num(c.blueOffset) +
           ", " + num(c.alphaOffset) + "]";
}

// Sets the order of the keys within a clip.
const char* kProps[] = {
    "frame",         "totalFrames", "playing",   "visible",           "alpha",    "x",      "y",
    "scaleX",        "scaleY",      "clickable", "childrenClickable", "attached", "bounds", "filters",
    "colorTransform"};

// Only clips reached by names all the way from the root have a path.
bool fullyNamed(const engine::Clip& c) {
    // The loop stops at the clip without a parent, so the root's own name is not looked at, and an
    // unnamed root does not shut out the clips under it.
    for (const engine::Clip* p = &c; p && p->parent(); p = p->parent())
        if (p->name().empty()) return false;
    // The root itself is left out, as it has no parent.
    return c.parent() != nullptr;
}

}  // namespace

std::string jsonString(const std::string& text) { return str(text); }
std::string jsonNumber(double value) { return num(value); }

// No known property yields an empty text, since even an empty filter list is written as [];
// callers can therefore take empty to mean an unknown name.
std::string clipProperty(const engine::Clip& c, const std::string& prop) {
    if (prop == "frame") return num(c.currentFrame());
    if (prop == "totalFrames") return num(c.totalFrames());
    if (prop == "playing") return boolean(c.isPlaying());
    if (prop == "visible") return boolean(c.visible());
    if (prop == "alpha") return num(c.alpha());
    if (prop == "x") return num(c.x());
    if (prop == "y") return num(c.y());
    if (prop == "scaleX") return num(c.scaleX());
    if (prop == "scaleY") return num(c.scaleY());
    if (prop == "clickable") return boolean(c.clickable());
    if (prop == "childrenClickable") return boolean(c.childrenClickable());
    if (prop == "attached") return boolean(c.stage().isAttached(c));
    if (prop == "bounds") {
        engine::Rect b = c.stageBounds();
        return "[" + num(b.x) + ", " + num(b.y) + ", " + num(b.w) + ", " + num(b.h) + "]";
    }
    if (prop == "filters") return filtersJson(c.filters());
    if (prop == "colorTransform") return colorTransformJson(c.colorTransform());
    return "";
}

std::string fieldValue(SalonGame& game, const std::string& name) {
    GameState& s = game.state();
    if (name == "bool") return boolean(s.bool_);
    if (name == "bool2") return boolean(s.bool2);
    if (name == "waterCount") return num(s.waterCount);
    if (name == "glowval") return num(s.glowval);
    if (name == "colorvalue") return num(s.colorvalue);
    if (name == "dreamval") return num(s.dreamval);
    if (name == "adsloaded") return boolean(s.adsloaded);
    for (int k = 1; k <= 10; ++k) {
        // The tenth field is spelt hairval010, not hairval10, so it is written out by hand; for
        // the others a 0 goes before the digit, and 9 gives hairval09.
        std::string field = k < 10 ? "hairval0" + std::to_string(k) : "hairval010";
        if (name == field) return num(s.hairvalOf(k));
    }
    return "";
}

std::string dumpJson(SalonGame& game, const AutomationHost& host) {
    engine::Stage& stage = game.stage();
    std::string out = "{\n";
    out += "  \"scene\": " + str(game.scene()) + ", \"tick\": " + num(double(stage.tickCount())) +
           ", \"cursorVisible\": " + boolean(stage.cursorVisible()) + ", \"pointer\": [" + num(stage.pointer().x) +
           ", " + num(stage.pointer().y) + "],\n";
    out += "  \"fields\": {";
    const char* fields[] = {"bool",      "bool2",      "waterCount", "glowval",   "hairval01", "hairval02",
                            "hairval03", "hairval04",  "hairval05",  "hairval06", "hairval07", "hairval08",
                            "hairval09", "hairval010", "colorvalue", "dreamval",  "adsloaded"};
    bool first = true;
    for (const char* f : fields) {
        out += std::string(first ? "" : ", ") + str(f) + ": " + fieldValue(game, f);
        first = false;
    }
    out += "},\n  \"clips\": {";
    first = true;
    for (engine::Clip* c : stage.allClips()) {
        // Paths serve as the keys here, so clips without one are skipped.
        if (!fullyNamed(*c)) continue;
        out += std::string(first ? "\n" : ",\n") + "    " + str(c->path()) + ": {";
        first = false;
        bool firstProp = true;
        for (const char* p : kProps) {
            out += std::string(firstProp ? "" : ", ") + str(p) + ": " + clipProperty(*c, p);
            firstProp = false;
        }
        out += "}";
    }
    out += "\n  },\n";
    SoundBoard::MusicState m = game.sound().musicState();
    // With no music playing the key stays, with null as its value, so a reader can count on
    // finding it.
    out += "  \"sound\": {\"music\": " +
           (m.playing ? "{\"asset\": " + str(m.asset) + ", \"volume\": " + num(m.volume) + "}" : std::string("null")) +
           ", \"effects\": [";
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
    out += "  \"gate\": {\"showing\": " + boolean(gate.showing()) + ", \"shown\": " + num(gate.shownCount()) +
           ", \"passed\": " + num(gate.passedCount()) + "},\n";
    out += "  \"handlers\": {";
    const std::pair<engine::EventKind, const char*> kinds[] = {{engine::EventKind::Down, "down"},
                                                               {engine::EventKind::Up, "up"},
                                                               {engine::EventKind::Click, "click"},
                                                               {engine::EventKind::Move, "move"},
                                                               {engine::EventKind::Over, "over"}};
    first = true;
    for (auto [kind, name] : kinds) {
        out += std::string(first ? "" : ", ") + str(name) + ": [";
        first = false;
        // A kind with no listeners still gets its key, with an empty list.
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
