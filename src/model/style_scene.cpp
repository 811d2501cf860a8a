// The cut-and-style station's scene: hair sections (hair.cpp), the tool tray, the held-tool
// proxy with its snip, the hint, the wrong-hit zones and the reminder. Art: assets/art/style.svg
// (tools/art/style.py). The station attaches the behaviour scripts.
#include "model/style_scene.h"

#include <cmath>
#include <string>

#include "engine/clip.h"
#include "engine/symbol.h"
#include "model/hair_layout.h"
#include "model/library.h"
#include "model/station_widgets.h"

namespace model {

namespace {

using namespace model::style;

constexpr const char* kArt = "style.svg";
constexpr double kLean = -32;  // degrees the held tools lean (style.py)

// The tools are drawn with their working point at the origin; held, each is slid down its
// handle by its reach, so the pointer's point stays just clear of its tip and a tap reaches
// what lies under the pointer.
struct Reach {
    double along;
    engine::Point offset() const {
        double r = -kLean * M_PI / 180;
        return {along * std::sin(r), along * std::cos(r)};
    }
};
constexpr Reach kScissorsReach{12}, kCurlerReach{10}, kBrushReach{36}, kCrimperReach{10}, kBunReach{32};
// The scissors' pivot in the proxy, leaning, 56 down the closed blades from their tip.
const engine::Point kPivot{56 * std::sin(-kLean * M_PI / 180) + kScissorsReach.offset().x,
                           56 * std::cos(-kLean* M_PI / 180) + kScissorsReach.offset().y};

const char* const kToolArt[] = {"scissors", "curler", "brush", "bun", "crimper"};  // in kTools order

engine::ArtItem art(const std::string& id) { return engine::svg(kArt, id); }

void defineTrayButtons(engine::Library& lib) {
    for (size_t i = 0; i < kTools.size(); ++i) {
        engine::Symbol& b = lib.define(std::string("StyleToolButton") + kTools[i].button, 3);
        std::string n = std::to_string(i + 1), icon = std::string("icon_") + kToolArt[i];
        b.art(1, art("btn_idle_" + n)).art(1, art(icon));
        b.art(2, art("btn_hover_" + n)).art(2, engine::placed(art(icon), 0, -4, 1.12));
        b.art(3, art("btn_inuse_" + n)).art(3, engine::placed(art(icon), 0, 4, 0.9, 0, 0.3));
        b.childrenClickable(false).stopAt(1);
    }
    lib.define("StyleTray", 1).art(1, art("tray_panel")).stopAt(1);
}

void defineSnip(engine::Library& lib) {
    engine::Symbol& snip = lib.define(kSnipSymbol, kSnipFrames);
    // Two snips: the blades close and open about the pivot while clippings fall from the tips.
    snip.art(1, kSnipFrames, [](int f) {
        double open = 16 * std::fabs(std::cos(M_PI * (f - 1) / 6.0));
        return engine::placed(art("blade_a"), kPivot.x, kPivot.y, 1, kLean - open);
    });
    snip.art(1, kSnipFrames, [](int f) {
        double open = 16 * std::fabs(std::cos(M_PI * (f - 1) / 6.0));
        return engine::placed(art("blade_b"), kPivot.x, kPivot.y, 1, kLean + open);
    });
    for (int bit = 0; bit < 4; ++bit) {
        snip.art(1, kSnipFrames, [bit](int f) {
            double t = (f - 1) / double(kSnipFrames - 1);
            engine::Point at = kScissorsReach.offset();
            double x = at.x + (bit - 1.5) * 9 + t * (bit % 2 ? 10 : -10), y = at.y + 4 + t * t * 70 + bit * 3;
            return engine::placed(art("snip_bit"), x, y, 1, bit * 70 + t * 220, 1 - t * 0.8);
        });
    }
    snip.stopAt(kSnipFrames);
}

void defineProxy(engine::Library& lib) {
    // The hot spot is a box round the pointer's point that touches the tool's tip; it is found
    // by the overlap tests but takes no taps itself.
    lib.define("StyleProxyHit", 1).boundsBox(1, {-8, -8, 16, 16}).stopAt(1);
    engine::Symbol& p = lib.define(kProxySymbol, kProxySnipping);
    auto held = [](const char* id, Reach reach) {
        engine::Point at = reach.offset();
        return engine::placed(art(id), at.x, at.y);
    };
    p.art(kProxyCurler, held("tool_curler", kCurlerReach));
    p.art(kProxyBunTool, held("tool_bun", kBunReach));
    p.art(kProxyCrimper, held("tool_crimper", kCrimperReach));
    p.art(kProxyBrush, held("tool_brush", kBrushReach));
    p.art(kProxyScissors, held("tool_scissors", kScissorsReach));
    p.child(kSnipSymbol, kSnipSymbol, {}, kProxySnipping, kProxySnipping);
    p.child(kProxyHotSpot, "StyleProxyHit", {}, 1, 0);
    p.stopAt(1);
}

void defineHint(engine::Library& lib) {
    for (const char* side : {"left", "right"}) {
        engine::Symbol& bob = lib.define(std::string("StyleHintBob_") + side, 24);
        bool left = side[0] == 'l';
        bob.art(1, 24, [left](int f) {
            double d = 8 * std::sin(2 * M_PI * (f - 1) / 24.0);
            return engine::placed(art(left ? "hint_left" : "hint_right"), left ? d : -d, 0);
        });
    }
    // Top left, on the cap above the tray (`wronghit1`): clear of the hair and of every bow. The
    // words take two lines of the cap's width where one will not hold them.
    engine::Symbol& hint = lib.define("StyleHint", 3);
    const engine::Rect& cap = kZoneAreas[1];
    const engine::TextArt onCap{"", cap.x + 8, cap.y + 5, cap.w - 16, 17};
    engine::TextArt pick = onCap, tap = onCap;
    pick.text = text("style.pick");
    tap.text = text("style.tap");
    pick.maxLines = tap.maxLines = 2;
    pick.outline = tap.outline = 0xFFFFFF;
    pick.outlineWidth = tap.outlineWidth = 3;
    for (int f : {1, 2}) hint.art(f, engine::text(pick));
    hint.child("", "StyleHintBob_left", engine::at(112, 115), 1, 2);  // at the first tray button
    hint.art(3, engine::text(tap));
    hint.child("", "StyleHintBob_right", engine::Placement{226, 46, 0.8, 0.8, 25}, 3, 3);  // at the hair
    hint.stopAt(1);
}

void defineReminder(engine::Library& lib) {
    engine::Symbol& r = lib.define(kReminderSymbol, kReminderFrames);
    auto pop = [](int f) {
        double t = (f - 2) / 6.0;
        double s = t < 1 ? 0.4 + 0.75 * t - 0.15 * t * t : 1.0;
        double fade = f > kReminderFrames - 8 ? (kReminderFrames - f) / 8.0 : 1.0;
        return std::pair{s, fade};
    };
    engine::TextArt line1{text("style.hair_down"), -146, -62, 292, 21};
    engine::TextArt line2{text("style.tap_bows"), -146, -28, 292, 19};
    line1.maxLines = line2.maxLines = 1;
    line2.color = 0xD0457A;
    r.art(2, kReminderFrames, [pop](int f) {
        auto [s, a] = pop(f);
        return engine::placed(art("bubble"), 0, 0, s, 0, a);
    });
    r.art(2, kReminderFrames, [pop, line1](int f) {
        auto [s, a] = pop(f);
        return engine::placed(engine::text(line1), 0, 0, s, 0, a);
    });
    r.art(2, kReminderFrames, [pop, line2](int f) {
        auto [s, a] = pop(f);
        return engine::placed(engine::text(line2), 0, 0, s, 0, a);
    });
    r.stopAt(1);
    r.script(kReminderFrames, [](engine::Clip& self) { self.gotoAndStop(1); });  // back to rest
}

}  // namespace

void defineStyle(engine::Library& lib, engine::Symbol& root) {
    hair::defineHair(lib);
    defineTrayButtons(lib);
    defineSnip(lib);
    defineProxy(lib);
    defineHint(lib);
    widgets::defineToolHomes(lib, kZoneSymbol, kArt, kZoneAreas);
    defineReminder(lib);

    const int f = kFrameLevel2;
    root.child("", "StyleTray", engine::at(kTrayX, 300), f, f);
    for (size_t i = 0; i < kZones.size(); ++i)
        root.child(kZones[i], kZoneSymbol + std::to_string(i), engine::at(kZoneAreas[i].x, kZoneAreas[i].y), f, f);
    for (size_t i = 0; i < kTools.size(); ++i)
        root.child(kTools[i].button, std::string("StyleToolButton") + kTools[i].button,
                   engine::at(kTrayX, kTrayTopY + kTraySpacing * double(i)), f, f);
    root.child(kHint, "StyleHint", {}, f, f);
    root.child(kReset, "ResetButton", engine::at(672, 548), f, f);
    root.child(kNext, "NextButton", engine::at(752, 548), f, f);
    root.child(kReminder, kReminderSymbol, engine::at(620, 440), f, f);
    widgets::defineRefusalArrow(lib);
    root.child(widgets::kRefusalArrowPath, widgets::kRefusalArrow, {}, f, f);
}

}  // namespace model
