// The finish scene's layout, the cross-promotion banner and the house advert card.
//
// The finish picture is bgMc itself, with the client at 0.8 standing on the left half of the
// stage (x 350); everything the scene adds stands on the right half, clear of the two sound
// toggles in the top right corner (700-790 x 0-80).
#include "engine/art.h"
#include "model/finish_scene.h"

#include <cmath>

#include "engine/clip.h"
#include "engine/symbol.h"
#include "model/library.h"
#include "model/words.h"

namespace model {

namespace {

constexpr const char* kArt = "finish.svg";
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kTextColour = 0x5B2A4E;
constexpr uint32_t kPinkLine = 0xC2185B;

// The banner is designed at 300 x 250; the finish scene shows two of them side by side at half
// size (their authored parameter), under the "all done" ribbon.
constexpr double kBannerScale = 0.5;
constexpr engine::Point kBannerLeft{482, 96}, kBannerRight{642, 96};
constexpr engine::Point kRibbon{545, 40};
// Save and print side by side, more games between them and replay, the big way back, at the bottom.
constexpr engine::Point kSave{565, 320}, kPrint{712, 320}, kMoreGames{638, 430}, kReplay{638, 530};
// The save notice stands over the save and print buttons, under the banners.
constexpr engine::Point kSaveNotice{638, 252};
// The advert card's close button, over the card's top right corner; it starts to beat after
// kAdCloseBeatsFrom ticks of the card's kAdCardFrames, and beats on until it is tapped.
constexpr engine::Point kAdClose{640, 106};
constexpr double kAdCloseScale = 1.4;  // a child's whole fingertip, on the smallest phone too
constexpr int kAdCardFrames = 120, kAdCloseBeatsFrom = 76;

void definePromoBanner(engine::Library& lib) {
    lib.define("PromoBanner", 1)
        // Its own art is a picture: it shows no words and nothing to press, since a tap on it
        // opens something only once an advert has given it a link.
        .art(1, engine::svg(kArt, "promoBanner"))
        // The banner takes the clicks on whatever it shows, the loaded advert included.
        .childrenClickable(false);
    // The clip that holds a loaded advert image (Clip::setImage); it draws nothing of its own.
    lib.define("PromoBannerImage", 1);
}

void defineHouseAdvert(engine::Library& lib) {
    lib.define("HouseAdClose", 3)
        .art(1, engine::svg(kArt, "adCloseUp"))
        .art(2, engine::svg(kArt, "adCloseOver"))
        .art(3, engine::svg(kArt, "adCloseDown"))
        .button()
        .stopAt(1);
    // In stage units, shown at the root's origin: the dimmed stage takes every pointer event.
    // The card stands still for a while; then its close button beats, again and again, so a
    // child who cannot read the words sees where to tap.
    engine::Symbol& card = lib.define("HouseAdCard", kAdCardFrames);
    const engine::ArtItem look[] = {
        engine::svg(kArt, "houseAdDim"),
        engine::svg(kArt, "houseAdCard"),
        words(text("finish.more_title"), 190, 138, 420, 32, kWhite, 0x6A4BC4, 5),
        words(text("finish.more_line"), 170, 378, 460, 26, kTextColour, kWhite, 3),
        words(text("finish.more_ask"), 170, 424, 460, 22, 0x8A5A7E, kWhite, 2),
    };
    for (const engine::ArtItem& item : look) card.art(1, kAdCardFrames, [item](int) { return item; });
    card.childMoving("adCloseBut", "HouseAdClose", [](int f) {
        double beat = 0;
        if (f >= kAdCloseBeatsFrom) {
            double t = double(f - kAdCloseBeatsFrom) / (kAdCardFrames - kAdCloseBeatsFrom + 1);
            beat = 0.5 - 0.5 * std::cos(2 * M_PI * 2 * t);  // two beats a round
        }
        return engine::at(kAdClose.x, kAdClose.y, kAdCloseScale * (1 + 0.14 * beat));
    });
    card.script(kAdCardFrames, [](engine::Clip& self) { self.gotoAndPlay(kAdCloseBeatsFrom); });
}

void defineFinishTitle(engine::Library& lib) {
    lib.define("FinishTitle", 1)
        .art(1, engine::svg(kArt, "finishRibbon"))
        .art(1, words(text("finish.all_done"), -70, -16, 140, 26, kWhite, kPinkLine, 3));
}

// What became of the picture, for a moment after the save or print dialog: frame 1 nothing, 2 a
// tick and "Saved!", 3 a warning and "Not saved", 4 the warning and "Not printed". A picture and a
// word, for children who cannot read yet.
void defineSaveNotice(engine::Library& lib) {
    lib.define("SaveNotice", 4)
        .art(2, engine::svg(kArt, "noticeSaved"))
        .art(2, words(text("finish.saved"), -46, -15, 146, 26, kTextColour, kWhite, 3))
        .art(3, engine::svg(kArt, "noticeFailed"))
        .art(3, words(text("finish.not_saved"), -46, -14, 146, 24, kTextColour, kWhite, 3))
        .art(4, engine::svg(kArt, "noticeFailed"))
        .art(4, words(text("finish.not_printed"), -46, -14, 146, 24, kTextColour, kWhite, 3))
        .stopAt(1)
        .passesPointer();
}

}  // namespace

void defineFinish(engine::Library& lib, engine::Symbol& root) {
    definePromoBanner(lib);
    defineHouseAdvert(lib);
    defineFinishTitle(lib);
    defineSaveNotice(lib);

    const int f = kFrameFinal;
    root.child("", "FinishTitle", engine::at(kRibbon.x, kRibbon.y), f, f);
    root.child("cross", "PromoBanner", engine::at(kBannerLeft.x, kBannerLeft.y, kBannerScale), f, f);
    root.child("cross", "PromoBanner", engine::at(kBannerRight.x, kBannerRight.y, kBannerScale), f, f);
    root.child(std::string(finish::kSaveButton), "SaveButton", engine::at(kSave.x, kSave.y), f, f);
    root.child(std::string(finish::kPrintButton), "PrintButton", engine::at(kPrint.x, kPrint.y), f, f);
    root.child("moregames", "MoreGamesButton", engine::at(kMoreGames.x, kMoreGames.y), f, f);
    root.child(std::string(finish::kReplayButton), "ReplayButton", engine::at(kReplay.x, kReplay.y), f, f);
    root.child(std::string(finish::kSaveNotice), "SaveNotice", engine::at(kSaveNotice.x, kSaveNotice.y), f, f);
}

}  // namespace model
