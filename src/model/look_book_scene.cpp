// The look-book scene's pieces and its place on the root: the album page, the photo cards, the
// empty book's waving client, the full-size view, and the wordless round buttons that lead
// through them (with the title's album button that opens the book).
#include "engine/art.h"
#include "engine/symbol.h"
#include "model/library.h"
#include "model/look_book_layout.h"
#include "model/smiling_client.h"

namespace model {

namespace {

namespace lb = lookbook;

constexpr const char* kArt = "lookbook.svg";
constexpr const char* kButtonArt = "screens.svg";
constexpr double kPress = 4;   // how far a face sinks when pressed (screens.py)
constexpr double kIconY = -4;  // the middle of a face above its drop
constexpr double kIconScale = 1.2;

// A round push button with a picture and no word: the house's face (up, over, down) in
// `colour`, and the icon sinking with it.
void definePictureButton(engine::Library& lib, const char* symbol, const char* colour, const char* icon) {
    const char* looks[] = {"up", "over", "down"};
    engine::Symbol& s = lib.define(symbol, 3);
    for (int f = 1; f <= 3; ++f) {
        s.art(f, engine::svg(kButtonArt, std::string("btn_") + colour + "_" + looks[f - 1]));
        s.art(f, engine::placed(engine::svg(kArt, icon), 0, kIconY + (f == 3 ? kPress : 0), kIconScale));
    }
    s.button();
}

void defineEmptyBook(engine::Library& lib) {
    engine::Symbol& s = lib.define("LookBookEmpty", 1);
    s.art(1, engine::svg(kArt, "lb_empty_back"));
    addSmilingClient(s, lb::kEmptyClient, lb::kEmptyClientScale, true);
    s.art(1, engine::svg(kArt, "lb_empty_front"));
    s.passesPointer();
}

}  // namespace

void defineLookBook(engine::Library& lib, engine::Symbol& root) {
    definePictureButton(lib, "AlbumButton", "yellow", "lb_icon_album");
    definePictureButton(lib, "LookBackButton", "blue", "lb_icon_return");
    definePictureButton(lib, "LookPrevButton", "green", "lb_icon_prev");
    definePictureButton(lib, "LookNextButton", "green", "lb_icon_next");
    definePictureButton(lib, "LookBinButton", "pink", "lb_icon_bin");
    lib.define("LookBookPage", 1).art(1, engine::svg(kArt, "lb_page"));
    // A card is its own target, whatever picture it holds.
    lib.define("LookCard", 1).art(1, engine::svg(kArt, "lb_card")).childrenClickable(false);
    lib.define(lb::kPictureSymbol, 1);  // holds a look's picture (Clip::setImage); draws nothing itself
    // The full-size look takes every tap on it, so none reaches the cards under it.
    lib.define("LookFullView", 1).hitArea(1, {0, 0, 800, 600}).childrenClickable(false);
    defineEmptyBook(lib);

    root.child(std::string(lb::kAlbumButton), "AlbumButton", engine::at(lb::kAlbum.x, lb::kAlbum.y), kFrameStartPage,
               kFrameStartPage);

    const int f = kFrameLookBook;
    root.child("", "LookBookPage", {}, f, f);
    for (int i = 0; i < lb::kCardsPerPage; ++i)
        root.child(std::string(lb::kCards[i]), "LookCard",
                   engine::at(lb::kCardX[i % lb::kColumns], lb::kCardY[i / lb::kColumns]), f, f);
    root.child(std::string(lb::kEmpty), "LookBookEmpty", {}, f, f);
    root.child(std::string(lb::kPrevButton), "LookPrevButton", engine::at(lb::kPrev.x, lb::kPrev.y), f, f);
    root.child(std::string(lb::kNextButton), "LookNextButton", engine::at(lb::kNext.x, lb::kNext.y), f, f);
    engine::Placement hidden;
    hidden.visible = false;
    root.child(std::string(lb::kFullView), "LookFullView", hidden, f, f);
    root.child(std::string(lb::kBackButton), "LookBackButton", engine::at(lb::kBack.x, lb::kBack.y), f, f);
    engine::Placement bin = engine::at(lb::kBin.x, lb::kBin.y, lb::kBinScale);
    bin.visible = false;
    root.child(std::string(lb::kBinButton), "LookBinButton", bin, f, f);
}

}  // namespace model
