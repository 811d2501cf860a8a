// The title and instructions screens: their pictures and buttons, and the shared push buttons.
#include <array>
#include <string>

#include "engine/art.h"
#include "model/buttons.h"
#include "model/client_layout.h"
#include "model/library.h"
#include "model/screens_layout.h"
#include "model/smiling_client.h"
#include "model/words.h"

namespace model {

namespace {

using engine::at;
using engine::placed;
using engine::svg;

constexpr const char* kArt = "screens.svg";
constexpr const char* kClientArt = "client.svg";
constexpr uint32_t kTitlePink = 0xE2457E;

}  // namespace

// Pictures go onto frame 1 from back to front, so the order of the calls decides what covers what.
void addSmilingClient(engine::Symbol& s, engine::Point o, double k, bool waving) {
    auto put = [&](const char* file, const std::string& id, engine::Point at) {
        // Offsets are in model units: both the offset and the picture are scaled by `k`, then
        // moved to `o`. On the title (origin 240, 470, scale 0.95) an offset of {0, -222} lands at
        // y 470 - 210.9 = 259.1.
        s.art(1, placed(svg(file, id), o.x + k * at.x, o.y + k * at.y, k));
    };
    // A choice picture of the client's layers, drawn centred: back to its place in the layer.
    auto choice = [&](std::string_view stem, int n, engine::Point anchor) {
        // The picture's centre offset is added to the anchor before `put` scales the sum, so both
        // must be in unscaled model units.
        const client::PictureCentre c = client::pictureCentre(stem, n);
        put(kClientArt, std::string(stem) + std::to_string(n), {anchor.x + c.x, anchor.y + c.y});
    };
    // The back hair must go first and the front hair last, so that the body, dress and face lie
    // between them.
    put(kArt, "title_hair_back", {0, 0});
    // Waving, she shows from the chest up: her neck and arms are the wave's own, the rest hidden.
    put(waving ? "lookbook.svg" : kClientArt, waving ? "lb_wave_body" : "body", {0, 0});
    choice("dress_", 1, {0, 55});
    if (!waving) put(kClientArt, "hands", {0, 0});
    put(kClientArt, "head", {0, 0});
    put(kClientArt, "face_1", {0, 0});
    // One lens picture serves both eyes; the lashes follow so that they lie over the lenses.
    choice("lens_", 1, client::kLeftEye);
    choice("lens_", 1, client::kRightEye);
    put(kClientArt, "lashes", {0, 0});
    choice("eyebrow_", 1, {0, -222});
    choice("blush_", 1, {0, -140});
    put(kArt, "title_hair_front", {0, 0});
}

namespace {

void defineTitle(engine::Library& lib) {
    engine::Symbol& s = lib.define("TitleScreen", 1);
    s.art(1, svg(kArt, "title_bg"));
    s.art(1, svg(kArt, "title_mirror"));
    s.art(1, svg(kArt, "title_deco"));
    // She is added after the mirror and before the plate, so she stands in front of the one and
    // behind the other.
    addSmilingClient(s, screens::kTitleClient, screens::kTitleClientScale, false);
    s.art(1, svg(kArt, "title_plate"));
    s.art(1, words(text("title.name"), 40, 40, 610, 60, kTitlePink));
}

struct Station {
    const char* word;
};
// The order matters: entry i is captioned with number i + 1 and shares its card with the picture
// `inst_<i + 1>`.
constexpr std::array<Station, 6> kStations{{{"instructions.steam"},
                                            {"instructions.wash"},
                                            {"instructions.cut_style"},
                                            {"instructions.colour"},
                                            {"instructions.makeup"},
                                            {"instructions.dress"}}};

void defineInstructions(engine::Library& lib) {
    engine::Symbol& s = lib.define("InstructionsScreen", 1);
    s.art(1, svg(kArt, "inst_bg"));
    s.art(1, words(text("instructions.title"), 200, 22, 400, 44, kTitlePink));
    for (int i = 0; i < 6; ++i) {
        // Column is i % 3 and row is i / 3. For i = 4 the card stands at (400, 344), picture
        // `inst_5` at y 326, and the caption "5. " plus its word starts at (310, 386). The loop's
        // 6 must agree with `kStations` and the three by two position tables.
        double x = screens::kCardX[i % 3], y = screens::kCardY[i / 3];
        s.art(1, placed(svg(kArt, "inst_card"), x, y));
        s.art(1, placed(svg(kArt, "inst_" + std::to_string(i + 1)), x, y - 18));
        s.art(1, words(std::to_string(i + 1) + ". " + text(kStations[i].word), x - 90, y + 42, 180, 20));
    }
    s.art(1, placed(svg(kArt, "inst_plate"), 330, 462, 0.85));
    s.art(1, words(text("instructions.hint"), 60, 448, 540, 19));
}

}  // namespace

void defineScreens(engine::Library& lib, engine::Symbol& root) {
    defineButtons(lib);
    defineTitle(lib);
    defineInstructions(lib);

    const int title = kFrameStartPage, inst = kFrameInstPage;
    // The same first and last frame keeps each child to its own screen. The backdrop has no
    // instance name and goes in before the buttons, which must lie over it.
    root.child("", "TitleScreen", {}, title, title);
    root.child("cross", "PromoBanner", at(screens::kTitleBanner.x, screens::kTitleBanner.y), title, title);
    // These instance names repeat the paths in screens_layout.h that the scene code resolves, so
    // rename them in both places.
    root.child("playBut", "PlayButton", at(screens::kPlay.x, screens::kPlay.y), title, title);
    root.child("fb", "SocialButton", at(screens::kSocial.x, screens::kSocial.y), title, title);
    root.child("moregames", "MoreGamesButton", at(screens::kTitleMoreGames.x, screens::kTitleMoreGames.y), title,
               title);

    root.child("", "InstructionsScreen", {}, inst, inst);
    root.child("goBut", "GoButton", at(screens::kGo.x, screens::kGo.y), inst, inst);
    root.child("moregames", "MoreGamesButton", at(screens::kInstMoreGames.x, screens::kInstMoreGames.y), inst, inst);
}

}  // namespace model
