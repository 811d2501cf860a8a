// The wash scene: the tool tray, the held-tool proxy, the wash overlays on the client's hair
// (wet, lather, the sections the dryer blows) and her head's tears, duck show and laugh.
#include "model/wash_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/art.h"
#include "engine/clip.h"
#include "model/library.h"
#include "model/station_widgets.h"

namespace model {

namespace wash {

namespace {

constexpr const char* kArt = "steamwash.svg";
constexpr const char* kShowerWater = "ShowerWater";
constexpr const char* kDryerAir = "DryerAir";
constexpr const char* kSprayMist = "SprayMist";
constexpr int kWindFrames = 10;
constexpr int kTearFrames = 16;
constexpr int kLaughFrames = 48;
constexpr int kFoamClusters = 9;

// The hot spot: where the tool works, a box round the pointer's point. The tool's picture hangs
// beside it (steamwash.py), and the box is found by the overlap tests but takes no taps itself,
// so a tap reaches what lies under the pointer.
constexpr engine::Rect kHotSpotArea{-24, -24, 48, 48};

// Wash overlays in the client's units, over her starting hair: 1 the crown and fringe, 2 the
// hair falling down her left side, 3 down her right side.
constexpr engine::Rect kLayerAreas[3] = {
    {-176, -354, 352, 104},
    {-200, -264, 100, 376},
    {100, -264, 100, 376},
};

// The nine sections as this station sees them: where the dryer's wind shows on each. Drying
// over h4 (left, low) or h5 (right, low) or h1 (the fringe) is what the station tests.
constexpr engine::Rect kSectionAreas[9] = {
    {-120, -354, 240, 100},  // h1 fringe
    {-190, -300, 80, 80},    // h2 left, high
    {-196, -220, 86, 110},   // h3 left, beside the face
    {-200, -110, 100, 130},  // h4 left, over the shoulder
    {100, -110, 100, 130},   // h5 right, over the shoulder
    {110, -300, 80, 80},     // h6 right, high
    {110, -220, 86, 110},    // h7 right, beside the face
    {-200, 20, 90, 90},      // h8 left tips
    {110, 20, 90, 90},       // h9 right tips
};

engine::ArtItem art(const std::string& id) { return engine::svg(kArt, id); }

// The hair's wash layers are found by bounding-box overlap with the held tool. Each carries its
// area as a hidden child, which counts in the overlap tests but never takes a pointer event, so
// the layers leave the taps of later stations alone.
constexpr const char* kArea = "WashArea";

void addArea(engine::Symbol& s, const engine::Rect& r) {
    engine::Placement p{r.x, r.y, r.w, r.h};
    p.visible = false;
    s.child("", kArea, p);
}

double bump(double t) { return std::sin(M_PI * std::clamp(t, 0.0, 1.0)); }

void defineTools(engine::Library& lib) {
    for (int n = 1; n <= 4; ++n) {
        engine::Symbol& tool = lib.define(std::string(kWashTool) + std::to_string(n), 3);
        std::string id = "wash_tool" + std::to_string(n);
        tool.stopAt(1).art(1, art(id + "_idle")).art(2, art(id + "_hover")).art(3, art(id + "_inuse"));
    }
}

void defineProxy(engine::Library& lib) {
    lib.define(kShowerWater, 3).art(1, 3, [](int f) { return art("proxy_water_" + std::to_string(f)); });
    lib.define(kDryerAir, 3).art(1, 3, [](int f) { return art("proxy_air_" + std::to_string(f)); });
    lib.define(kSprayMist, 6).art(1, 6, [](int f) {
        return engine::placed(art("proxy_mist"), 0, 0, 0.85 + 0.25 * bump((f - 1) / 5.0));
    });
    lib.define(kHotSpot, 1).boundsBox(1, kHotSpotArea);

    engine::Symbol& proxy = lib.define(kProxy, 6);
    proxy.stopAt(kProxyParked);
    proxy.art(kProxyShower, art("proxy_shower")).child("", kShowerWater, {}, kProxyShower, kProxyShower);
    proxy.art(kProxySpray, art("proxy_spray")).child("", kSprayMist, {}, kProxySpray, kProxySpray);
    proxy.art(kProxyDryer, art("proxy_dryer")).child("", kDryerAir, {}, kProxyDryer, kProxyDryer);
    proxy.art(kProxyDuck, art("proxy_duck"));
    proxy.art(kProxyRinse, art("proxy_rinse")).child("", kShowerWater, {}, kProxyRinse, kProxyRinse);
    proxy.child("hitMc", kHotSpot, {}, 1, 6);
}

// Wet layer: 1 dry (nothing shows) → 45 dark and shiny → 70 dry again.
void defineWetLayers(engine::Library& lib) {
    for (int n = 1; n <= 3; ++n) {
        engine::Symbol& w = lib.define(std::string(kWetLayer) + std::to_string(n), kWetFrames);
        addArea(w, kLayerAreas[n - 1]);
        for (int f = 1; f <= kWetFrames; ++f) {
            double wet =
                f <= kWetPeak ? double(f - 1) / (kWetPeak - 1) : double(kWetFrames - f) / (kWetFrames - kWetPeak);
            if (wet > 0) w.art(f, engine::placed(art("wet_" + std::to_string(n)), 0, 0, 1, 0, wet));
        }
        w.stopAt(1).stopAt(kWetPeak).stopAt(kWetFrames);
    }
}

// Lather: foam clusters pile up over frames 2..10, then slide and melt away by frame 68. The
// rinse may end with one layer a frame short of 69 (the shampoo can leave one on 9), and the
// layers keep their frames for the rest of the game, so 68 is already clean.
void defineLather(engine::Library& lib) {
    constexpr int kClean = kLatherFrames - 1;
    for (int n = 1; n <= 3; ++n) {
        engine::Symbol& b = lib.define(std::string(kLather) + std::to_string(n), kLatherFrames);
        addArea(b, kLayerAreas[n - 1]);
        for (int f = 1; f <= kLatherFrames; ++f) {
            int shown = std::min(f - 1, kFoamClusters);
            double left = f <= kLatherFull ? 1 : double(kClean - f) / (kClean - kLatherFull);
            if (left <= 0) continue;
            double slide = f <= kLatherFull ? 0 : (f - kLatherFull) * 0.6;
            for (int c = 1; c <= shown; ++c)
                b.art(f, engine::placed(art("foam_" + std::to_string(n) + "_" + std::to_string(c)), 0, slide, 1, 0,
                                        std::min(1.0, left * 1.3)));
        }
        b.stopAt(1);
    }
}

// The dryer's wind over a section: an air swoosh and a lifted strand, then back to rest.
void defineSections(engine::Library& lib) {
    engine::Symbol& wind = lib.define(kWind, kWindFrames);
    for (int f = 1; f <= kWindFrames; ++f) {
        double t = double(f - 1) / (kWindFrames - 1);
        double alpha = 0.4 + 0.6 * bump(t);  // seen at once, even before the next tick
        wind.art(f, engine::placed(art("wind_strand"), 4 * std::sin(6 * t), 0, 1, 18 * std::sin(2 * M_PI * t), alpha));
        wind.art(f, engine::placed(art("wind_swoosh"), -24 + 48 * t, -6 * std::sin(M_PI * t), 0.8 + 0.3 * t, 0, alpha));
    }
    wind.script(kWindFrames, [](engine::Clip& self) {
        if (engine::Clip* section = self.parent()) section->gotoAndStop(kSectionWash);
    });

    for (int n = 1; n <= 9; ++n) {
        const engine::Rect& r = kSectionAreas[n - 1];
        engine::Symbol& s = lib.define(std::string(kSection) + std::to_string(n), 3);
        addArea(s, r);
        s.child("", kWind, engine::at(r.x + r.w / 2, r.y + r.h / 2), kSectionBlown, kSectionBlown);
        s.stopAt(1);
    }
}

void defineHair(engine::Library& lib) {
    lib.define(kArea, 1).hitArea(1, engine::Rect{0, 0, 1, 1});
    defineWetLayers(lib);
    defineLather(lib);
    defineSections(lib);
    engine::Symbol& hair = lib.define(kWashHair, 1);
    for (int n = 1; n <= 3; ++n) hair.child("w" + std::to_string(n), std::string(kWetLayer) + std::to_string(n));
    for (int n = 1; n <= 3; ++n) hair.child("b" + std::to_string(n), std::string(kLather) + std::to_string(n));
    // Lower-numbered sections lie on top.
    for (int n = 9; n >= 1; --n) hair.child("h" + std::to_string(n), std::string(kSection) + std::to_string(n));
}

// Tears down both cheeks, drops falling off them, and a wailing mouth over her smile.
void addTears(engine::Symbol& s, int f, double alpha, int period) {
    s.art(f, engine::placed(art("sob_mouth"), 0, 0, 1, 0, alpha));
    s.art(f, engine::placed(art("tear_stream_l"), 0, 0, 1, 0, alpha));
    s.art(f, engine::placed(art("tear_stream_r"), 0, 0, 1, 0, alpha));
    for (int i = 0; i < 2; ++i) {
        double t = std::fmod(double(f - 1) / period + 0.5 * i, 1.0);
        for (double side : {-1.0, 1.0})
            s.art(f, engine::placed(art("tear_drop"), side * (44 + 12 * t), -108 + 60 * t, 1, 0, alpha * (1 - t)));
    }
}

struct Note {
    int start;
    double x, y;
};

void defineHeadFx(engine::Library& lib) {
    engine::Symbol& tears = lib.define(kTears, kTearFrames);
    for (int f = 1; f <= kTearFrames; ++f) addTears(tears, f, 1, kTearFrames);

    // The duck's squeaky show: it hops from her lap up beside her cheek and bounces there, with
    // squeaks and bubbles, while her tears dry up.
    const engine::Point head{150, -175};
    const Note squeaks[] = {{9, 190, -250}, {15, 110, -265}, {21, 200, -230}, {27, 120, -255}};
    engine::Symbol& duck = lib.define(kDuckFx, kDuckFxEnd);
    for (int f = 1; f <= kDuckFxEnd; ++f) {
        if (f <= 14) addTears(duck, f, (14 - f) / 14.0, kTearFrames);
        engine::Point at = head;
        double rot = 0;
        if (f <= 8) {
            double t = (f - 1) / 7.0;
            at = {40 + (head.x - 40) * t, 40 + (head.y - 40) * t - 90 * std::sin(M_PI * t)};
            rot = -30 * std::sin(M_PI * t);
        } else if (f <= 30) {
            at.y -= 18 * std::abs(std::sin(M_PI * (f - 9) / 6.0));
            rot = 10 * std::sin(M_PI * (f - 9) / 3.0);
        }
        duck.art(f, engine::placed(art("duck"), at.x, at.y, 1.5, rot));
        for (const Note& n : squeaks) {
            if (f < n.start || f >= n.start + 8) continue;
            double t = (f - n.start) / 7.0;
            duck.art(f, engine::placed(art(n.start % 2 ? "fx_note" : "fx_bubble"), n.x + 20 * t * (n.x > 0 ? 1 : -1),
                                       n.y - 30 * t, 1.2, 0, bump(t)));
        }
    }
    duck.stopAt(kDuckFxEnd);

    // Her laugh: a "Hee hee!" cloud and hearts; the duck sits on for a moment and hops off.
    // It ends clear, because the head keeps this frame for the rest of the game.
    engine::Symbol& laugh = lib.define(kLaugh, kLaughFrames);
    const engine::Point cloud{160, -300};
    engine::TextArt hee;
    hee.text = text("wash.laugh");
    hee.maxLines = 1;
    hee.x = -62;
    hee.y = -22;
    hee.width = 124;
    hee.size = 24;
    hee.color = 0xE0457B;
    const Note hearts[] = {{2, -150, -220}, {8, 150, -120}, {14, -160, -90}, {20, 140, -240}};
    for (int f = 1; f < kLaughFrames; ++f) {
        if (f <= 30) {
            double t = f <= 20 ? 0 : (f - 20) / 10.0;
            double hop = f <= 20 ? 10 * std::abs(std::sin(M_PI * f / 5.0)) : 60 * std::sin(M_PI * t);
            laugh.art(f, engine::placed(art("duck"), head.x + 120 * t, head.y - hop + 150 * t * t, 1.5,
                                        f <= 20 ? 8 * std::sin(M_PI * f / 2.5) : 40 * t, 1 - t * t));
        }
        if (f <= 36) {
            double pop = f <= 4 ? 0.5 + 0.125 * f : 1;
            double alpha = f <= 30 ? 1 : (36 - f) / 6.0;
            laugh.art(f, engine::placed(art("laugh_cloud"), cloud.x, cloud.y, pop, 0, alpha));
            laugh.art(f, engine::placed(engine::text(hee), cloud.x, cloud.y - 6, pop, -6, alpha));
        }
        for (const Note& h : hearts) {
            if (f < h.start || f >= h.start + 24) continue;
            double t = (f - h.start) / 23.0;
            laugh.art(f, engine::placed(art("fx_heart"), h.x + 12 * std::sin(5 * t), h.y - 80 * t, 0.9 + 0.4 * bump(t),
                                        0, std::min(1.0, 2 * bump(t))));
        }
    }
    laugh.stopAt(kLaughFrames);

    engine::Symbol& headMc = lib.define(kWashHead, 7);
    headMc.stopAt(1);
    headMc.child("tearsMc", kTears, {}, kHeadCrying, kHeadCrying);
    headMc.child("laughMc", kLaugh, {}, kHeadHappy, kHeadHappy);
    headMc.child("duckMc", kDuckFx, {}, kHeadDuck, kHeadDuck);
}

}  // namespace

}  // namespace wash

void defineWash(engine::Library& lib, engine::Symbol& root) {
    wash::defineTools(lib);
    wash::defineProxy(lib);
    wash::defineHair(lib);
    wash::defineHeadFx(lib);
    widgets::defineStationWidgets(lib);

    // The scene's own clips, bottom to top (the proxy is laid out with the other held tools).
    root.child("barClip", widgets::kProgressBar, engine::at(widgets::kBarPlace.x, widgets::kBarPlace.y), kFrameLevel6,
               kFrameLevel6);
    root.child("txtMc", widgets::kCaption, {}, kFrameLevel6, kFrameLevel6);
    root.child("arrowMc", widgets::kHintArrow, {}, kFrameLevel6, kFrameLevel6);
}

}  // namespace model
