// The hair sections of the style and colour stations: their layers, frames and the one-shot
// transition clips. The art is assets/art/hair.svg (tools/art/hair.py); behaviour scripts are
// attached by the style station.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/clip.h"
#include "engine/symbol.h"
#include "model/hair_layout.h"
#include "model/library.h"

namespace model::hair {

namespace {

constexpr const char* kArt = "hair.svg";
constexpr const char* kStrand = "strandMc";  // the one-shot clip on a transition frame
// A release bow takes a fingertip on the smallest phone: 44 CSS px on a 667×375 screen, where
// the stage is drawn at 0.625 and the client at 1.15, is 62 units of the hair.
constexpr double kBowFingerSize = 64;

struct Spot {
    double x, y;
};

// Rough middle of each section's hair and the place of its bun (model units, matching the
// section roots in tools/art/hair.py); the transition sparkles play there.
constexpr Spot kFxCentre[kSectionCount] = {{0, -290},   {-124, -214}, {-118, -110}, {-92, -100}, {-162, -60},
                                           {124, -214}, {118, -110},  {92, -100},   {162, -60},  {136, -40}};
constexpr Spot kBun[kSectionCount] = {{0, -344},   {-104, -330}, {-152, -272}, {-174, -222}, {-186, -164},
                                      {104, -330}, {152, -272},  {174, -222},  {186, -164},  {0, -366}};

std::string cellId(const char* stem, int section, Cell c) {
    return std::string(stem) + std::to_string(section) + "_t" + std::to_string(c.track) + "_k" + std::to_string(c.step);
}

std::string bowSymbol(int section, Cell c) { return cellId("ReleaseBow", section, c); }

// The largest scale each sparkle reaches in the transitions below: it is rasterised once at
// that scale and shrunk from there while it grows and fades.
double largestScale(std::string_view id) {
    if (id == "fx_puff") return 1.2;
    if (id == "fx_tie") return 1.4;
    return 1.1;  // stars, spirals, zigzags and hearts
}

engine::ArtItem fx(const char* id, double x, double y, double scale, double rotation, double alpha) {
    engine::ArtItem item = engine::placed(engine::svg(kArt, id), x, y, scale, rotation, alpha);
    item.rasterScale = largestScale(id);
    return item;
}

double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The sparkles of a restyle, one look per target track, over `frames` frames around the origin.
engine::ArtItem styleSparkle(int track, int particle, int frame, int frames) {
    double t = double(frame - 1) / std::max(1, frames - 1);
    double life = std::sin(M_PI * clamp01(t * 1.15 - particle * 0.04));
    double a = particle * 2 * M_PI / 5 + t * 2.5 * M_PI;
    switch (track) {
        case 0:  // a comb stroke: stars running down the lock
            return fx("fx_star", (particle - 2) * 16.0, -60 + std::fmod(t * 140 + particle * 23, 120.0),
                      0.6 + 0.5 * life, t * 180, life);
        case 1:  // curls twirling round the lock
            return fx("fx_spiral", 40 * std::cos(a), 55 * std::sin(a), 0.5 + 0.6 * life, t * 540, life);
        case 3:  // crimps with a puff of steam
            if (particle % 2) return fx("fx_puff", (particle - 2) * 18.0, 30 - t * 80, 0.5 + 0.7 * t, 0, life * 0.9);
            return fx("fx_zig", 30 * std::cos(a), 50 * std::sin(a), 0.7 + 0.4 * life, 90 + particle * 30, life);
        default:  // let down: hearts and the falling hair tie
            if (particle == 0) return fx("fx_tie", 0, -40 + t * 110, 1.1, t * 200, 1 - t);
            return fx("fx_heart", 45 * std::cos(a), 55 * std::sin(a) - t * 20, 0.6 + 0.5 * life, 0, life);
    }
}

// A put-up: sparkles gathering into the bun, then the tie snapping on.
engine::ArtItem putUpSparkle(int particle, int frame, int frames) {
    double t = double(frame - 1) / std::max(1, frames - 1);
    if (particle == 0) return fx("fx_tie", 0, 0, 0.4 + 1.0 * clamp01(t * 1.6 - 0.6), 0, clamp01(t * 3 - 1.2));
    double a = particle * 2 * M_PI / 5 + t * M_PI;
    double r = 70 * (1 - t);
    return fx(particle % 2 ? "fx_star" : "fx_heart", r * std::cos(a), r * std::sin(a), 0.5 + 0.5 * (1 - t), t * 360,
              std::sin(M_PI * clamp01(t * 1.1)));
}

void defineStyleTransition(engine::Library& lib, const std::string& name, int track, int frames) {
    if (lib.find(name)) return;
    engine::Symbol& sym = lib.define(name, frames);
    for (int p = 0; p < 5; ++p) sym.art(1, frames, [=](int f) { return styleSparkle(track, p, f, frames); });
    sym.stopAt(frames);
}

void definePutUpTransition(engine::Library& lib, const std::string& name, int frames) {
    if (lib.find(name)) return;
    engine::Symbol& sym = lib.define(name, frames);
    for (int p = 0; p < 5; ++p) sym.art(1, frames, [=](int f) { return putUpSparkle(p, f, frames); });
    sym.stopAt(frames);
}

void defineHairLayer(engine::Library& lib, int s, int n) {
    engine::Symbol& sym = lib.define(hairLayerSymbol(s), hairFrameCount(n));
    for (int f = 1; f <= 4 * n; ++f) sym.art(f, engine::svg(kArt, cellId("hair", s, *cellOfHairFrame(f, n))));
    sym.stopAt(1);  // frame putUpFrame(n) draws nothing
}

void defineStyleLayer(engine::Library& lib, int s, int n) {
    engine::Symbol& sym = lib.define(styleLayerSymbol(s), styleFrameCount(n));
    const Spot c = kFxCentre[s - 1];
    for (int j = 1; j <= 4 * n; ++j) {
        Cell cell = *cellOfHairFrame(j, n);
        std::string clip = styleTransitionSymbol(s, cell.track);
        defineStyleTransition(lib, clip, cell.track, styleTiming(s, cell.track).end());
        // One slot per frame, so that moving from one transition frame to another restarts it.
        sym.child(kStrand, clip, engine::at(c.x, c.y), 2 * j - 1, 2 * j - 1);
    }
    sym.stopAt(1);
}

void definePutUpLayer(engine::Library& lib, int s, int n) {
    engine::Symbol& sym = lib.define(putUpLayerSymbol(s), putUpFrameCount(n));
    const Spot b = kBun[s - 1];
    for (int j = 1; j <= 3 * n; ++j) {
        Cell cell = *cellOfHairFrame(j, n);
        std::string clip = putUpTransitionSymbol(s, cell.track);
        definePutUpTransition(lib, clip, putUpEnd(s, cell.track));
        sym.child(kStrand, clip, engine::at(b.x, b.y), 2 * j - 1, 2 * j - 1);

        sym.art(2 * j, engine::svg(kArt, cellId("putup", s, cell)));
        engine::Symbol& bow = lib.define(bowSymbol(s, cell), 1);
        bow.art(1, engine::svg(kArt, cellId("bow", s, cell))).fingerWide(kBowFingerSize).stopAt(1);
        sym.child(std::string(section(s).hotSpot), bowSymbol(s, cell), {}, 2 * j, 2 * j);
    }
    sym.stopAt(1);
}

void defineSection(engine::Library& lib, int s) {
    const int n = section(s).steps;
    defineHairLayer(lib, s, n);
    defineStyleLayer(lib, s, n);
    definePutUpLayer(lib, s, n);
    engine::Symbol& sym = lib.define(sectionSymbol(s), 1);
    sym.child(std::string(kHairLayer), hairLayerSymbol(s));
    sym.child(std::string(kPutUpLayer), putUpLayerSymbol(s));
    sym.child(std::string(kStyleLayer), styleLayerSymbol(s));  // sparkles above the hair
    sym.stopAt(1);
    // Authored look: hair on frame 1, style layer idle, put-up layer showing nothing. The layers
    // are created on their frame 1 (a transition frame), so move them off it before any tick.
    sym.script(1, [n](engine::Clip& self) {
        if (engine::Clip* style = self.child(kStyleLayer)) style->gotoAndStop(idleFrame(n));
        if (engine::Clip* up = self.child(kPutUpLayer)) up->gotoAndStop(noneFrame(n));
    });
}

}  // namespace

std::string sectionSymbol(int section) { return "HairSection" + std::to_string(section); }
std::string hairLayerSymbol(int section) { return "HairLayer" + std::to_string(section); }
std::string styleLayerSymbol(int section) { return "StyleLayer" + std::to_string(section); }
std::string putUpLayerSymbol(int section) { return "PutUpLayer" + std::to_string(section); }

std::string styleTransitionSymbol(int section, int track) {
    StyleTiming t = styleTiming(section, track);
    return "StyleTransitionClip_t" + std::to_string(track) + "_" + std::to_string(t.fadeOut) + "_" +
           std::to_string(t.fadeIn);
}

std::string putUpTransitionSymbol(int section, int track) {
    return "PutUpTransitionClip_" + std::to_string(putUpEnd(section, track));
}

void defineHair(engine::Library& lib) {
    for (int s = 1; s <= kSectionCount; ++s) defineSection(lib, s);
    // Sections 1 to 9 in depth order: the lower number lies on top where they overlap.
    engine::Symbol& hair = lib.define(kStyleHair, 1);
    for (int s = 9; s >= 1; --s) hair.child("h" + std::to_string(s) + "_mc", sectionSymbol(s));
    hair.stopAt(1);
    static_assert(kSectionCount == 10);  // section 10 is kBackHair, placed by the client model
}

}  // namespace model::hair
