// The grown-ups' check shown before anything leaves the game: its instance names and where its
// pieces stand (stage units: the check is laid over the whole stage from the root's origin).
// One table for the library, the shell and the tests; tools/art/gate.py draws to the same places.
#pragma once

#include <array>
#include <string>

#include "engine/geometry.h"

namespace model::gate {

inline constexpr const char* kSymbol = "ParentsGate";
inline constexpr const char* kName = "parentsGateMc";
inline constexpr const char* kCloseName = "gateCloseBut";

// Three number words to tap in order; every question uses three different digits.
inline constexpr int kDigits = 3;
inline constexpr int kKeys = 10;

// "gateKey0_mc" … "gateKey9_mc": the key of each digit.
inline std::string keyName(int digit) { return "gateKey" + std::to_string(digit) + "_mc"; }
// "gateWord1_mc" … "gateWord3_mc": the asked digits as words; frame d + 1 spells digit d.
inline std::string wordName(int place) { return "gateWord" + std::to_string(place) + "_mc"; }
// "gateDot1_mc" … "gateDot3_mc": frame 2 once that many digits have been tapped right.
inline std::string dotName(int place) { return "gateDot" + std::to_string(place) + "_mc"; }

// The digits' words, by their ids in the catalogue.
inline constexpr std::array<const char*, kKeys> kDigitWords{"gate.digit0", "gate.digit1", "gate.digit2", "gate.digit3",
                                                            "gate.digit4", "gate.digit5", "gate.digit6", "gate.digit7",
                                                            "gate.digit8", "gate.digit9"};

// The card and its band (the art draws them; the words are placed on them).
inline constexpr engine::Rect kCard{110, 60, 580, 480};
inline constexpr engine::Rect kBand{134, 80, 532, 68};
inline constexpr double kSentenceY = 164;
// The word plates: centres on one row.
inline constexpr double kWordY = 226;
inline constexpr std::array<double, kDigits> kWordX{260, 400, 540};
inline constexpr double kWordWidth = 128;
inline constexpr double kDotY = 284;
inline constexpr std::array<double, kDigits> kDotX{370, 400, 430};
// Keys 80 x 80, a telephone-like order: 1 to 5 on top, 6 to 9 and 0 below.
inline constexpr double kKeySize = 80;
inline constexpr std::array<double, 5> kKeyX{208, 304, 400, 496, 592};
inline constexpr std::array<double, 2> kKeyY{350, 446};
inline constexpr engine::Point keyCentre(int digit) {
    const int slot = digit == 0 ? 9 : digit - 1;
    return {kKeyX[slot % 5], kKeyY[slot / 5]};
}
// The big round close button on the card's top right corner.
inline constexpr engine::Point kClose{672, 82};
inline constexpr double kCloseScale = 1.15;

}  // namespace model::gate
