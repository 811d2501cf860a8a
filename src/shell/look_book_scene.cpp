/*
 * Shows the look-book page by page, opens one look large, and lets it be deleted. Entering decodes
 * the thumbnails, wires the buttons and draws the first page; later page turns, closings and
 * deletions all redraw through showPage. The page number and the open look, if there is one, are
 * the scene's whole state, and an open look blocks page turns and other cards. Deleting goes
 * through the gate first, then closes the view.
 */
#include "shell/look_book_scene.h"

#include <algorithm>
#include <string>

#include "engine/clip.h"
#include "engine/stage.h"
#include "model/look_book_layout.h"

namespace shell {

using engine::EventKind;
using engine::PointerEvent;
namespace lb = model::lookbook;

namespace {

constexpr size_t kPerPage = lb::kCardsPerPage;

}  // namespace

void registerAlbumButton(SalonGame& game) {
    game.onClip(lb::kAlbumButton, EventKind::Click, "openLookBook", [&game](const PointerEvent&) {
        if (!game.exitOpen()) return;
        game.sound().rollsound1();
        game.gotoScene("lookBook");
    });
    game.onClip(lb::kAlbumButton, EventKind::RollOver, "rollsound",
                [&game](const PointerEvent& e) { game.sound().rollsound(&e); });
}

// Rounds up, so a part-filled page counts. An empty book still has one page, which keeps pages() -
// 1 in showPage from wrapping below zero.
size_t LookBookScene::pages() const { return std::max<size_t>(1, (game_.looks().size() + kPerPage - 1) / kPerPage); }

void LookBookScene::enter() {
    // Comes before the first showPage, since it can drop looks and so change the size and the page
    // count.
    game_.looks().readThumbnails();
    page_ = 0;
    open_.reset();
    for (size_t card = 0; card < kPerPage; ++card)
        game_.onClip(lb::kCards[card], EventKind::Click, "openCard",
                     [this, card](const PointerEvent&) { openCard(card); });
    auto button = [this](std::string_view path, const char* name, auto action) {
        game_.onClip(path, EventKind::Click, name, action);
        game_.onClip(path, EventKind::RollOver, "rollsound",
                     [this](const PointerEvent& e) { game_.sound().rollsound(&e); });
    };
    button(lb::kPrevButton, "turnBack", [this](const PointerEvent&) { turnPage(-1); });
    button(lb::kNextButton, "turnOn", [this](const PointerEvent&) { turnPage(1); });
    button(lb::kBackButton, "backOut", [this](const PointerEvent& e) { back(e); });
    button(lb::kBinButton, "binLook", [this](const PointerEvent& e) { bin(e); });
    showPage();
    game_.entryIris();
}

void LookBookScene::showPage() {
    LookBook& book = game_.looks();
    // Deleting the only look on the last page leaves page_ one too high; this steps back to the
    // new last page.
    page_ = std::min(page_, pages() - 1);
    for (size_t card = 0; card < kPerPage; ++card) {
        const size_t look = page_ * kPerPage + card;
        engine::Clip& c = game_.clip(lb::kCards[card]);
        // Cards past the last look get null, which empties, hides and disarms them below.
        cairo_surface_t* thumbnail = look < book.size() ? book.thumbnail(look) : nullptr;
        showPicture(c, thumbnail, lb::kPictureWidth, lb::kPictureHeight);
        c.setVisible(thumbnail != nullptr);
        c.setClickable(thumbnail != nullptr);
    }
    auto arm = [this](std::string_view path, bool on) {
        engine::Clip& b = game_.clip(path);
        b.setVisible(on);
        b.setClickable(on);
    };
    arm(lb::kPrevButton, page_ > 0);
    arm(lb::kNextButton, page_ + 1 < pages());
    game_.clip(lb::kEmpty).setVisible(book.size() == 0);
}

// Replaces whatever picture the holder had; a null picture just clears it. The caller keeps its
// own reference to the surface and must release it if it owns one.
void LookBookScene::showPicture(engine::Clip& holder, cairo_surface_t* picture, double width, double height) {
    if (engine::Clip* old = holder.child(lb::kPictureName)) holder.removeChild(old);
    if (!picture) return;
    const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    if (w <= 0 || h <= 0) return;
    auto shown = game_.stage().instantiate(lb::kPictureSymbol, std::string(lb::kPictureName));
    if (!shown) return;
    shown->setImage(picture);
    // Centred on a card's origin; from the top left of the full view.
    const double k = std::min(width / w, height / h);
    // The smaller ratio fits the whole picture without distortion: 800 x 600 into 200 x 150 gives
    // k = 0.25, and a centred picture then sits at -100, -75.
    shown->setScale(k);
    const bool centred = holder.name() != lb::kFullView;
    if (centred) shown->setPosition(-w * k / 2, -h * k / 2);
    holder.addChild(shown);
}

void LookBookScene::openCard(size_t card) {
    if (open_) return;
    const size_t look = page_ * kPerPage + card;
    cairo_surface_t* picture = game_.looks().picture(look);
    if (!picture) return;  // gone or damaged since the page was shown: the card stays as it is
    engine::Clip& full = game_.clip(lb::kFullView);
    showPicture(full, picture, 800, 600);
    // picture() handed over a reference of its own, so it is released here; the thumbnails in
    // showPage belong to the book and are not.
    cairo_surface_destroy(picture);
    full.setVisible(true);
    engine::Clip& binButton = game_.clip(lb::kBinButton);
    binButton.setVisible(true);
    binButton.setClickable(true);
    // Set only once the picture has been read, so a failed read leaves the page usable. The value
    // counts from the newest look, not from the page's first card.
    open_ = look;
    game_.sound().laughsound();
}

void LookBookScene::closeLook() {
    engine::Clip& full = game_.clip(lb::kFullView);
    showPicture(full, nullptr, 0, 0);
    full.setVisible(false);
    engine::Clip& binButton = game_.clip(lb::kBinButton);
    binButton.setVisible(false);
    binButton.setClickable(false);
    open_.reset();
    showPage();
}

void LookBookScene::turnPage(int by) {
    if (open_) return;
    // Signed, so that turning back from page 0 gives -1 and is refused rather than wrapping to a
    // huge page.
    const long to = long(page_) + by;
    if (to < 0 || to >= long(pages())) return;
    game_.sound().rollsound1();
    page_ = size_t(to);
    showPage();
}

// Works in two steps: with a look open it only returns to the page, and from the page it leaves
// for the title.
void LookBookScene::back(const PointerEvent&) {
    if (open_) {
        game_.sound().rollsound1();
        closeLook();
        return;
    }
    if (!game_.exitOpen()) return;  // a double tap on the album must not take the child straight back
    game_.sound().rollsound1();
    game_.gotoScene("startPage");
}

void LookBookScene::bin(const PointerEvent&) {
    if (!open_) return;
    game_.sound().rollsound1();
    // The name is carried to the deletion rather than the position, because positions shift
    // whenever a look is added or removed.
    const std::string name = game_.looks().name(*open_);
    game_.gate().ask([this, name] { deleteLook(name); });
}

void LookBookScene::deleteLook(const std::string& name) {
    LookBook& book = game_.looks();
    for (size_t i = 0; i < book.size(); ++i)
        if (book.name(i) == name) {
            // Takes the look off the shelf too. The positions after it have now shifted, so the
            // search stops here.
            book.remove(i);
            break;
        }
    // Runs even when no name matched, so the view closes either way, and its showPage redraws the
    // cards from the changed book.
    closeLook();
}

}  // namespace shell
