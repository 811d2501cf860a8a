// The root children over every scene's own clips: the make-up and finish intro sparkle, the
// scene cover and the two sound toggles. Only a held tool lies above them.
#include <cmath>
#include <string>

#include "engine/art.h"
#include "model/library.h"
#include "model/screens_layout.h"
#include "model/words.h"

namespace model {

namespace {

using engine::at;
using engine::placed;
using engine::svg;

constexpr const char* kArt = "screens.svg";
constexpr int kIntroFrames = 12;  // played from 2; frame 12 is clear and stops

// The scene cover that every entry's iris closes into the middle of the screen.
void defineCover(engine::Library& lib) {
    engine::Symbol& s = lib.define("SceneCover", 1);
    s.art(1, svg(kArt, "cover"));
    s.art(1, svg(kArt, "cover_badge"));
    s.art(1, svg(kArt, "cover_ribbon"));
    s.art(1, words(text("title.name"), 200, 369, 400, 38, 0xE2457E));
}

// A soft veil that clears while stars twinkle over the stage.
void defineIntro(engine::Library& lib) {
    engine::Symbol& s = lib.define("IntroClip", kIntroFrames);
    struct Twinkle {
        double x, y, size;
        int start;
    };
    const Twinkle stars[] = {{120, 110, 1.2, 2}, {660, 90, 1.0, 3},  {400, 60, 0.9, 4},  {250, 300, 1.1, 3},
                             {560, 280, 1.3, 2}, {150, 470, 0.9, 4}, {700, 430, 1.1, 3}, {420, 500, 1.0, 5},
                             {330, 180, 0.8, 5}, {600, 520, 0.8, 4}};
    for (int f = 2; f < kIntroFrames; ++f) {
        double t = double(f - 2) / (kIntroFrames - 3);
        s.art(f, placed(svg(kArt, "intro_veil"), 0, 0, 1, 0, 0.6 * (1 - t)));
        for (const Twinkle& star : stars) {
            if (f < star.start) continue;
            double u = double(f - star.start) / (kIntroFrames - 1 - star.start);
            double bump = std::sin(M_PI * u);
            s.art(f, placed(svg(kArt, "intro_star"), star.x, star.y, star.size * (0.4 + 0.8 * bump), 90 * u, bump));
        }
    }
    s.stopAt(1).stopAt(kIntroFrames);
}

// A sound toggle: frame 1 on, 2 off. The round icon inside is what a press must hit, so the
// toggle lets its child take the events; each frame holds its own icon.
void defineToggle(engine::Library& lib, const std::string& symbol, const std::string& icon, const char* artOn,
                  const char* artOff) {
    lib.define(symbol + "On", 1).art(1, svg(kArt, artOn));
    lib.define(symbol + "Off", 1).art(1, svg(kArt, artOff));
    engine::Symbol& t = lib.define(symbol, 2);
    t.child(icon, symbol + "On", {}, 1, 1);
    t.child(icon, symbol + "Off", {}, 2, 2);
    t.stopAt(1).childrenClickable(true);
}

}  // namespace

void defineOverlays(engine::Library& lib, engine::Symbol& root) {
    defineIntro(lib);
    defineCover(lib);
    defineToggle(lib, "MusicToggle", "snd1_mc", "snd_music_on", "snd_music_off");
    defineToggle(lib, "EffectsToggle", "snd1_mc1", "snd_fx_on", "snd_fx_off");

    // The steam scene lays out its own intro clip; these two scenes share this one.
    for (int f : {kFrameLevel4, kFrameFinal}) root.child("maskanim", "IntroClip", {}, f, f);
    root.child("maskAnim", "SceneCover", {}, kFrameStartPage, kFrameLookBook);
    root.child("snd_mc", "MusicToggle", at(screens::kMusicToggle.x, screens::kMusicToggle.y), kFrameStartPage,
               kFrameLookBook);
    root.child("snd_mc1", "EffectsToggle", at(screens::kEffectsToggle.x, screens::kEffectsToggle.y), kFrameStartPage,
               kFrameLookBook);
}

}  // namespace model
