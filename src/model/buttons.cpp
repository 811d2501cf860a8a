// The shared push buttons: a round face with an icon and a word, three looks (up, over, and down
// sunk in), switched by the stage.
#include "model/buttons.h"

#include <algorithm>
#include <string>

#include "engine/art.h"
#include "model/catalogue.h"

namespace model {

namespace {

constexpr const char* kArt = "screens.svg";
constexpr double kPress = 4;  // how far the face sinks when pressed (matches screens.py)

struct ButtonLook {
    const char* symbol;
    const char* colour;  // the face: screens.svg btn_<colour>_<look>
    const char* icon;    // screens.svg icon_<icon>
    const char* word;    // its id in the catalogue
    bool big;
};

constexpr ButtonLook kButtons[] = {
    {"ResetButton", "yellow", "reset", "button.reset", false},
    {"NextButton", "green", "next", "button.next", false},
    {"BackButton", "blue", "back", "button.back", false},
    {"FinishButton", "pink", "finish", "button.finish", false},
    {"MoreGamesButton", "lilac", "more", "button.more_games", false},
    {"ReplayButton", "green", "replay", "button.replay", false},
    {"SaveButton", "blue", "save", "button.save", false},
    {"PrintButton", "yellow", "print", "button.print", false},
    {"SocialButton", "blue", "friends", "button.friends", false},
    {"PlayButton", "pink", "play", "button.play", true},
    {"GoButton", "green", "go", "button.go", true},
};

// The plate that fits the word: ids plate_s, plate_m, plate_l (64, 82, 100 wide) and plate_big.
struct Plate {
    const char* id;
    double width, centreY, textSize;
};

// Letters, not bytes, of a UTF-8 text.
size_t letters(const std::string& s) {
    return size_t(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

Plate plateFor(const ButtonLook& b, const std::string& word) {
    if (b.big) return {"plate_big", 112, 47, 26};
    size_t n = letters(word);
    if (n <= 5) return {"plate_s", 64, 26, 16};
    if (n <= 7) return {"plate_m", 82, 26, 16};
    return {"plate_l", 100, 26, 14};
}

void defineButton(engine::Library& lib, const ButtonLook& b) {
    const char* looks[] = {"up", "over", "down"};
    const std::string face = std::string(b.big ? "btnbig_" : "btn_") + b.colour + "_";
    const std::string& label = text(b.word);
    const Plate plate = plateFor(b, label);
    const double iconY = b.big ? -16 : -12;
    engine::Symbol& s = lib.define(b.symbol, 3);
    for (int f = 1; f <= 3; ++f) {
        const double dy = f == 3 ? kPress : 0;
        s.art(f, engine::svg(kArt, face + looks[f - 1]));
        s.art(f, engine::placed(engine::svg(kArt, std::string("icon_") + b.icon), 0, iconY + dy));
        s.art(f, engine::placed(engine::svg(kArt, plate.id), 0, dy));
        engine::TextArt word;
        word.text = label;
        word.maxLines = 1;
        word.width = plate.width;
        word.x = -plate.width / 2;
        word.size = plate.textSize;
        word.y = plate.centreY + dy - plate.textSize * 0.68;
        s.art(f, engine::text(word));
    }
    s.button();
}

}  // namespace

void defineButtons(engine::Library& lib) {
    for (const ButtonLook& b : kButtons) defineButton(lib, b);
}

void defineIconButton(engine::Library& lib, const std::string& name, const std::array<engine::ArtItem, 3>& looks,
                      const engine::ArtItem& icon, double upScale, double downScale) {
    engine::Symbol& b = lib.define(name, 3).button();
    for (int f = 1; f <= 3; ++f) {
        b.art(f, looks[f - 1]);
        b.art(f, f == 3 ? engine::placed(icon, 0, 2, downScale) : engine::placed(icon, 0, 0, upScale));
    }
}

}  // namespace model
