#include "model/station_widgets.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/art.h"
#include "model/language_picker.h"
#include "model/library.h"
#include "model/steam_scene.h"

namespace model::widgets {

namespace {

constexpr const char* kArt = "steamwash.svg";
constexpr const char* kArrowBob = "HintArrowBob";
constexpr const char* kExitPulse = "HintExitPulse";
constexpr int kBobFrames = 20;
constexpr int kPulseFrames = 24;
constexpr double kToolRadius = 42;

using engine::Placement;
using engine::Point;

// A child's authored placement on its first frame, or nothing when the slot is not laid out.
std::optional<Placement> slotOf(const engine::Library& lib, std::string_view symbol, std::string_view instance) {
    const engine::Symbol* s = lib.find(symbol);
    if (!s) return std::nullopt;
    for (const auto& slot : s->slots())
        if (slot.instance == instance) return slot.motion ? slot.motion(slot.firstFrame) : slot.placement;
    return std::nullopt;
}

// Placement `inner` inside a parent standing at `outer` (no rotation in the salon tree).
Placement compose(const Placement& outer, const Placement& inner) {
    Placement p = inner;
    p.x = outer.x + inner.x * outer.scaleX;
    p.y = outer.y + inner.y * outer.scaleY;
    p.scaleX = outer.scaleX * inner.scaleX;
    p.scaleY = outer.scaleY * inner.scaleY;
    return p;
}

double wave(int frame, int period) { return 0.5 - 0.5 * std::cos(2 * M_PI * (frame - 1) / period); }

// ------------------------------------------------------------------------------------------
// Hint arrow
// ------------------------------------------------------------------------------------------
// The arrow art points down with its tip on the origin; it bobs back and forth along itself.
void defineArrowBob(engine::Library& lib) {
    if (lib.find(kArrowBob)) return;
    lib.define(kArrowBob, kBobFrames).art(1, kBobFrames, [](int f) {
        return engine::placed(engine::svg(kArt, "hint_arrow"), 0, -9 * wave(f, kBobFrames));
    });
}

void defineArrow(engine::Library& lib, const StationLayout& layout) {
    defineArrowBob(lib);
    lib.define(kExitPulse, kPulseFrames).art(1, kPulseFrames, [](int f) {
        return engine::placed(engine::svg(kArt, "exit_button"), 0, 0, 1 + 0.07 * wave(f, kPulseFrames));
    });

    engine::Symbol& arrow = lib.define(kHintArrow, 12);
    // The arrow is one control: a press anywhere on it has arrowMc as its target.
    arrow.stopAt(1).childrenClickable(false);

    // An arrow on `frame` pointing in direction `degrees` (0 right, 90 down) with its tip `gap`
    // short of `target`.
    auto pointAt = [&arrow](int frame, Point target, double degrees, double gap) {
        double r = degrees * M_PI / 180.0;
        Placement p = engine::at(target.x - gap * std::cos(r), target.y - gap * std::sin(r));
        p.rotation = degrees - 90;
        arrow.child("", kArrowBob, p, frame, frame);
    };

    // The tray: a column is pointed at from the side nearer the middle, a row from above.
    const auto& t = layout.tools;
    bool column = std::abs(t[3].y - t[0].y) > std::abs(t[3].x - t[0].x);
    auto pointAtTool = [&](int frame, Point tool) {
        double degrees = column ? (tool.x < 400 ? 180 : 0) : 90;
        pointAt(frame, tool, degrees, kToolRadius + 6);
    };
    pointAtTool(2, t[0]);
    pointAtTool(4, t[1]);
    pointAtTool(5, t[2]);
    pointAtTool(8, t[3]);
    pointAt(3, layout.modelToStage({-150, -290}), 45, 12);  // work on the hair
    pointAt(7, layout.modelToStage({140, -300}), 135, 12);  // the duck goes on the client
    arrow.child("", kExitPulse, engine::at(kExitButton.x, kExitButton.y), 6, 6);

    Point tank = steam::steamerTankOnStage(layout, steam::kSteamerWaiting);
    pointAt(10, {tank.x, tank.y - 82 * layout.steamerScale}, 90, 10);
    pointAt(11, steam::steamerSwitchOnStage(layout), 135, 36 * layout.steamerScale);
    // The towel's left end, which stays clear of her hair.
    pointAt(12, {layout.towel.x - 30 * layout.towelScale, layout.towel.y - 64 * layout.towelScale}, 90, 10);
}

// ------------------------------------------------------------------------------------------
// Caption
// ------------------------------------------------------------------------------------------
void defineCaption(engine::Library& lib) {
    constexpr double kWidth = 432, kSize = 24;  // clear of the panel's end dots
    engine::Symbol& caption = lib.define(kCaption, int(kCaptionTexts.size()));
    caption.stopAt(1);
    for (int f = 1; f <= int(kCaptionTexts.size()); ++f) {
        caption.art(f, engine::placed(engine::svg(kArt, "caption_panel"), kCaptionCentre.x, kCaptionCentre.y));
        engine::TextArt line;
        line.text = text(kCaptionTexts[f - 1]);
        line.maxLines = 1;
        line.x = kCaptionCentre.x - kWidth / 2;
        line.y = kCaptionCentre.y - kSize * 0.68;
        line.width = kWidth;
        line.size = kSize;
        caption.art(f, engine::text(line));
    }
    // Beside the panel's left end, through every frame: it says the caption again.
    defineSayAgainButton(lib);
    caption.child(std::string(kSayAgainButton), "SayAgainButton", engine::at(kCaptionCentre.x - 284, kCaptionCentre.y),
                  1, 0);
}

// ------------------------------------------------------------------------------------------
// Progress bar
// ------------------------------------------------------------------------------------------
struct FillLook {
    int barFrame;
    const char* symbol;
    int frames;
    const char* icon;
    uint32_t colour;
};

constexpr FillLook kFills[] = {
    {kBarWet, kFillWet, kWetFillFrames, "bar_icon_wet", 0x5FB8F0},
    {kBarShampoo, kFillShampoo, kShampooEnd, "bar_icon_shampoo", 0xFF7AA8},
    {kBarRinse, kFillRinse, kRinseEnd, "bar_icon_rinse", 0x3FC1CF},
    {kBarDry, kFillDry, kDryEnd, "bar_icon_dry", 0xFFC23D},
    {kBarSteam, kFillSteam, kSteamEnd, "bar_icon_steam", 0xA58BFF},
};

constexpr engine::Rect kFillArea{-126, -11, 280, 22};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The fill at `part` (0..1) of the track: a rounded bar with a light top and a shine line.
engine::ArtItem fillArt(const FillLook& look, int frame) {
    double part = double(frame - 1) / double(look.frames - 1);
    double w = std::max(kFillArea.h, kFillArea.w * part);
    uint32_t c = look.colour;
    double r = ((c >> 16) & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = (c & 0xFF) / 255.0;
    engine::Rect bounds{kFillArea.x, kFillArea.y, w, kFillArea.h};
    return engine::drawing(
        std::string(look.symbol) + "_" + std::to_string(frame), bounds, [bounds, r, g, b](cairo_t* cr) {
            roundedRect(cr, bounds.x, bounds.y, bounds.w, bounds.h, bounds.h / 2);
            cairo_pattern_t* pat = cairo_pattern_create_linear(0, bounds.y, 0, bounds.y + bounds.h);
            cairo_pattern_add_color_stop_rgb(pat, 0, r + (1 - r) * 0.45, g + (1 - g) * 0.45, b + (1 - b) * 0.45);
            cairo_pattern_add_color_stop_rgb(pat, 1, r * 0.9, g * 0.9, b * 0.9);
            cairo_set_source(cr, pat);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(pat);
            cairo_set_source_rgb(cr, r * 0.7, g * 0.7, b * 0.7);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            if (bounds.w > 30) {
                cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
                cairo_set_line_width(cr, 3);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_move_to(cr, bounds.x + 10, bounds.y + 6);
                cairo_line_to(cr, bounds.x + bounds.w - 12, bounds.y + 6);
                cairo_stroke(cr);
            }
        });
}

void defineBar(engine::Library& lib, const StationLayout& layout) {
    for (const FillLook& look : kFills) {
        engine::Symbol& fill = lib.define(look.symbol, look.frames);
        for (int f = 2; f <= look.frames; ++f) fill.art(f, fillArt(look, f));
        // The work fills wait for each unit of work; the steaming fill runs by itself.
        if (look.barFrame != kBarSteam) fill.stopAt(1);
    }
    // The end frames stop; the stations add the step each end calls.
    lib.get(kFillShampoo).stopAt(kShampooEnd);
    lib.get(kFillRinse).stopAt(kRinseEnd);
    lib.get(kFillDry).stopAt(kDryEnd);
    lib.get(kFillSteam).stopAt(kSteamEnd);

    engine::Symbol& bar = lib.define(kProgressBar, 6);
    bar.stopAt(1);
    for (const FillLook& look : kFills) {
        bar.art(look.barFrame, engine::svg(kArt, "bar_track"));
        bar.art(look.barFrame, engine::svg(kArt, look.icon));
        bar.child("barmc", look.symbol, {}, look.barFrame, look.barFrame);
    }
    // While it steams, the mist drifts from the steamer's nozzle over the client's face.
    Point mouth = steam::steamerMouthOnStage(layout);
    bar.child("", steam::kSteamCloud, engine::at(mouth.x - kBarPlace.x, mouth.y - kBarPlace.y), kBarSteam, kBarSteam);
}

}  // namespace

StationLayout stationLayout(const engine::Library& lib) {
    StationLayout layout;
    Placement salon = slotOf(lib, "SalonGame", "bgMc").value_or(Placement{});
    if (auto p = slotOf(lib, kSalonTree, "steamMc")) {
        Placement s = compose(salon, *p);
        layout.steamer = {s.x, s.y};
        layout.steamerScale = s.scaleX;
    }
    if (auto p = slotOf(lib, kSalonTree, "towelMc")) {
        Placement s = compose(salon, *p);
        layout.towel = {s.x, s.y};
        layout.towelScale = s.scaleX;
    }
    if (auto p = slotOf(lib, kSalonTree, "modelMc")) {
        Placement s = compose(salon, *p);
        layout.model = {s.x, s.y};
        layout.modelScale = s.scaleX;
    }
    for (int i = 0; i < 4; ++i) {
        if (auto p = slotOf(lib, kSalonTree, "toolMc" + std::to_string(i + 1))) {
            Placement s = compose(salon, *p);
            layout.tools[i] = {s.x, s.y};
        }
    }
    return layout;
}

void defineStationWidgets(engine::Library& lib) {
    if (lib.find(kHintArrow)) return;
    const StationLayout layout = stationLayout(lib);
    defineArrow(lib, layout);
    defineCaption(lib);
    defineBar(lib, layout);
}

void defineRefusalArrow(engine::Library& lib) {
    if (lib.find(kRefusalArrow)) return;
    defineArrowBob(lib);
    // Laid over the play area: taps pass through to what it points at.
    engine::Symbol& arrow = lib.define(kRefusalArrow, kRefusalArrowShown);
    arrow.child("", kArrowBob, {}, kRefusalArrowShown, kRefusalArrowShown);
    arrow.stopAt(1).passesPointer();
}

void defineToolHomes(engine::Library& lib, const std::string& symbolPrefix, const std::string& artFile,
                     std::span<const engine::Rect> zones) {
    for (size_t i = 0; i < zones.size(); ++i)
        lib.define(symbolPrefix + std::to_string(i), 1)
            .hitArea(1, {0, 0, zones[i].w, zones[i].h})
            .art(1, engine::svg(artFile, "home_" + std::to_string(i)))
            .stopAt(1);
}

}  // namespace model::widgets
