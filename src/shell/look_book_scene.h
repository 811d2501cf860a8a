// The look-book scene (lookBook), opened from the title's album button: the kept looks as photo
// cards, newest first, six to a page with arrows to turn the pages; a card opens its look at full
// size with a happy sound; a back arrow goes back, from a look to its page and from the page to
// the title. A grown-up may delete a look with the bin on it, after the parents' gate.
#pragma once

#include <cstddef>
#include <optional>

#include "engine/events.h"
#include "shell/salon_game.h"

namespace shell {

class LookBookScene : public Scene {
public:
    explicit LookBookScene(SalonGame& game) : game_(game) {}
    void enter() override;

    // The look shown at full size: its place from the newest, if one is open.
    std::optional<size_t> openLook() const { return open_; }
    size_t page() const { return page_; }
    size_t pages() const;

private:
    void showPage();
    void openCard(size_t card);
    void closeLook();
    void turnPage(int by);
    void back(const engine::PointerEvent&);
    void bin(const engine::PointerEvent&);
    void deleteLook(const std::string& name);
    // The clip's picture (a look's thumbnail or full picture) in place of the one it showed,
    // scaled to fit width x height; none takes it away.
    void showPicture(engine::Clip& holder, cairo_surface_t* picture, double width, double height);

    SalonGame& game_;
    size_t page_ = 0;
    std::optional<size_t> open_;
};

// The title's album button: the way into the look-book.
void registerAlbumButton(SalonGame& game);

}  // namespace shell
