// The eight hair colours of the colour station as data: six colour adjustments turned into a
// colour matrix, and two per-channel tints. Shared by the station and its tests.
#pragma once

#include <array>

#include "engine/filters.h"

namespace stations::colour {

// The four settings of a matrix colour; each 0 changes nothing.
struct AdjustSettings {
    double brightness = 0, contrast = 0, saturation = 0, hue = 0;
};

// The five values a tint colour writes; the alpha multiplier stays 1 and the alpha offset 0.
struct TintSettings {
    double redMultiplier, greenMultiplier, blueMultiplier;
    double redOffset, greenOffset, blueOffset;
};

inline constexpr int kFirstTint = 7;  // colours 1..6 are matrices, 7 and 8 tints

// Colours 1 to 6, by colour number.
inline constexpr std::array<AdjustSettings, 6> kAdjustRecipes{{
    {0, -5, 15, -50},     // 1: hue turned back, a little richer: raspberry
    {0, -10, -20, -180},  // 2: the opposite hue, muted: denim blue
    {0, 0, 60, 20},       // 3: much richer, hue turned on: copper red
    {0, 0, 45, 40},       // 4: richer, hue turned further: olive bronze
    {0, 0, -30, 140},     // 5: muted, hue turned far round: teal
    {-20, -10, -100, 0},  // 6: no colour, darker and flatter: ash grey
}};

// Colours 7 and 8. Blue is pushed below zero, so whatever the hair, 7 is a golden yellow and 8
// a warm orange-gold.
inline constexpr std::array<TintSettings, 2> kTintRecipes{{
    {1, 0.8, 0.4, 207, 158, -183},  // 7
    {1, 1, 1, 184, 127, -111},      // 8
}};

constexpr bool isTint(int colour) { return colour >= kFirstTint; }
constexpr const AdjustSettings& adjustRecipe(int colour) { return kAdjustRecipes[colour - 1]; }
constexpr const TintSettings& tintRecipe(int colour) { return kTintRecipes[colour - kFirstTint]; }

// Writes a tint's five values into `ct`, leaving the alpha values as they are.
inline void writeTint(const TintSettings& t, engine::ColorTransform& ct) {
    ct.redMultiplier = t.redMultiplier;
    ct.greenMultiplier = t.greenMultiplier;
    ct.blueMultiplier = t.blueMultiplier;
    ct.redOffset = t.redOffset;
    ct.greenOffset = t.greenOffset;
    ct.blueOffset = t.blueOffset;
}

}  // namespace stations::colour
