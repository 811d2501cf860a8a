// The make-up scene (root frame 6): the panel with a page per kind of make-up, the five tabs,
// next and back, the carrier of the panel's slide-in, and the effect clips that the client
// model places over the face.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/clip.h"
#include "model/buttons.h"
#include "model/library.h"
#include "model/makeup_scene.h"
#include "model/words.h"

namespace model {

namespace {

using engine::ArtItem;
using engine::placed;
using engine::svg;
using namespace model::makeup;

constexpr const char* kArt = "makeup.svg";
constexpr const char* kClientArt = "client.svg";

// How big the largest picture of each kind is in the client's art (measured from client.svg).
// Every choice is drawn centred on its layer's anchor, the origin of its picture, so a choice
// button shows it centred and all six of a kind at one size.
struct FacePicture {
    double w, h;
};
constexpr FacePicture kFacePictures[5] = {
    {44, 50},   // a lens, shown on an eye white of the client's eye size
    {142, 24},  // a pair of eyebrows
    {139, 40},  // eye shadow over both eyes
    {180, 35},  // blush on both cheeks
    {46, 42},   // lips
};
constexpr double kPictureW = 84, kPictureH = 64, kMaxPictureScale = 2.0;

// The choice buttons' places on a page (panel units), then the Clear button.
constexpr double kCellX[3] = {-100, 0, 100};
constexpr double kCellY[2] = {-80, 25};
constexpr double kClearY = 125;
// The title stands in the middle of the panel's title band (y -190 to -140).
constexpr double kTitleSize = 28, kTitleY = lineTopCentredOn(-165, kTitleSize);

// Tabs stand in a column left of the panel; next and back at the bottom corners.
constexpr double kTabX = 52, kTabY0 = 140, kTabStep = 80;
constexpr double kNextX = 740, kBackX = 60, kNavY = 545;

double pictureScale(const Kind& kind) {
    const FacePicture& p = kFacePictures[kind.page - 1];
    return std::min({kPictureW / p.w, kPictureH / p.h, kMaxPictureScale});
}

void defineChoiceButton(engine::Library& lib, const Kind& kind, int choice) {
    engine::Symbol& b = lib.define("MakeupChoice_" + choiceName(kind, choice), 3).button();
    const char* looks[3] = {"mk_cell_up", "mk_cell_up", "mk_cell_down"};  // no hover look
    for (int f = 1; f <= 3; ++f) {
        bool pressed = f == 3;
        double s = pictureScale(kind) * (pressed ? 0.93 : 1.0), dy = pressed ? 2 : 0;
        b.art(f, svg(kArt, looks[f - 1]));
        if (kind.page == 1) b.art(f, placed(svg(kArt, "mk_eyewhite"), 0, dy, s));
        b.art(f, placed(svg(kClientArt, std::string(kind.art) + std::to_string(choice)), 0, dy, s));
    }
}

void defineClearButton(engine::Library& lib) {
    engine::Symbol& b = lib.define("MakeupClearButton", 3).button();
    const char* looks[3] = {"mk_clear_up", "mk_clear_up", "mk_clear_down"};  // no hover look
    for (int f = 1; f <= 3; ++f) {
        b.art(f, svg(kArt, looks[f - 1]));
        b.art(f, engine::text(engine::TextArt{.text = text("makeup.clear"),
                                              .x = -26,
                                              .y = f == 3 ? -13.0 : -15.0,
                                              .width = 96,
                                              .size = 24,
                                              .align = engine::TextAlign::Left,
                                              .maxLines = 1}));
    }
}

void defineTab(engine::Library& lib, const Kind& kind) {
    const char* icons[5] = {"mk_icon_lens", "mk_icon_brow", "mk_icon_shadow", "mk_icon_blush", "mk_icon_lips"};
    defineIconButton(lib, std::string(kind.tabSymbol),
                     {svg(kArt, "mk_tab_up"), svg(kArt, "mk_tab_over"), svg(kArt, "mk_tab_down")},
                     svg(kArt, icons[kind.page - 1]), 1.25, 1.15);
}

void definePanel(engine::Library& lib) {
    engine::Symbol& panel = lib.define(kPanelSymbol, static_cast<int>(kKinds.size())).stopAt(1);
    for (const Kind& kind : kKinds) {
        int page = kind.page;
        panel.art(page, svg(kArt, "mk_tongue_" + std::to_string(page)));
        panel.art(page, svg(kArt, "mk_panel"));
        panel.art(page, engine::text(engine::TextArt{.text = text(kind.title),
                                                     .x = -150,
                                                     .y = kTitleY,
                                                     .width = 300,
                                                     .size = kTitleSize,
                                                     .color = 0xFFFFFF,
                                                     .outline = 0xC2185B,
                                                     .outlineWidth = 4,
                                                     .maxLines = 1}));
        for (int c = 1; c <= kChoices; ++c) {
            defineChoiceButton(lib, kind, c);
            panel.child(choiceName(kind, c), "MakeupChoice_" + choiceName(kind, c),
                        engine::at(kCellX[(c - 1) % 3], kCellY[(c - 1) / 3]), page, page);
        }
        panel.child(clearName(kind), "MakeupClearButton", engine::at(0, kClearY), page, page);
    }
}

// --- effect clips ------------------------------------------------------------------------------
// Frame 1 is the rest (nothing shown); played from frame 2, a burst of sparkles opens out from
// the features and fades, and the last frame puts the clip back to rest.
constexpr int kEffectFrames = 20;

struct Sparkle {
    const char* art;
    double x, y;    // where it starts (model units)
    double dx, dy;  // how far it drifts over the burst
    double size;
    int delay;  // frames after frame 2 before it appears
};

void defineEffect(engine::Library& lib, const char* symbol, std::initializer_list<Sparkle> sparkles) {
    engine::Symbol& fx = lib.define(symbol, kEffectFrames).stopAt(1);
    for (const Sparkle& s : sparkles) {
        fx.art(2, kEffectFrames - 1, [s](int frame) {
            double t = std::clamp(double(frame - 2 - s.delay) / (kEffectFrames - 4 - s.delay), 0.0, 1.0);
            double pop = std::sin(std::numbers::pi * std::min(1.0, t * 1.4));
            double grow = frame - 2 < s.delay ? 0.0 : std::max(0.05, pop);
            return placed(svg(kArt, s.art), s.x + s.dx * t, s.y + s.dy * t, s.size * grow, 120 * t,
                          frame - 2 < s.delay ? 0.0 : 1.0 - t * t * 0.8);
        });
    }
    fx.script(kEffectFrames, [](engine::Clip& self) { self.gotoAndStop(1); });
}

void defineEffects(engine::Library& lib) {
    defineEffect(lib, "EyebrowAnim",
                 {{"mk_star", -40, -230, -26, -18, 1.0, 0},
                  {"mk_star_white", 40, -232, 24, -20, 1.0, 2},
                  {"mk_star", 12, -240, 10, -28, 0.8, 4},
                  {"mk_star_white", -14, -238, -12, -26, 0.8, 5},
                  {"mk_star", 62, -222, 20, -4, 0.7, 3},
                  {"mk_star", -62, -222, -20, -4, 0.7, 1}});
    defineEffect(lib, "EyeshadowAnim",
                 {{"mk_glitter_lilac", -40, -208, -24, -16, 1.1, 0},
                  {"mk_glitter_blue", 40, -208, 24, -16, 1.1, 1},
                  {"mk_star_white", -58, -200, -22, 6, 0.9, 3},
                  {"mk_star_white", 58, -200, 22, 6, 0.9, 3},
                  {"mk_glitter_blue", -20, -216, -6, -24, 0.8, 5},
                  {"mk_glitter_lilac", 20, -216, 6, -24, 0.8, 5}});
    defineEffect(lib, "BlushesAnim",
                 {{"mk_heart", -64, -140, -24, -10, 1.0, 0},
                  {"mk_heart", 64, -140, 24, -10, 1.0, 1},
                  {"mk_star_white", -70, -156, -10, -22, 0.8, 3},
                  {"mk_star_white", 70, -156, 10, -22, 0.8, 3},
                  {"mk_heart", -54, -126, -18, 16, 0.7, 5},
                  {"mk_heart", 54, -126, 18, 16, 0.7, 5}});
    defineEffect(lib, "LipsAnim",
                 {{"mk_heart_red", 0, -128, 0, -34, 1.1, 0},
                  {"mk_heart", -26, -128, -26, -14, 0.9, 2},
                  {"mk_heart", 26, -128, 26, -14, 0.9, 2},
                  {"mk_star", -16, -116, -22, 18, 0.7, 4},
                  {"mk_star", 16, -116, 22, 18, 0.7, 4}});
}

}  // namespace

void defineMakeup(engine::Library& lib, engine::Symbol& root) {
    defineClearButton(lib);
    for (const Kind& kind : kKinds) defineTab(lib, kind);
    definePanel(lib);
    defineEffects(lib);

    // The carrier of the slide-in: created with the scene, it reaches frame 2 one tick later and
    // stops there; the station's script on that frame slides the panel in.
    lib.define(kSlideInSymbol, 2).stopAt(2);

    const int f = kFrameLevel4;
    root.child(kSlideIn, kSlideInSymbol, engine::at(0, 0), f, f);
    root.child(kPanel, kPanelSymbol, engine::at(kPanelX, kPanelY), f, f);
    for (const Kind& kind : kKinds)
        root.child(std::string(kind.tab), std::string(kind.tabSymbol),
                   engine::at(kTabX, kTabY0 + kTabStep * (kind.page - 1)), f, f);
    root.child(kBack, kBackSymbol, engine::at(kBackX, kNavY), f, f);
    root.child(kNext, kNextSymbol, engine::at(kNextX, kNavY), f, f);
}

}  // namespace model
