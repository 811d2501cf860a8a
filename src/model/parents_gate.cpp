// The grown-ups' check before every link out: a card over the dimmed stage with three number
// words to tap in order on a keypad, and the big round close button a child already knows from
// the house advert. Every word it can show is laid out here, so nothing is set at play time.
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
}

void defineWordsAndDots(engine::Library& lib) {
    engine::Symbol& word = lib.define("GateWord", gate::kKeys);
    for (int digit = 0; digit < gate::kKeys; ++digit)
        word.art(digit + 1, words(text(gate::kDigitWords[digit]), -gate::kWordWidth / 2, -20, gate::kWordWidth, 30));
    word.stopAt(1);

    lib.define("GateDot", 2).art(1, svg(kArt, "gateDotOff")).art(2, svg(kArt, "gateDotOn")).stopAt(1);
}

void defineClose(engine::Library& lib) {
    lib.define("GateClose", 3)
        .art(1, svg(kCloseArt, "adCloseUp"))
        .art(2, svg(kCloseArt, "adCloseOver"))
        .art(3, svg(kCloseArt, "adCloseDown"))
        .button()
        .stopAt(1);
}

}  // namespace

void defineParentsGate(engine::Library& lib) {
    defineKeys(lib);
    defineWordsAndDots(lib);
    defineClose(lib);

    engine::Symbol& s = lib.define(gate::kSymbol, 1);
    s.art(1, svg(kArt, "gateDim"));
    s.art(1, svg(kArt, "gateCard"));
    const engine::Rect band = gate::kBand;
    s.art(1, words(text("gate.title"), band.x + 70, band.y + 14, band.w - 140, 32, kWhite, kBandLine, 4));
    s.art(1, words(text("gate.question"), gate::kCard.x + 30, gate::kSentenceY, gate::kCard.w - 60, 22, kTextColour));
    for (int place = 1; place <= gate::kDigits; ++place) {
        s.child(gate::wordName(place), "GateWord", at(gate::kWordX[place - 1], gate::kWordY));
        s.child(gate::dotName(place), "GateDot", at(gate::kDotX[place - 1], gate::kDotY));
    }
    for (int digit = 0; digit < gate::kKeys; ++digit) {
        engine::Point c = gate::keyCentre(digit);
        s.child(gate::keyName(digit), "GateKey" + std::to_string(digit), at(c.x, c.y));
    }
    s.child(gate::kCloseName, "GateClose", at(gate::kClose.x, gate::kClose.y, gate::kCloseScale));
}

}  // namespace model
