// The look-book in play: each finish keeps its look, the title's album opens the book, its cards
// open the right look at full size, pages turn, and only a grown-up deletes.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "platform/look_folder.h"
#include "shell/look_book.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// An opaque picture in one colour, the size of the finish picture.
void keepColour(shell::LookBook& book, uint32_t rgb) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_TRUE(book.keep(s));
    cairo_surface_destroy(s);
}

uint32_t middleOf(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    uint32_t px;
    std::memcpy(&px, cairo_image_surface_get_data(s) + cairo_image_surface_get_stride(s) * (h / 2) + 4 * (w / 2), 4);
    return px & 0xFFFFFF;
}

bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 8) return false;
    return true;
}

// Eight looks, each its own colour: the last kept is the newest.
const std::vector<uint32_t> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x804000, 0x408000};

class LookBookScene : public GameFixture {
protected:
    void openBook() {
        ticks(2 * engine::kTicksPerSecond);  // the title's entry is over: its way out is open
        tap("lookBookBut");
        ASSERT_EQ(game.scene(), "lookBook");
        ticks(2 * engine::kTicksPerSecond);  // the entry is over
        effects();
    }
    // The colour of what the full-size view shows; 0 when it shows nothing.
    uint32_t shownColour() {
        engine::Clip* picture = clip("lookFull").child("lookPicture");
        if (!clip("lookFull").visible() || !picture || !picture->image()) return 0;
        return middleOf(picture->image());
    }
    int visibleCards() {
        int n = 0;
        for (int i = 1; i <= 6; ++i) n += clip("lookCard" + std::to_string(i)).visible();
        return n;
    }
    void reachFinish() { testing_support::jumpTo(game, {"instPage", "level1", "level5", "final", "startPage"}); }
};

TEST_F(LookBookScene, EachFinishKeepsItsLookInOrderAndARestartStillHasThem) {
    platform_test::TempDir dir;
    platform::LookFolder folder(dir.path() / "looks");
    std::vector<std::string> names;
    {
        platform::HeadlessServices s{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets, &folder};
        shell::SalonGame first{s.services, SALON_ASSETS_DIR, testing_support::stockSettings()};
        EXPECT_EQ(first.looks().size(), 0u);
        testing_support::jumpTo(first, {"instPage", "level1", "level5", "final", "startPage"});
        EXPECT_EQ(first.looks().size(), 1u);
        testing_support::jumpTo(first, {"instPage", "level1", "level5", "final"});
        ASSERT_EQ(first.looks().size(), 2u);
        names = {first.looks().name(0), first.looks().name(1)};
    }
    EXPECT_EQ(names, (std::vector<std::string>{"look-2", "look-1"}));  // newest first
    platform::HeadlessServices s{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets, &folder};
    shell::SalonGame again{s.services, SALON_ASSETS_DIR, testing_support::stockSettings()};
    ASSERT_EQ(again.looks().size(), 2u);
    EXPECT_EQ(again.looks().name(0), "look-2");
    // What the book keeps is what the finish saves: the salon picture, not the scene's buttons.
    cairo_surface_t* kept = again.looks().picture(0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(kept), 800);
    EXPECT_EQ(cairo_image_surface_get_height(kept), 600);
    cairo_surface_destroy(kept);
}

// A shelf on a full disk: whatever it had, it keeps nothing new.
class FullDiskShelf final : public platform::LookShelf {
public:
    std::vector<Entry> list() override { return {}; }
    std::optional<std::string> picture(const std::string&) override { return std::nullopt; }
    std::optional<std::string> put(const std::vector<uint8_t>&, const std::vector<uint8_t>&) override {
        ++puts;
        return std::nullopt;
    }
    void remove(const std::string&) override {}
    int puts = 0;
};

TEST(LookBookFullDisk, TheFinishGoesOnAsEverWithNothingToldToTheChild) {
    FullDiskShelf full;
    platform::HeadlessServices s{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets, &full};
    shell::SalonGame game{s.services, SALON_ASSETS_DIR, testing_support::stockSettings()};
    testing_support::jumpTo(game, {"instPage", "level1", "level5"});
    game.sound().takeEffectsLog();
    testing_support::jumpTo(game, {"final"});
    for (int i = 0; i < engine::kTicksPerSecond * 4; ++i) game.tick();
    EXPECT_EQ(full.puts, 1);
    EXPECT_EQ(game.looks().size(), 0u);
    EXPECT_EQ(game.scene(), "final");
    EXPECT_FALSE(game.clip("saveNote").visible() && game.clip("saveNote").currentFrame() != 1);
    EXPECT_EQ(game.sound().takeEffectsLog(), std::vector<std::string>{"clap"});
    EXPECT_TRUE(s.log.lines().empty());
}

TEST_F(LookBookScene, TheAlbumOnTheTitleOpensTheBookAndTheBackArrowReturns) {
    reachFinish();
    ticks(5);
    effects();
    openBook();
    EXPECT_EQ(visibleCards(), 1);
    EXPECT_FALSE(clip("lookEmpty").visible());
    EXPECT_FALSE(clip("lookPrev").visible());
    EXPECT_FALSE(clip("lookNext").visible());
    EXPECT_FALSE(clip("lookBin").visible());
    tap("lookBack");
    EXPECT_EQ(game.scene(), "startPage");
    EXPECT_EQ(count(effects(), "btns"), 1);
}

TEST_F(LookBookScene, ADoubleTapOnTheAlbumOpensTheBookAndStaysInIt) {
    ticks(2 * engine::kTicksPerSecond);
    tap("lookBookBut");
    ASSERT_EQ(game.scene(), "lookBook");
    tap("lookBack");  // the second tap of the double tap lands on the back arrow
    EXPECT_EQ(game.scene(), "lookBook");
    ticks(2 * engine::kTicksPerSecond);
    tap("lookBack");
    EXPECT_EQ(game.scene(), "startPage");
    tap("lookBookBut");  // the title's way out waits for its entry too
    EXPECT_EQ(game.scene(), "startPage");
}

TEST_F(LookBookScene, AnEmptyBookShowsTheClientWavingAndNoCards) {
    openBook();
    EXPECT_TRUE(clip("lookEmpty").visible());
    EXPECT_EQ(visibleCards(), 0);
    tap(centreOf("lookCard1"));  // where a card would be: nothing opens
    EXPECT_FALSE(clip("lookFull").visible());
}

TEST_F(LookBookScene, CardsShowTheLooksNewestFirstAndOpenTheRightOne) {
    for (uint32_t c : kColours) keepColour(game.looks(), c);
    openBook();
    EXPECT_EQ(visibleCards(), 6);
    EXPECT_FALSE(clip("lookPrev").visible());
    ASSERT_TRUE(clip("lookNext").visible());
    struct Case {
        int card;
        uint32_t colour;
    };
    for (Case c : {Case{1, kColours[7]}, Case{2, kColours[6]}, Case{6, kColours[2]}}) {
        const std::string card = "lookCard" + std::to_string(c.card);
        EXPECT_TRUE(near(middleOf(clip(card).child("lookPicture")->image()), c.colour)) << card;
        tap(card);
        EXPECT_TRUE(near(shownColour(), c.colour)) << card << " showed " << std::hex << shownColour();
        EXPECT_EQ(count(effects(), "laugh"), 1) << card;
        EXPECT_TRUE(clip("lookBin").visible());
        tap("lookBack");  // back to the page, not out of the book
        EXPECT_EQ(game.scene(), "lookBook");
        EXPECT_FALSE(clip("lookFull").visible());
    }
    tap("lookNext");
    EXPECT_EQ(visibleCards(), 2);
    EXPECT_TRUE(clip("lookPrev").visible());
    EXPECT_FALSE(clip("lookNext").visible());
    tap("lookCard2");
    EXPECT_TRUE(near(shownColour(), kColours[0]));  // the oldest, last of all
    tap("lookBack");
    tap("lookPrev");
    EXPECT_EQ(visibleCards(), 6);
}

TEST_F(LookBookScene, DeletingALookNeedsTheParentsGate) {
    for (uint32_t c : kColours) keepColour(game.looks(), c);
    openBook();
    tap("lookCard2");
    const std::string shown = game.looks().name(1);
    tap("lookBin");
    ASSERT_TRUE(game.gate().showing());
    EXPECT_EQ(game.looks().size(), kColours.size());  // nothing goes before the check is answered
    testing_support::answerGate(game, false);
    EXPECT_FALSE(game.gate().showing());
    EXPECT_EQ(game.looks().size(), kColours.size());
    EXPECT_TRUE(clip("lookFull").visible());

    ticks(int(shell::ParentsGate::lockTicks(1)) + 1);  // a failed check locks the gate a while
    tap("lookBin");
    ASSERT_FALSE(game.gate().showingLock());
    testing_support::answerGate(game, true);
    ASSERT_EQ(game.looks().size(), kColours.size() - 1);
    for (size_t i = 0; i < game.looks().size(); ++i) EXPECT_NE(game.looks().name(i), shown);
    EXPECT_FALSE(clip("lookFull").visible());  // back on the page, one card fewer to come
    EXPECT_FALSE(services.memoryLooks.picture(shown));
    EXPECT_TRUE(near(middleOf(clip("lookCard2").child("lookPicture")->image()), kColours[5]));
}

TEST_F(LookBookScene, LeavingTheBookWhileTheGateShowsDeletesNothing) {
    keepColour(game.looks(), 0xFF0000);
    openBook();
    tap("lookCard1");
    tap("lookBin");
    ASSERT_TRUE(game.gate().showing());
    game.gotoScene("startPage");
    game.tick();
    EXPECT_FALSE(game.gate().showing());
    EXPECT_EQ(game.looks().size(), 1u);
}

}  // namespace
