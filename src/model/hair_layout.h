// The ten hair sections of the cut-and-style and colour stations and the frame layout of their
// three layers. One table for the library, the stations and the tests.
//
// A section's hair layer `h01_mc` shows one frame per (style track, length step): the tracks
// sit in consecutive blocks of n frames in the order 0, 1, 3, 2, and the frame after the last
// block is the put-up frame (no loose hair). The style layer `h1_mc` and the put-up layer
// `h2_mc` have two frames per hair frame j: 2j - 1 carries the one-shot transition clip, 2j is
// the rest frame that brings the other layers into step. After them comes one extra frame: the
// style layer's idle frame and the put-up layer's none frame (the put-up layer has no frames
// for track 2, so its none frame is 6n + 1).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/symbol.h"
#include "model/clip_paths.h"

namespace model::hair {

inline constexpr int kSectionCount = 10;

// Instance names of a section's layers (relative to the section).
inline constexpr std::string_view kHairLayer = "h01_mc";
inline constexpr std::string_view kStyleLayer = "h1_mc";
inline constexpr std::string_view kPutUpLayer = "h2_mc";

struct Section {
    int index;                 // the value glowval takes for it
    std::string_view path;     // from the root
    std::string_view hotSpot;  // release hot spot on the put-up layer's rest frames
    int steps;                 // length steps n
};

inline constexpr std::array<Section, kSectionCount> kSections{{
    {1, "bgMc.modelMc.hairMC_mc.h1_mc", "hh_mc", 3},
    {2, "bgMc.modelMc.hairMC_mc.h2_mc", "hh1_mc", 5},
    {3, "bgMc.modelMc.hairMC_mc.h3_mc", "hh2_mc", 5},
    {4, "bgMc.modelMc.hairMC_mc.h4_mc", "hh3_mc", 5},
    {5, "bgMc.modelMc.hairMC_mc.h5_mc", "hh4_mc", 5},
    {6, "bgMc.modelMc.hairMC_mc.h6_mc", "hh5_mc", 5},
    {7, "bgMc.modelMc.hairMC_mc.h7_mc", "hh6_mc", 5},
    {8, "bgMc.modelMc.hairMC_mc.h8_mc", "hh7_mc", 5},
    {9, "bgMc.modelMc.hairMC_mc.h9_mc", "hh8_mc", 5},
    {10, "bgMc.modelMc.backhair_mc", "hh0_mc", 5},
}};

constexpr const Section& section(int index) { return kSections[index - 1]; }

// Paths from the root of each section's layer `layer`, section 1 first.
constexpr std::array<JoinedPath, kSectionCount> layerPathsOf(std::string_view layer) {
    std::array<JoinedPath, kSectionCount> paths{};
    for (int s = 0; s < kSectionCount; ++s) paths[size_t(s)] = joinPath(kSections[size_t(s)].path, layer);
    return paths;
}
inline constexpr auto kHairLayerPaths = layerPathsOf(kHairLayer);
inline constexpr auto kStyleLayerPaths = layerPathsOf(kStyleLayer);
inline constexpr auto kPutUpLayerPaths = layerPathsOf(kPutUpLayer);
constexpr std::string_view hairLayerPath(int section) { return kHairLayerPaths[size_t(section - 1)].view(); }
constexpr std::string_view styleLayerPath(int section) { return kStyleLayerPaths[size_t(section - 1)].view(); }
constexpr std::string_view putUpLayerPath(int section) { return kPutUpLayerPaths[size_t(section - 1)].view(); }

inline constexpr auto kSectionPaths = [] {
    std::array<std::string_view, kSectionCount> paths{};
    for (int s = 0; s < kSectionCount; ++s) paths[size_t(s)] = kSections[size_t(s)].path;
    return paths;
}();

// Style tracks in the order of their blocks in the hair layer.
inline constexpr std::array<int, 4> kBlockTracks{0, 1, 3, 2};
// The tracks a section can be put up from (track 2 has no put-up frames).
inline constexpr std::array<int, 3> kPutUpTracks{0, 1, 3};

constexpr int blockOf(int track) {
    for (int b = 0; b < 4; ++b)
        if (kBlockTracks[b] == track) return b;
    return -1;
}

constexpr int hairFrameCount(int n) { return 4 * n + 1; }
constexpr int styleFrameCount(int n) { return 8 * n + 1; }
constexpr int putUpFrameCount(int n) { return 6 * n + 1; }

// Hair-layer frame of (track, step).
constexpr int frameOf(int track, int step, int n) { return blockOf(track) * n + step; }
// Style- or put-up-layer frames that belong to (track, step).
constexpr int transitionFrameOf(int track, int step, int n) { return 2 * frameOf(track, step, n) - 1; }
constexpr int restFrameOf(int track, int step, int n) { return 2 * frameOf(track, step, n); }
constexpr int putUpFrame(int n) { return 4 * n + 1; }  // hair layer while put up
constexpr int idleFrame(int n) { return 8 * n + 1; }   // style layer at rest
constexpr int noneFrame(int n) { return 6 * n + 1; }   // put-up layer showing nothing

struct Cell {
    int track;
    int step;
    bool operator==(const Cell&) const = default;
};

// The (track, step) a hair-layer frame shows; nothing for the put-up frame.
constexpr std::optional<Cell> cellOfHairFrame(int frame, int n) {
    if (frame < 1 || frame > 4 * n) return std::nullopt;
    return Cell{kBlockTracks[(frame - 1) / n], (frame - 1) % n + 1};
}

// The (track, step) of a style-layer frame (transition or rest); nothing for the idle frame.
constexpr std::optional<Cell> cellOfStyleFrame(int frame, int n) {
    if (frame < 1 || frame > 8 * n) return std::nullopt;
    return cellOfHairFrame((frame + 1) / 2, n);
}

// The (track, step) of a put-up-layer frame; nothing for the none frame.
constexpr std::optional<Cell> cellOfPutUpFrame(int frame, int n) {
    if (frame < 1 || frame > 6 * n) return std::nullopt;
    return cellOfHairFrame((frame + 1) / 2, n);
}

constexpr bool isRestFrame(int layerFrame) { return layerFrame % 2 == 0; }

// Frames of the one-shot transition clips, counted from their own frame 1.
struct StyleTiming {
    int fadeOut;                            // a: the hair layer starts to fade out
    int fadeIn;                             // b: the hair layer starts to fade in
    int end() const { return fadeIn + 1; }  // c: the clip stops and rests its layer
};

// Sections 2 to 5 use the longer first timing of the curl and release clips; 6 to 10 the
// shorter second one. The put-up clips follow the same split.
constexpr bool usesFirstTiming(int section) { return section >= 2 && section <= 5; }

constexpr StyleTiming styleTiming(int section, int track) {
    if (section == 1) {
        switch (track) {
            case 0: return {18, 23};
            case 1: return {17, 22};
            case 3: return {14, 19};
            default: return {15, 24};
        }
    }
    if (track == 1 && usesFirstTiming(section)) return {16, 22};
    if (track == 2 && usesFirstTiming(section)) return {15, 22};
    return {11, 21};
}

// The last frame of a put-up clip, on which it rests its layer.
constexpr int putUpEnd(int section, int track) {
    if (section == 1) return 20;
    if (!usesFirstTiming(section)) return 25;
    return track == 1 ? 23 : 22;
}
inline constexpr int kPutUpHideFrame = 3;  // the put-up clip's frame that hides the loose hair

// Library symbols of the hair (defined by defineHair): "HairSection1".."HairSection10", their
// layers "HairLayerS", "StyleLayerS", "PutUpLayerS", and one transition clip per timing.
std::string sectionSymbol(int section);
std::string hairLayerSymbol(int section);
std::string styleLayerSymbol(int section);
std::string putUpLayerSymbol(int section);
std::string styleTransitionSymbol(int section, int track);  // a "StyleTransitionClip…"
std::string putUpTransitionSymbol(int section, int track);  // a "PutUpTransitionClip…"

// Defines StyleHair, HairSection1..10 with their layers, and the transition clips.
void defineHair(engine::Library& lib);

}  // namespace model::hair
