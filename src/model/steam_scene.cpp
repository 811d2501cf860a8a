// The steam scene: the face steamer, the warm towel and its little effects on the client, and
// the scene's root clips (intro, timer, hint, caption, bar).
#include "model/steam_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/art.h"
#include "model/library.h"

namespace model {

namespace steam {

namespace {

constexpr const char* kArt = "steamwash.svg";
constexpr const char* kPole = "SteamerPole";
constexpr const char* kBase = "SteamerBase";
constexpr const char* kPuffs = "SteamPuffs";

// Steamer geometry in its own units: the base stands on the floor at y 0; the pole rises from
// inside the base's socket; the tank hangs on the pole's top.
constexpr double kPoleBottom = -50;
constexpr double kTankHalfHeight = 70;
constexpr engine::Point kMouth{-90, -97};  // the nozzle's mouth, from the tank centre
constexpr engine::Point kSwitchAt{0, 28};  // the switch, from the tank centre
constexpr double kMinPole = 20;
constexpr double kRise = 70;  // how much the neck stretches on the way to the face
// Where the steam leaves the nozzle, from the client's face centre (stage pixels): just past
// the side of her hair, so the steam shows round her head.
constexpr engine::Point kMouthFromFace{214, -10};

constexpr int kPuffFrames = 30, kPuffCount = 6;
// The towel's wrap, by frame of the towel's flight (played from 1) and of the client's first
// towel effect (played from 2): both start with the tap, one frame apart. The wash begins 21
// ticks after the tap, so the towel is back on the trolley and still by then.
constexpr int kWrapFrames = 20;
constexpr int kWrapOn = 6, kWrapOff = 13, kWrapBack = 18;
constexpr int kIntroFrames = 12;

double easeOut(double t) { return 1 - (1 - t) * (1 - t); }
double easeInOut(double t) { return t * t * (3 - 2 * t); }

// How far along its way to the face the steamer is on `frame`: 0 waiting, 1 at the face.
double approach(int frame) {
    if (frame <= kSteamerWaiting) return 0;
    if (frame <= kSteamerAtFace) return easeOut(double(frame - 1) / (kSteamerAtFace - 1));
    if (frame <= kSteamerGone) return 1 - easeInOut(double(frame - kSteamerAtFace) / (kSteamerGone - kSteamerAtFace));
    return 0;
}

struct SteamerPath {
    double dx = 0;  // base offset at the face, own units
    double poleAtFace = 0;
    double poleWaiting = 0;
    double pole(double p) const { return poleWaiting + (poleAtFace - poleWaiting) * p; }
    double tankY(double p) const { return kPoleBottom - pole(p) - kTankHalfHeight; }
};

SteamerPath pathFor(const widgets::StationLayout& layout) {
    const double s = layout.steamerScale > 0 ? layout.steamerScale : 1;
    engine::Point face = layout.modelToStage({0, -187});
    engine::Point mouth{face.x + kMouthFromFace.x, face.y + kMouthFromFace.y};
    engine::Point tank{mouth.x - kMouth.x * s, mouth.y - kMouth.y * s};
    engine::Point local{(tank.x - layout.steamer.x) / s, (tank.y - layout.steamer.y) / s};
    SteamerPath path;
    path.dx = local.x;
    path.poleAtFace = std::max(kMinPole, kPoleBottom - kTankHalfHeight - local.y);
    path.poleWaiting = std::max(kMinPole, path.poleAtFace - kRise);
    return path;
}

void defineSteamer(engine::Library& lib, const widgets::StationLayout& layout) {
    SteamerPath path = pathFor(layout);

    lib.define(kPole, 1).art(1, engine::svg(kArt, "steamer_pole"));
    lib.define(kBase, 1).art(1, engine::svg(kArt, "steamer_base"));

    // The steam: puffs that leave the nozzle, swell and drift over the client's face.
    engine::Symbol& puffs = lib.define(kPuffs, kPuffFrames);
    for (int f = 1; f <= kPuffFrames; ++f) {
        for (int i = 0; i < kPuffCount; ++i) {
            double t = std::fmod(double(f - 1) / kPuffFrames + double(i) / kPuffCount, 1.0);
            double alpha = t < 0.15 ? t / 0.15 : (1 - t) / 0.85;
            // Up and over towards her face, swelling into a warm cloud.
            double x = -6 - 95 * t + 10 * std::sin(2 * M_PI * t + i),
                   y = -20 - 120 * t * t + 8 * std::sin(3 * M_PI * t + i);
            puffs.art(f, engine::placed(engine::svg(kArt, "steam_puff"), x, y, 0.45 + 1.7 * t, 40 * t, 0.95 * alpha));
        }
    }
    // The mist from the nozzle across her face (stage units, from the nozzle's mouth).
    const double toFace = kMouthFromFace.x;
    engine::Symbol& cloud = lib.define(kSteamCloud, kPuffFrames);
    for (int f = 1; f <= kPuffFrames; ++f) {
        for (int i = 0; i < kPuffCount; ++i) {
            double t = std::fmod(double(f - 1) / kPuffFrames + double(i) / kPuffCount, 1.0);
            double alpha = t < 0.2 ? t / 0.2 : (t < 0.6 ? 1 : (1 - t) / 0.4);
            double x = -(toFace + 60) * t,
                   y = 15 * t - 12 * std::sin(M_PI * t) + 22 * t * std::sin(2 * M_PI * t + 1.7 * i);
            cloud.art(f, engine::placed(engine::svg(kArt, "steam_puff"), x, y, 0.5 + 1.5 * t, 50 * t, 0.7 * alpha));
        }
    }

    engine::Symbol& boil = lib.define(kBoil, 2);
    boil.stopAt(1).child("", kPuffs, {}, 2, 2);

    engine::Symbol& onBut = lib.define(kSwitch, 2);
    onBut.stopAt(1).art(1, engine::svg(kArt, "steam_switch_off")).art(2, engine::svg(kArt, "steam_switch_on"));

    engine::Symbol& head = lib.define(kSteamerHead, 1);
    head.art(1, engine::svg(kArt, "steamer_head"));
    head.child("onBut", kSwitch, engine::at(kSwitchAt.x, kSwitchAt.y));
    head.child("boilMc", kBoil, engine::at(kMouth.x, kMouth.y));

    // The steamer rolls to the client with its neck stretching up to her face, and back.
    engine::Symbol& steamer = lib.define(kSteamer, kSteamerGone);
    steamer.childMoving("", kPole, [path](int f) {
        double p = approach(f);
        engine::Placement pl = engine::at(path.dx * p, kPoleBottom);
        pl.scaleY = path.pole(p) / 100.0;
        return pl;
    });
    steamer.childMoving("", kBase, [path](int f) { return engine::at(path.dx * approach(f), 0); });
    steamer.childMoving("steam", kSteamerHead, [path](int f) {
        double p = approach(f);
        // A little nod as it arrives at the face and as it sets off.
        double tilt =
            (f > 1 && f < kSteamerGone) ? 4 * std::sin(M_PI * approach(f)) * (f <= kSteamerAtFace ? -1 : 1) : 0;
        engine::Placement pl = engine::at(path.dx * p, path.tankY(p));
        pl.rotation = tilt;
        return pl;
    });
    steamer.stopAt(kSteamerWaiting).stopAt(kSteamerAtFace).stopAt(kSteamerGone);
}

// Frame 2 of the towel: it flies up off the trolley to the client (the wrap itself is her
// first towel effect, modelMc.h1, so that it lies over her hair) and, once she is warm, lies
// back over the trolley.
void defineTowel(engine::Library& lib, const widgets::StationLayout& layout) {
    engine::Point arrive = layout.stageToTowel(layout.modelToStage({-190, -330}));

    engine::Symbol& wrap = lib.define(kTowelWrap, kWrapFrames);
    for (int f = 1; f <= 5; ++f) {
        double t = f / 5.0;
        double x = arrive.x * t - 60 * std::sin(M_PI * t), y = -10 + (arrive.y + 10) * t;
        wrap.art(
            f, engine::placed(engine::svg(kArt, "towel_flying"), x, y, 1 + 0.5 * t, 30 * std::sin(M_PI * t), 1.2 - t));
    }
    for (int f = kWrapBack; f <= kWrapFrames; ++f)
        wrap.art(f, engine::placed(engine::svg(kArt, "towel_hung"), 0, 0, 1, 0,
                                   double(f - kWrapBack + 1) / (kWrapFrames - kWrapBack + 1)));
    wrap.stopAt(kWrapFrames);

    engine::Symbol& towel = lib.define(kTowel, 2);
    // The towel is one control: a tap anywhere on it has towelMc as its target.
    towel.stopAt(1).childrenClickable(false);
    towel.art(1, engine::svg(kArt, "towel_folded"));
    towel.child("wrapMc", kTowelWrap, {}, 2, 2);
}

// The towel wrapped round her head and shoulders (model units), in step with the towel's
// flight: on once it arrives, off again just before it lies back on the trolley.
void defineTowelOnClient(engine::Library& lib) {
    engine::Symbol& s = lib.define(std::string(kTowelFx) + "1", kWrapFrames);
    for (int f = kWrapOn; f < kWrapBack; ++f) {
        double alpha = f == kWrapOn ? 0.5 : (f < kWrapOff ? 1 : double(kWrapBack - f) / (kWrapBack - kWrapOff + 1));
        double lift = f < kWrapOff ? 0 : -(f - kWrapOff + 1) * 12.0;
        double pop = f == kWrapOn ? 0.94 : (f == kWrapOn + 1 ? 1.03 : 1);
        s.art(f, engine::placed(engine::svg(kArt, "towel_shoulders"), 0, 0, pop, 0, alpha));
        s.art(f, engine::placed(engine::svg(kArt, "towel_turban"), 0, lift, pop, 0, alpha));
    }
    s.stopAt(1).stopAt(kWrapFrames);
}

// One of the ten little effects round the client's head while the towel warms her: steam
// curls, sparkles, hearts and stars, each starting a little later than the one before.
struct TowelFx {
    const char* art;
    engine::Point at;  // model units
    int delay, length;
    enum Motion { Rise, Pop, Float } motion;
};

// Effects 2..10 (the first is the wrap itself); like the wrap, each is over by its frame 20.
constexpr TowelFx kTowelFxLooks[9] = {
    {"fx_curl", {0, -392}, 2, 14, TowelFx::Rise},      {"fx_curl", {70, -372}, 3, 14, TowelFx::Rise},
    {"fx_sparkle", {-150, -250}, 1, 12, TowelFx::Pop}, {"fx_sparkle", {150, -230}, 3, 12, TowelFx::Pop},
    {"fx_sparkle", {-135, -110}, 5, 12, TowelFx::Pop}, {"fx_heart", {-165, -180}, 2, 15, TowelFx::Float},
    {"fx_heart", {165, -160}, 3, 14, TowelFx::Float},  {"fx_star", {120, -340}, 4, 12, TowelFx::Pop},
    {"fx_star", {-120, -330}, 5, 12, TowelFx::Pop},
};

void defineTowelFx(engine::Library& lib) {
    defineTowelOnClient(lib);
    for (int n = 2; n <= 10; ++n) {
        const TowelFx& fx = kTowelFxLooks[n - 2];
        int first = 2 + fx.delay, last = first + fx.length - 1, frames = last + 1;
        engine::Symbol& s = lib.define(std::string(kTowelFx) + std::to_string(n), frames);
        for (int f = first; f <= last; ++f) {
            double t = double(f - first) / (fx.length - 1);
            double bump = std::sin(M_PI * t);
            engine::ArtItem item = engine::svg(kArt, fx.art);
            switch (fx.motion) {
                case TowelFx::Rise:
                    s.art(f,
                          engine::placed(item, fx.at.x + 6 * std::sin(6 * t), fx.at.y - 50 * t, 1 + 0.4 * t, 0, bump));
                    break;
                case TowelFx::Pop:
                    s.art(f, engine::placed(item, fx.at.x, fx.at.y, 0.2 + 1.1 * bump, 90 * t, std::min(1.0, 2 * bump)));
                    break;
                case TowelFx::Float:
                    s.art(f, engine::placed(item, fx.at.x + 10 * std::sin(5 * t), fx.at.y - 70 * t, 0.8 + 0.4 * bump, 0,
                                            std::min(1.0, 2.5 * bump)));
                    break;
            }
        }
        // Waiting empty on frame 1; played from 2; ends empty and stops.
        s.stopAt(1).stopAt(frames);
    }
}

// The scene's intro: a twinkle where the client and the towel are about to appear.
void defineIntro(engine::Library& lib, const widgets::StationLayout& layout) {
    engine::Symbol& intro = lib.define(kIntro, kIntroFrames);
    const engine::Point spots[] = {layout.modelToStage({-150, -300}),
                                   layout.modelToStage({160, -260}),
                                   layout.modelToStage({-170, -60}),
                                   layout.modelToStage({170, -40}),
                                   layout.modelToStage({0, -380}),
                                   {layout.towel.x - 50, layout.towel.y - 60},
                                   {layout.towel.x + 60, layout.towel.y - 30}};
    int i = 0;
    for (const engine::Point& p : spots) {
        int start = 2 + i % 4;
        for (int f = start; f < kIntroFrames; ++f) {
            double t = double(f - start) / (kIntroFrames - 1 - start);
            intro.art(f, engine::placed(engine::svg(kArt, i % 2 ? "fx_star" : "fx_sparkle"), p.x, p.y,
                                        0.3 + 1.2 * std::sin(M_PI * t), 120 * t, std::sin(M_PI * t)));
        }
        ++i;
    }
    intro.stopAt(1).stopAt(kIntroFadeFrame);
}

}  // namespace

engine::Point steamerTankOnStage(const widgets::StationLayout& layout, int frame) {
    SteamerPath path = pathFor(layout);
    double p = approach(frame), s = layout.steamerScale;
    return {layout.steamer.x + path.dx * p * s, layout.steamer.y + path.tankY(p) * s};
}

engine::Point steamerMouthOnStage(const widgets::StationLayout& layout) {
    engine::Point tank = steamerTankOnStage(layout, kSteamerAtFace);
    return {tank.x + kMouth.x * layout.steamerScale, tank.y + kMouth.y * layout.steamerScale};
}

engine::Point steamerSwitchOnStage(const widgets::StationLayout& layout) {
    engine::Point tank = steamerTankOnStage(layout, kSteamerAtFace);
    return {tank.x + kSwitchAt.x * layout.steamerScale, tank.y + kSwitchAt.y * layout.steamerScale};
}

}  // namespace steam

void defineSteam(engine::Library& lib, engine::Symbol& root) {
    const widgets::StationLayout layout = widgets::stationLayout(lib);
    steam::defineSteamer(lib, layout);
    steam::defineTowel(lib, layout);
    steam::defineTowelFx(lib);
    steam::defineIntro(lib, layout);
    lib.define(steam::kTimer, steam::kTimerEnd).stopAt(1).stopAt(steam::kTimerEnd);
    widgets::defineStationWidgets(lib);

    // The scene's own clips, bottom to top; each starts afresh on every entry.
    root.child("ctrlMc", steam::kTimer, {}, kFrameLevel1, kFrameLevel1);
    root.child("barClip", widgets::kProgressBar, engine::at(widgets::kBarPlace.x, widgets::kBarPlace.y), kFrameLevel1,
               kFrameLevel1);
    root.child("txtMc", widgets::kCaption, {}, kFrameLevel1, kFrameLevel1);
    root.child("arrowMc", widgets::kHintArrow, {}, kFrameLevel1, kFrameLevel1);
    root.child("maskanim", steam::kIntro, {}, kFrameLevel1, kFrameLevel1);
}

}  // namespace model
