// The dress-up station played through the stage: its entry, the wardrobe's slides, carrying an
// item with the proxy, every drop rule of mouseup4, reset and the two exits.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "model/dress_scene.h"
#include "support/game_fixture.h"

namespace {

using engine::EventKind;
using engine::Point;
using model::dress::Category;
using model::dress::kCategories;

constexpr int kSettle = 50;  // ticks for the iris, a slide or a fade to end, and the way out to open
constexpr const char* kDress = "bgMc.modelMc.dressMc";
constexpr const char* kCap = "bgMc.modelMc.capMc";
constexpr const char* kShoe = "bgMc.modelMc.shoeMc";
constexpr const char* kGloves = "bgMc.modelMc.glovesMc";
constexpr const char* kHandthings = "bgMc.handthingsMc";
constexpr const char* kHit = "bgMc.modelMc.hitMc";

// These values index kCategories, so their order has to follow that table. Everything that takes a
// Cat, such as open() and carry(), depends on this.
enum Cat { Dresses = 0, Caps, Shoes, HandThings, Gloves };

// Each test starts on level5 with the entry slide over. A bare effects() call in a test throws
// away the sounds heard so far, so that the next expectation sees only its own.
class DressStationTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        // The steps build on each other: the colour station's button leads to level4, and
        // enterFromMakeup() insists on being there. A fatal failure in SetUp makes gtest skip the
        // test body.
        newGameAtColour(kSettle);
        goOnBy("nextBut2", "level4", kSettle);
        enterFromMakeup();
    }
    // The make-up station's next button, as the player leaves it.
    void enterFromMakeup() {
        // An ASSERT in a helper returns from the helper only. A test that calls this later
        // therefore runs on after a failure here, with the button not pressed.
        ASSERT_EQ(game.scene(), "level4");
        goOnBy("nextBut1", "level5", kSettle);
    }
    // Looked up on each call, so a test that leaves the station and returns does not hold a clip
    // from the earlier visit.
    engine::Clip& proxy() { return clip(model::dress::kProxy); }
    engine::Clip& panel() { return clip(model::dress::kPanel); }
    // Waits for the slide to end, so the items are at their final places when a test measures or
    // presses them. The "btn" sound stays in the list.
    void open(Cat c) {
        tap(std::string(kCategories[c].button));
        ticks(kSettle);
    }
    // Presses item k of category c and carries it to p, still held. The drawer is opened first
    // when needed, and the sound of opening it forgotten.
    void carry(Cat c, int k, Point p) {
        // A drawer already on show is not opened again, so a second item from the same category is
        // taken without another slide. In that case the sound list is left alone too.
        if (panel().currentFrame() != kCategories[c].panelFrame) {
            open(c);
            effects();
        }
        press(std::string(model::dress::kPanel) + "." + model::dress::itemName(kCategories[c], k));
        // The pointer stays down after this, which lets a test look at the overlaps before it
        // calls letGo().
        move(p);
    }
    // Releases at the pointer's present place, so the drop is judged where the last move() left
    // the item.
    void letGo() { stage().pointerUp(stage().pointer()); }
    // Rest means all three at once: the resting picture, the parking x and no tie to the pointer.
    // The y position is not compared.
    bool atRest() {
        return proxy().currentFrame() == model::dress::kProxyRestFrame && proxy().x() == model::dress::kProxyRestX &&
               !stage().isAttached(proxy());
    }
    bool overlaps(const std::string& path) { return proxy().hitTestObject(clip(path)); }
    // The order is dress, cap, shoes, gloves, hand things. It differs from Cat, where HandThings
    // (3) comes before Gloves (4), so don't index the result with a Cat.
    std::vector<int> wardrobe() {
        std::vector<int> out;
        for (const char* p : {kDress, kCap, kShoe, kGloves, kHandthings}) out.push_back(clip(p).currentFrame());
        return out;
    }
    // Somewhere left of the client where a carried item overlaps none of her layers.
    static constexpr Point kAway{90, 330};
};

TEST_F(DressStationTest, EntryShowsTheWholeChildAndTheProxyAtRest) {
    engine::Clip& model = clip("bgMc.modelMc");
    EXPECT_DOUBLE_EQ(model.scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(model.scaleY(), 0.8);
    EXPECT_DOUBLE_EQ(model.x(), 350);
    EXPECT_DOUBLE_EQ(model.y(), 350);
    EXPECT_EQ(clip("bgMc.bgMc1").currentFrame(), 2);
    EXPECT_EQ(clip("bgMc.modelMc.faceMc").currentFrame(), 1);
    EXPECT_FALSE(clip("bgMc.modelMc.clothMc").visible());
    // The make-up station hides the hand things, so this entry has to turn them back on.
    for (const char* shown : {"bgMc.modelMc.handMc", kHandthings, kDress, kCap, kShoe, kGloves})
        EXPECT_TRUE(clip(shown).visible()) << shown;
    EXPECT_TRUE(atRest());
    EXPECT_EQ(panel().currentFrame(), model::dress::kClosedFrame);
    // Exactly one, not at least one: a handler registered twice would run the drop rules twice for
    // a single release.
    EXPECT_EQ(handlerCount(EventKind::Down, "mousedown4"), 1);
    EXPECT_EQ(handlerCount(EventKind::Up, "mouseup4"), 1);
    EXPECT_EQ(services.ads.shown(), 0);
}

TEST_F(DressStationTest, PanelSlidesInFromTheRightOnEntryAndOnEveryCategoryAndClose) {
    // SetUp has already waited out the first slide. The test leaves and returns with plain taps,
    // because enterFromMakeup() would wait it out again.
    tap("backBut");
    ticks(kSettle);
    tap("nextBut1");
    // Two ticks are few enough to catch the panel still to the right of its resting x.
    ticks(2);
    EXPECT_GT(panel().x(), model::dress::kPanelX);
    ticks(kSettle);
    EXPECT_DOUBLE_EQ(panel().x(), model::dress::kPanelX);
    effects();

    for (const Category& c : kCategories) {
        tap(std::string(c.button));
        EXPECT_EQ(panel().currentFrame(), c.panelFrame) << c.button;
        // No tick has passed since the tap, so the press itself must put the panel at the start of
        // the slide.
        EXPECT_DOUBLE_EQ(panel().x(), model::dress::kSlideFromX) << c.button;
        EXPECT_EQ(effects(), std::vector<std::string>{"btn"}) << c.button;
        ticks(kSettle);
        EXPECT_DOUBLE_EQ(panel().x(), model::dress::kPanelX) << c.button;
    }
    // The category already shown replays its slide and its sound.
    tap("glovesBut");
    // The loop ended on the gloves, so their drawer is the one already open when this button is
    // tapped again.
    EXPECT_DOUBLE_EQ(panel().x(), model::dress::kSlideFromX);
    EXPECT_EQ(effects(), std::vector<std::string>{"btn"});
    ticks(kSettle);
    tap("pannelMc.closeBut");
    EXPECT_EQ(panel().currentFrame(), model::dress::kClosedFrame);
    EXPECT_EQ(effects(), std::vector<std::string>{"btn"});
    ticks(kSettle);
    EXPECT_DOUBLE_EQ(panel().x(), model::dress::kPanelX);
}

TEST_F(DressStationTest, QuickPressesStillBringThePanelHomeWithOneSlide) {
    // Other tweens may be running already, so the test compares with this count and not with zero.
    size_t before = stage().tweens().runningCount();
    tap("dressBut");
    ticks(6);
    tap("capBut");
    ticks(3);
    tap("shoeBut");
    // Three presses came without a settling wait. If each added a tween of its own, the count
    // could rise by three and the slides would compete for the panel's x.
    EXPECT_EQ(stage().tweens().runningCount(), before + 1);
    ticks(kSettle);
    EXPECT_DOUBLE_EQ(panel().x(), model::dress::kPanelX);
    EXPECT_EQ(panel().currentFrame(), kCategories[Shoes].panelFrame);
}

TEST_F(DressStationTest, PressingAnItemCarriesItsPictureWithTheCursorShown) {
    for (const Category& c : kCategories) {
        // The first and last items check both ends of the category's run of proxy frames.
        for (int k : {1, 6}) {
            // The index comes from the element's address, so c must be a reference into
            // kCategories. A copy would have an address outside the array.
            carry(static_cast<Cat>(&c - kCategories.data()), k, {120, 200});
            // Each category owns a run of proxy frames: item 1 shows proxyBase itself and item 6
            // shows proxyBase + 5.
            EXPECT_EQ(proxy().currentFrame(), c.proxyBase + k - 1) << c.itemStem << k;
            EXPECT_TRUE(stage().isAttached(proxy())) << c.itemStem << k;
            EXPECT_DOUBLE_EQ(proxy().x(), 120) << c.itemStem << k;
            EXPECT_TRUE(stage().cursorVisible());
            // For item 6 the drawer is already open and carry() clears nothing, so the empty list
            // also shows that letting item 1 go here made no sound.
            EXPECT_TRUE(effects().empty()) << "taking an item is silent";
            letGo();
            EXPECT_TRUE(atRest());
        }
    }
}

TEST_F(DressStationTest, TheCarriedItemIsTheTopmostClipOfTheScene) {
    open(Dresses);
    // Item 2 is carried over item 3's cell, a place where the panel has a pressable clip of its
    // own. The proxy must still win the hit test there.
    Point overItem = pointOf("pannelMc.dressBut3");
    carry(Dresses, 2, overItem);
    EXPECT_EQ(stage().targetAt(overItem), &proxy());
    letGo();
}

TEST_F(DressStationTest, EveryItemShowsItsPictureInItsCellAndCentredUnderTheFinger) {
    for (const Category& c : kCategories) {
        Cat cat = static_cast<Cat>(&c - kCategories.data());
        // The cell is measured before carry() runs, so the drawer has to be open and settled by
        // now. carry() then finds it open.
        open(cat);
        for (int k = 1; k <= model::dress::kItems; ++k) {
            std::string what = model::dress::itemName(c, k);
            engine::Rect cell = clip(std::string(model::dress::kPanel) + "." + what).stageBounds();
            EXPECT_LE(cell.w, 96) << what << " spills out of its cell";
            EXPECT_LE(cell.h, 96) << what << " spills out of its cell";

            carry(cat, k, {150, 250});
            engine::Rect picture = proxy().stageBounds();
            EXPECT_FALSE(picture.empty()) << what;
            // The allowance grows with the picture: one 80 wide may have its centre up to 16 off
            // the finger on either side.
            EXPECT_NEAR(picture.x + picture.w / 2, 150, picture.w * 0.2) << what;
            EXPECT_NEAR(picture.y + picture.h / 2, 250, picture.h * 0.2) << what;
            letGo();
        }
    }
}

// A landed item k puts its layer on frame k, and items count from 1, so 0 is free to mean that the
// layer must not change.
struct Drop {
    Cat category;
    int item;
    const char* over;  // a layer path to drop on, or nullptr for away from the client
    const char* layer;
    int frame;  // the layer's frame afterwards; 0: unchanged
};

TEST_F(DressStationTest, ItemsLandOnlyWhereTheirRuleSays) {
    // The rows run in order on one scene with no reset between them, so a miss must keep what an
    // earlier row put on. Cap 4 lands, then cap 3 is let go away from the client, and the cap
    // layer must still show 4.
    const Drop drops[] = {
        {Dresses, 2, kDress, kDress, 2},
        {Dresses, 5, nullptr, kDress, 0},
        {Caps, 1, kHit, kCap, 1},
        {Caps, 4, kHit, kCap, 4},
        {Caps, 3, nullptr, kCap, 0},
        {Shoes, 5, kHit, kShoe, 5},
        {Shoes, 2, nullptr, kShoe, 0},
        {HandThings, 3, kHit, kHandthings, 3},
        {HandThings, 6, nullptr, kHandthings, 0},
        {Gloves, 6, kHit, kGloves, 6},
        {Gloves, 1, nullptr, kGloves, 0},
    };
    for (const Drop& d : drops) {
        const Category& c = kCategories[d.category];
        std::string what = model::dress::itemName(c, d.item);
        int before = clip(d.layer).currentFrame();
        carry(d.category, d.item, d.over ? centreOf(d.over) : kAway);
        // These are the four layers that the drop rules test. If kAway touched one of them, a
        // landing there would look like a broken rule, so the test stops at once.
        if (!d.over) {
            for (const char* layer : {kDress, kCap, kHit, kHandthings})
                ASSERT_FALSE(overlaps(layer)) << what << " away from the client still overlaps " << layer;
        }
        letGo();
        EXPECT_TRUE(atRest()) << what;
        if (d.frame) {
            EXPECT_EQ(clip(d.layer).currentFrame(), d.frame) << what;
            EXPECT_EQ(effects(), std::vector<std::string>{"btns"}) << what;
            ticks(1);
            // The frame changes at the drop, while the alpha climbs over the following ticks. One
            // tick is enough to see it below full, and the settling wait then ends at exactly 1.
            EXPECT_LT(clip(d.layer).alpha(), 1.0) << what << " fades in";
            ticks(kSettle);
            EXPECT_DOUBLE_EQ(clip(d.layer).alpha(), 1.0) << what;
        } else {
            EXPECT_EQ(clip(d.layer).currentFrame(), before) << what;
            EXPECT_TRUE(effects().empty()) << what;
        }
    }
}

TEST_F(DressStationTest, DroppingTheSameItemAgainReplaysTheFadeAndTheSound) {
    // In the second round the layer already shows frame 3, so the frame proves nothing. Only the
    // sound and the new dip in alpha show that the drop was carried out again.
    for (int round = 0; round < 2; ++round) {
        carry(Shoes, 3, centreOf(kHit));
        letGo();
        EXPECT_EQ(clip(kShoe).currentFrame(), 3);
        EXPECT_EQ(effects(), std::vector<std::string>{"btns"});
        ticks(1);
        EXPECT_LT(clip(kShoe).alpha(), 1.0);
        // Brings the alpha back to full, so a low value in the next round can only come from a new
        // fade.
        ticks(kSettle);
    }
}

// With the client's drop zone moved out of the way, only the two rules that test another
// layer can still put something on; they do so whether that layer shows an item or nothing.
TEST_F(DressStationTest, TheFirstCapAndHandThingsAlsoLandOnTheirOwnLayer) {
    clip(kHit).setX(5000);
    // The first pass starts with items on both layers, the second with both layers on frame 7. An
    // empty layer must still offer a box to drop on, which the overlap checks below confirm.
    const std::pair<int, int> shownBefore[] = {{5, 2}, {7, 7}};  // cap, hand thing; 7 is none
    for (auto [cap, thing] : shownBefore) {
        SCOPED_TRACE("cap " + std::to_string(cap) + ", hand thing " + std::to_string(thing));
        clip(kCap).gotoAndStop(cap);
        clip(kHandthings).gotoAndStop(thing);

        // The two assertions pin down the reason for the refusal: cap 2 touches the cap layer but
        // not the drop zone, and the layer keeps its earlier frame.
        carry(Caps, 2, centreOf(kCap));
        ASSERT_TRUE(overlaps(kCap));
        ASSERT_FALSE(overlaps(kHit));
        letGo();
        EXPECT_EQ(clip(kCap).currentFrame(), cap) << "a cap other than the first needs the drop zone";

        // The same spot with cap 1. The layer goes from 5 to 1 in the first pass and from 7 to 1
        // in the second, so the frame changes both times.
        carry(Caps, 1, centreOf(kCap));
        letGo();
        EXPECT_EQ(clip(kCap).currentFrame(), 1);

        carry(HandThings, 4, centreOf(kHandthings));
        ASSERT_TRUE(overlaps(kHandthings));
        letGo();
        EXPECT_EQ(clip(kHandthings).currentFrame(), 4);

        // Shoes and gloves have no such second rule: over the hand things layer, with the drop
        // zone away, they must be refused.
        for (Cat c : {Shoes, Gloves}) {
            const char* layer = c == Shoes ? kShoe : kGloves;
            int before = clip(layer).currentFrame();
            carry(c, 2, centreOf(kHandthings));
            letGo();
            EXPECT_EQ(clip(layer).currentFrame(), before);
        }
        effects();
    }
}

TEST_F(DressStationTest, PointerUpsWithNothingCarriedChangeNothing) {
    // Gives the cap layer something to lose, so a stray change would show up in the comparison.
    clip(kCap).gotoAndStop(2);
    for (const char* press : {"capBut", "resetBut", "pannelMc.closeBut"}) {
        tap(press);
        // Read after the tap and not before it, because resetBut changes the wardrobe itself.
        auto before = wardrobe();
        effects();
        for (const char* layer : {kDress, kCap, kHit, kHandthings}) {
            // The pointer is released over each layer that a drop rule tests, with no press before
            // it. A handler that looked only at the position would put something on here.
            Point p = centreOf(layer);
            stage().pointerMove(p);
            stage().pointerUp(p);
        }
        EXPECT_EQ(wardrobe(), before) << "after " << press;
        EXPECT_TRUE(effects().empty()) << "after " << press;
        EXPECT_TRUE(atRest());
        ticks(kSettle);
    }
}

TEST_F(DressStationTest, ResetTakesEverythingOffAndLeavesDressThree) {
    clip(kDress).gotoAndStop(5);
    // The frames are set directly, without drags, so no fade is running when reset is pressed.
    for (const char* layer : {kCap, kShoe, kGloves, kHandthings}) clip(layer).gotoAndStop(2);
    tap("resetBut");
    // In wardrobe() order: the dress goes back to frame 3 and the other four to 7, the frame with
    // nothing on. The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(wardrobe(), (std::vector<int>{3, 7, 7, 7, 7}));
    EXPECT_EQ(effects(), std::vector<std::string>{"btn"});
    // Checked with no tick after the press: unlike a drop, reset changes the layers without
    // starting a fade.
    for (const char* layer : {kDress, kCap, kShoe, kGloves, kHandthings})
        EXPECT_DOUBLE_EQ(clip(layer).alpha(), 1.0) << layer << " is not faded";
}

TEST_F(DressStationTest, BackAndFinishLeaveWithBothHandlersRemovedAndComeBackWithThemOnce) {
    carry(Caps, 6, centreOf(kHit));
    letGo();
    auto dressed = wardrobe();

    tap("backBut");
    EXPECT_EQ(game.scene(), "level4");
    // No tick has passed since the tap, so the handlers must go as part of leaving and not later,
    // when the new scene has settled.
    EXPECT_EQ(handlerCount(EventKind::Down, "mousedown4"), 0);
    EXPECT_EQ(handlerCount(EventKind::Up, "mouseup4"), 0);
    ticks(kSettle);
    enterFromMakeup();
    EXPECT_EQ(handlerCount(EventKind::Down, "mousedown4"), 1);
    EXPECT_EQ(handlerCount(EventKind::Up, "mouseup4"), 1);
    std::vector<int> after = wardrobe();
    EXPECT_EQ(after, dressed) << "the client comes back dressed as she left";
    EXPECT_TRUE(atRest());

    // The way out needs time to open after an entry before finishBut is pressed.
    ticks(kSettle);
    effects();
    tap("finishBut");
    EXPECT_EQ(game.scene(), "final");
    EXPECT_EQ(handlerCount(EventKind::Down, "mousedown4"), 0);
    EXPECT_EQ(handlerCount(EventKind::Up, "mouseup4"), 0);
    // The cap put on before the trip to the make-up station is still on in the final scene.
    EXPECT_EQ(clip(kCap).currentFrame(), 6);
}

// ---------------------------------------------------------------------------------------------
// The drag hint: a finger carrying an item from the open drawer to the client
// ---------------------------------------------------------------------------------------------

TEST_F(DressStationTest, TheDragHintShowsUntilTheFirstItemIsPutOnInAVisit) {
    const std::string close = std::string(model::dress::kPanel) + "." + model::dress::kClose;
    for (int visit = 1; visit <= 2; ++visit) {
        engine::Clip& hint = clip(model::dress::kDragHint);  // the scene's own, made afresh each visit
        // Shown means both visible and playing, since a hint that stands still would not show the
        // movement. The checks for its absence look at visibility alone.
        auto shows = [&] { return hint.visible() && hint.isPlaying(); };
        EXPECT_FALSE(shows()) << "visit " << visit << ": no drawer open yet";
        open(Dresses);
        EXPECT_TRUE(shows()) << "visit " << visit << ": a drawer is open";
        int before = hint.currentFrame();
        ticks(3);
        EXPECT_NE(hint.currentFrame(), before) << "the finger moves";
        // The dress drawer is already open, so this goes straight to the press and the hint must
        // vanish because of the carrying, not because a drawer changed.
        carry(Dresses, 2, kAway);
        EXPECT_FALSE(hint.visible()) << "hidden while the child carries an item";
        letGo();
        EXPECT_TRUE(shows()) << "an item let go away from the client: the hint again";
        tap(close);
        EXPECT_FALSE(hint.visible()) << "no drawer open";
        // The drawer was closed just before, so carry() opens the shoes itself.
        carry(Shoes, 1, centreOf(kHit));
        letGo();
        ASSERT_EQ(clip(kShoe).currentFrame(), 1);
        // Put on: never again in this visit, whatever the child opens or lets go.
        for (Cat c : {Caps, Dresses}) {
            // A newly opened drawer and a missed drop both brought the hint back earlier in the
            // visit. Both are repeated here to show that neither does so now.
            open(c);
            carry(c, 1, kAway);
            letGo();
            EXPECT_FALSE(hint.visible()) << "visit " << visit << " category " << c;
        }
        tap(close);
        ticks(kSettle);
        tap("backBut");
        ticks(kSettle);
        // The second pass expects the hint again although the client comes back dressed, so what
        // counts is an item put on in this visit, not what she wears.
        enterFromMakeup();
    }
}

// The finger passes over the drawer and the client: presses still reach what lies under it.
TEST_F(DressStationTest, TheDragHintIsDrawnButNeverTakesAPress) {
    open(Dresses);
    engine::Clip& hint = clip(model::dress::kDragHint);
    const std::string firstItem =
        std::string(model::dress::kPanel) + "." + model::dress::itemName(kCategories[Dresses], 1);
    Point cell = centreOf(firstItem);
    // No tick passes between the two pictures, so the hint is the only thing that can differ.
    Picture shown = picture();
    hint.setVisible(false);
    EXPECT_GT(differingPixels(shown, picture()), 400) << "the hint is in view";
    hint.setVisible(true);
    // The finger moves from frame to frame and may cover the cell in some of them only, so each
    // frame is tried.
    for (int f = 1; f <= model::dress::kDragHintFrames; ++f) {
        hint.gotoAndStop(f);
        EXPECT_EQ(stage().targetAt(cell), &clip(firstItem)) << "frame " << f;
    }
    // Stepping through the frames stopped the hint. It is set going again so that the press below
    // meets it as a player would.
    hint.play();
    press(firstItem);
    EXPECT_EQ(proxy().currentFrame(), kCategories[Dresses].proxyBase);
    move(centreOf(kDress));
    letGo();
    EXPECT_EQ(clip(kDress).currentFrame(), 1);
}

}  // namespace
