// The grown-ups' check before every link out: a card over the dimmed stage asking a
// multiplication in words, answered on a keypad, and the big round close button a child already
// knows from the house advert; while the links are locked, the card shows a shut padlock whose
// ring runs down instead. Every word it can show is laid out here, so nothing is set at play time.
#include <string>

#include "engine/art.h"
#include "engine/symbol.h"
#include "model/library.h"
#include "model/parents_gate_layout.h"
#include "model/words.h"

namespace model {

namespace {

using engine::at;
using engine::svg;

constexpr const char* kArt = "gate.svg";
constexpr const char* kCloseArt = "finish.svg";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kTextColour = 0x5B2A4E;
constexpr uint32_t kBandLine = 0x6A4BC4;
constexpr uint32_t kKeyText = 0x1F5F8B;

// A push button drawn by the art's `looks` + "Up", "Over" and "Down".
void defineButtonOfLooks(engine::Library& lib, const std::string& name, const char* art, const std::string& looks) {
    lib.define(name, 3)
        .art(1, svg(art, looks + "Up"))
        .art(2, svg(art, looks + "Over"))
        .art(3, svg(art, looks + "Down"))
        .button()
        .stopAt(1);
}

void defineKeys(engine::Library& lib) {
    const char* looks[] = {"gateKeyUp", "gateKeyOver", "gateKeyDown"};
    for (int digit = 0; digit < gate::kKeys; ++digit) {
        engine::Symbol& key = lib.define("GateKey" + std::to_string(digit), 3);
        for (int f = 1; f <= 3; ++f) {
            const double sink = f == 3 ? 4 : 0;
            key.art(f, svg(kArt, looks[f - 1]));
            key.art(f, words(std::to_string(digit), -40, -27 + sink, 80, 40, kKeyText, kWhite, 3));
        }
        key.button().stopAt(1);
    }
    defineButtonOfLooks(lib, "GateOkKey", kArt, "gateOk");
}

void defineQuestionPieces(engine::Library& lib) {
    // The question's numbers as words; frame n + 1 spells n.
    engine::Symbol& word = lib.define("GateWord", gate::kKeys);
    for (int n = 0; n < gate::kKeys; ++n)
        word.art(n + 1, words(text(gate::kDigitWords[n]), -gate::kWordWidth / 2, -20, gate::kWordWidth, 32));
    word.stopAt(1);

    // An answer box, empty on frame 1 and showing digit d on frame d + 2.
    engine::Symbol& box = lib.define("GateAnswer", gate::kKeys + 1);
    for (int f = 1; f <= gate::kKeys + 1; ++f) {
        box.art(f, svg(kArt, "gateAnswerBox"));
        if (f > 1) box.art(f, words(std::to_string(f - 2), -26, -20, 52, 36, kKeyText));
    }
    box.stopAt(1);
}

void defineLock(engine::Library& lib) {
    engine::Symbol& lock = lib.define("GateLock", gate::kLockSteps);
    for (int f = 1; f <= gate::kLockSteps; ++f) lock.art(f, svg(kArt, "gateLock" + std::to_string(f)));
    lock.stopAt(1);
}

void defineClose(engine::Library& lib) { defineButtonOfLooks(lib, "GateClose", kCloseArt, "adClose"); }

// What both faces share: the dimmed stage, the card, its band and the close button.
void cardArt(engine::Symbol& s, int frame) {
    s.art(frame, svg(kArt, "gateDim"));
    s.art(frame, svg(kArt, "gateCard"));
    const engine::Rect band = gate::kBand;
    s.art(frame, words(text("gate.title"), band.x + 70, band.y + 14, band.w - 140, 32, kWhite, kBandLine, 4));
}

void askFace(engine::Symbol& s) {
    const int f = gate::kAskFrame;
    s.art(f, words(text("gate.question"), gate::kCard.x + 30, gate::kSentenceY, gate::kCard.w - 60, 22, kTextColour));
    s.art(f, svg(kArt, "gatePlates"));
    const double middle = (gate::kWordX[0] + gate::kWordX[1]) / 2;
    s.art(f, words(text("gate.times"), middle - 60, gate::kWordY - 16, 120, 26, kTextColour));
    s.art(f, words("=", gate::kEqualsX - 20, gate::kAnswerY - 22, 40, 36, kTextColour));
    for (int place = 1; place <= 2; ++place)
        s.child(gate::wordName(place), "GateWord", at(gate::kWordX[place - 1], gate::kWordY), f, f);
    for (int place = 1; place <= gate::kAnswerDigits; ++place)
        s.child(gate::answerName(place), "GateAnswer", at(gate::kAnswerX[place - 1], gate::kAnswerY), f, f);
    s.child(gate::kOkName, "GateOkKey", at(gate::kOk.x, gate::kOk.y), f, f);
    for (int digit = 0; digit < gate::kKeys; ++digit) {
        engine::Point c = gate::keyCentre(digit);
        s.child(gate::keyName(digit), "GateKey" + std::to_string(digit), at(c.x, c.y), f, f);
    }
}

void lockedFace(engine::Symbol& s) {
    const int f = gate::kLockedFrame;
    s.child(gate::kLockName, "GateLock", at(gate::kLock.x, gate::kLock.y), f, f);
    s.art(f, words(text("gate.locked"), gate::kCard.x + 30, 436, gate::kCard.w - 60, 26, kTextColour));
    s.art(f, words(text("gate.locked_hint"), gate::kCard.x + 30, 476, gate::kCard.w - 60, 20, kTextColour));
}

}  // namespace

void defineParentsGate(engine::Library& lib) {
    defineKeys(lib);
    defineQuestionPieces(lib);
    defineLock(lib);
    defineClose(lib);

    engine::Symbol& s = lib.define(gate::kSymbol, 2);
    for (int frame : {gate::kAskFrame, gate::kLockedFrame}) cardArt(s, frame);
    s.child(gate::kCloseName, "GateClose", at(gate::kClose.x, gate::kClose.y, gate::kCloseScale));
    askFace(s);
    lockedFace(s);
    s.stopAt(gate::kAskFrame);
}

}  // namespace model
