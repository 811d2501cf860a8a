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

// The check's two faces: the question with its keypad, and the padlock while the links are locked.
inline constexpr int kAskFrame = 1;
inline constexpr int kLockedFrame = 2;

// The question multiplies two numbers written in words; the answer is typed as two digits and
// confirmed with the tick key. 3 x 3 is left out, so every answer has two digits.
inline constexpr int kSmallestFactor = 3;
inline constexpr int kLargestFactor = 9;
inline constexpr int kAnswerDigits = 2;
inline constexpr int kKeys = 10;      // the digit keys 0 to 9
inline constexpr int kOkKey = 10;     // the tick key's number among the keys
inline constexpr int kCloseKey = 11;  // the close button's

// "gateKey0_mc" … "gateKey9_mc": the key of each digit.
inline std::string keyName(int digit) { return "gateKey" + std::to_string(digit) + "_mc"; }
inline constexpr const char* kOkName = "gateOkKey_mc";
// "gateWord1_mc", "gateWord2_mc": the two numbers of the question; frame n + 1 spells n.
inline std::string wordName(int place) { return "gateWord" + std::to_string(place) + "_mc"; }
// "gateAnswer1_mc", "gateAnswer2_mc": the answer's boxes; frame 1 empty, frame d + 2 shows digit d.
inline std::string answerName(int place) { return "gateAnswer" + std::to_string(place) + "_mc"; }
// The padlock of the locked face: frame k shows k of its ring's steps still to run down.
inline constexpr const char* kLockName = "gateLockMc";
inline constexpr int kLockSteps = 12;

// The numbers' words, by their ids in the catalogue.
inline constexpr std::array<const char*, kKeys> kDigitWords{"gate.digit0", "gate.digit1", "gate.digit2", "gate.digit3",
                                                            "gate.digit4", "gate.digit5", "gate.digit6", "gate.digit7",
                                                            "gate.digit8", "gate.digit9"};

// The card and its band (the art draws them; the words are placed on them).
inline constexpr engine::Rect kCard{110, 60, 580, 480};
inline constexpr engine::Rect kBand{134, 80, 532, 68};
inline constexpr double kSentenceY = 154;
// The question: two word plates with "times" between them.
inline constexpr double kWordY = 212;
inline constexpr std::array<double, 2> kWordX{262, 538};
inline constexpr double kWordWidth = 150;
// The answer row: "=", two digit boxes and the tick key.
inline constexpr double kAnswerY = 282;
inline constexpr std::array<double, kAnswerDigits> kAnswerX{372, 432};
inline constexpr double kAnswerBox = 52;
inline constexpr double kEqualsX = 318;
inline constexpr engine::Point kOk{526, 282};
inline constexpr double kOkSize = 64;
// Keys 80 x 80, a telephone-like order: 1 to 5 on top, 6 to 9 and 0 below.
inline constexpr double kKeySize = 80;
inline constexpr std::array<double, 5> kKeyX{208, 304, 400, 496, 592};
inline constexpr std::array<double, 2> kKeyY{364, 456};
inline constexpr engine::Point keyCentre(int digit) {
    const int slot = digit == 0 ? 9 : digit - 1;
    return {kKeyX[slot % 5], kKeyY[slot / 5]};
}
// The locked face's padlock, in the middle of the card.
inline constexpr engine::Point kLock{400, 300};
// The big round close button on the card's top right corner.
inline constexpr engine::Point kClose{672, 82};
inline constexpr double kCloseScale = 1.15;

}  // namespace model::gate
