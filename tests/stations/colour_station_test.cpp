// The colour station played through the stage: pots picked by a press on them or under the
// loaded brush, the brush put back on the mats, strokes over the hair, reset, back and next.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/filters.h"
#include "engine/stage.h"
#include "model/colour_scene.h"
#include "model/hair_layout.h"
#include "model/station_widgets.h"
#include "support/game_fixture.h"

namespace {

using namespace model::colour;
using engine::ColorTransform;
using engine::EventKind;
using engine::FilterList;
using engine::Point;
using engine::Rect;
using model::hair::kSectionCount;

// The palette as the station's players know it: pot, colour number, brush frame.
struct PotCase {
    // The clip's path under the root. It also labels failures and picks the clip to press.
    const char* pot;
    // Not the number in the clip's name for the last two pots: coloropt0_mc is colour 7 and
    // coloropt01_mc is colour 8.
    int colour;
    // One more than the colour number, because frame 1 is the empty brush: colour 6 shows frame 7.
    int brushFrame;
};
// The rows follow the order in which the station tests its pots against the brush tip. When one
// press touches two pots, the later row's colour is the one that stays.
constexpr PotCase kPots[] = {
    {"coloropt1_mc", 1, 2}, {"coloropt2_mc", 2, 3}, {"coloropt3_mc", 3, 4}, {"coloropt4_mc", 4, 5},
    {"coloropt5_mc", 5, 6}, {"coloropt6_mc", 6, 7}, {"coloropt0_mc", 7, 8}, {"coloropt01_mc", 8, 9},
};

// The layer's look for a matrix colour and a tint colour, from the recipe values as tabled.
FilterList matrixLook(double brightness, double contrast, double saturation, double hue) {
    // Built with the same engine::adjustColor the engine offers, so comparing a section's filters
    // with this checks which four settings were used, not the matrix arithmetic. The list holds
    // exactly one filter, so a leftover second filter would also fail the comparison.
    return FilterList{engine::ColorMatrixFilter{engine::adjustColor(brightness, contrast, saturation, hue)}};
}
// The red multiplier is left at its default of 1. On the chestnut 160, 82, 45 this gives 160 + 207
// = 367, held at 255; 82 x 0.8 + 158 = 223.6; and 45 x 0.4 - 183, which is below zero and becomes
// 0.
ColorTransform goldTint() {
    ColorTransform ct;
    ct.greenMultiplier = 0.8;
    ct.blueMultiplier = 0.4;
    ct.redOffset = 207;
    ct.greenOffset = 158;
    ct.blueOffset = -183;
    return ct;
}
// Offsets only, all multipliers staying at 1. The chestnut's green becomes 82 + 127 = 209, against
// 223.6 under the gold tint, which is what makes this one the more orange of the two.
ColorTransform orangeTint() {
    ColorTransform ct;
    ct.redOffset = 184;
    ct.greenOffset = 127;
    ct.blueOffset = -111;
    return ct;
}

// Drives the station only through pointer events and then reads the clips and the game state. A
// pointer move sets glowval to the section under it, a press tests the brush's hot spot against
// pots and mats, and a release paints the section in glowval if the brush is loaded. Helpers that
// tap move the pointer first, so they also raise hover sounds; tests that count sounds empty the
// list with effects() beforehand.
class ColourStationTest : public testing_support::GameFixture {
protected:
    // Every test starts here with level3 just entered, an empty brush and no recorded sounds.
    // Tests that need a second entry go through another scene and come back.
    void SetUp() override {
        game.gotoScene("level1");
        game.gotoScene("level3");
        ticks(2 * engine::kTicksPerSecond);  // the entry iris uncovers the scene
        effects();                           // forget the entry's sounds
    }

    shell::GameState& state() { return game.state(); }
    engine::Clip& brush() { return clip(kBrush); }
    // A child of the brush, so it travels with it. Pots and mats are tested against this clip and
    // not against the pointer, which is why several tests measure its bounds before placing a
    // press.
    engine::Clip& hotSpot() { return clip(std::string(kBrush) + "." + kBrushHotSpot); }
    // The layer inside the section that takes the colour. The section clip around it is only used
    // for hit tests and must stay free of filters and transforms.
    engine::Clip& hair(int s) {
        return clip(std::string(model::hair::section(s).path) + "." + std::string(model::hair::kHairLayer));
    }
    // Both halves are needed: the matrix colours 1 to 6 live in the filters and the tints 7 and 8
    // in the colour transform, so checking one alone would miss the other kind.
    bool uncoloured(int s) { return hair(s).filters().empty() && hair(s).colorTransform().isIdentity(); }

    engine::Clip& section(int s) { return clip(std::string(model::hair::section(s).path)); }
    // Whether section s is the first section, in test order, under the point.
    bool firstAt(int s, Point p) {
        if (!section(s).hitTestPoint(p)) return false;
        // Sections are numbered from 1 and a lower number wins an overlap, so a point inside
        // section 5 counts for it only if sections 1 to 4 all miss it.
        for (int lower = 1; lower < s; ++lower)
            if (section(lower).hitTestPoint(p)) return false;
        return true;
    }
    // A stage point where section s is the first section under the pointer, with a margin.
    Point pointOn(int s) {
        // The search is slow, so a point is found once per section and kept for the rest of the
        // test. That holds only while the model stays where it is: a test that moves or rescales
        // it must not reuse points found earlier.
        if (auto it = points_.find(s); it != points_.end()) return it->second;
        // Scans the section's box on a 6 pixel grid, starting 4 pixels in. The bounds are a
        // rectangle round an irregular shape, so many grid points miss the section and are
        // skipped.
        Rect b = section(s).stageBounds();
        for (double y = b.y + 4; y < b.y + b.h; y += 6)
            for (double x = b.x + 4; x < b.x + b.w; x += 6) {
                bool inside = true;
                // The point and its four neighbours 4 pixels away must all belong to s, so that a
                // point on the very edge, or next to a lower-numbered section, is never chosen.
                for (Point d : {Point{0, 0}, Point{-4, 0}, Point{4, 0}, Point{0, -4}, Point{0, 4}})
                    inside = inside && firstAt(s, {x + d.x, y + d.y});
                if (inside) return points_[s] = Point{x, y};
            }
        // Marks the test as failed but does not stop it: the caller goes on with a default point,
        // so later failures in the same test may only follow from this one.
        ADD_FAILURE() << "no point shows section " << s;
        return {};
    }

    // A press and release at p, the pointer having moved there first.
    void pressAt(Point p) { tap(p); }
    // For an empty brush. Once the brush is loaded it hangs under the pointer and becomes the
    // target of the press, so tests then press by position with pressAt(pointOf(pot)).
    void pick(const char* pot) { tap(std::string(pot)); }
    // A stroke: the loaded brush released over section s.
    void paint(int s) { tap(pointOn(s)); }

    Rect bounds(const char* path) { return clip(path).stageBounds(); }

private:
    // Found points by section number. GoogleTest builds a new fixture object for each test, so
    // nothing is carried from one test to the next.
    std::map<int, Point> points_;
};

// ---------------------------------------------------------------------------------------------
// Entry
// ---------------------------------------------------------------------------------------------

TEST_F(ColourStationTest, EntryPlacesTheClientAndClearsTheMakeUp) {
    // Make-up and garments as a later station could leave them, then come in again.
    game.gotoScene("level2");
    // The values set from here on differ from the ones expected after the entry, so the checks
    // below can pass only if the entry itself writes them. Frame 4, for example, is neither the 7
    // nor the 1 expected of the face layers.
    state().bool2 = false;
    for (const char* layer : {"blushesMc", "eyeshadowMc", "lipsMc", "eyebrowMc", "eyelenseMc1", "eyelenseMc2"})
        clip(std::string("bgMc.modelMc.faceMc.") + layer).gotoAndStop(4);
    clip("bgMc.modelMc.faceMc").gotoAndStop(2);
    clip("bgMc.bgMc1").gotoAndStop(3);
    for (const char* layer : {"dressMc", "capMc", "shoeMc", "glovesMc", "handMc"})
        clip(std::string("bgMc.modelMc.") + layer).setVisible(true);
    clip("bgMc.modelMc.clothMc").setVisible(false);
    game.gotoScene("level3");

    EXPECT_TRUE(state().bool2);
    EXPECT_FALSE(game.root().isPlaying());
    engine::Clip& model = clip("bgMc.modelMc");
    EXPECT_DOUBLE_EQ(model.scaleX(), 1.15);
    EXPECT_DOUBLE_EQ(model.scaleY(), 1.15);
    EXPECT_DOUBLE_EQ(model.x(), 408.05);
    EXPECT_DOUBLE_EQ(model.y(), 444.8);
    EXPECT_EQ(clip("bgMc.modelMc.faceMc").currentFrame(), 1);
    EXPECT_EQ(clip("bgMc.bgMc1").currentFrame(), 1);
    // Two different resting frames: these three layers go to frame 7, while the brows and lenses
    // below go back to frame 1.
    for (const char* layer : {"blushesMc", "eyeshadowMc", "lipsMc"})
        EXPECT_EQ(clip(std::string("bgMc.modelMc.faceMc.") + layer).currentFrame(), 7) << layer;
    for (const char* layer : {"eyebrowMc", "eyelenseMc1", "eyelenseMc2"})
        EXPECT_EQ(clip(std::string("bgMc.modelMc.faceMc.") + layer).currentFrame(), 1) << layer;
    const std::pair<const char*, bool> shown[] = {{"clothMc", true},   {"handMc", false},  {"hitMc", true},
                                                  {"glovesMc", false}, {"dressMc", false}, {"capMc", false},
                                                  {"shoeMc", false}};
    for (auto [layer, visible] : shown)
        EXPECT_EQ(clip(std::string("bgMc.modelMc.") + layer).visible(), visible) << layer;
    EXPECT_FALSE(clip("bgMc.handthingsMc").visible());
}

TEST_F(ColourStationTest, EntrySetsUpThePaletteBrushZonesCaptionAndHandlers) {
    EXPECT_EQ(state().glowval, 0);
    EXPECT_EQ(clip(kCaption).currentFrame(), kCaptionFrame);
    for (const PotCase& p : kPots) {
        EXPECT_EQ(clip(p.pot).currentFrame(), 1) << p.pot;
        EXPECT_TRUE(clip(p.pot).clickable()) << p.pot;
    }
    EXPECT_EQ(brush().currentFrame(), 1);
    // The parked position, far to the right. Together with the hidden mats it keeps the empty
    // brush from touching a pot or a mat by accident.
    EXPECT_DOUBLE_EQ(brush().x(), 1000);
    EXPECT_FALSE(stage().isAttached(brush()));
    // The plain wronghit zone is parked too. Unlike wronghit1 to wronghit3 it stays hidden and at
    // 1500 even while the brush is loaded.
    EXPECT_DOUBLE_EQ(clip("wronghit").x(), 1500);
    for (const char* z : kZones) EXPECT_FALSE(clip(z).visible()) << z;
    // The parked brush touches nothing it could be tested against.
    for (const char* z : kZones) EXPECT_FALSE(hotSpot().hitTestObject(clip(z))) << z;
    for (const PotCase& p : kPots) EXPECT_FALSE(hotSpot().hitTestObject(clip(p.pot))) << p.pot;

    const std::pair<EventKind, const char*> handlers[] = {{EventKind::Down, "mousedown1"},
                                                          {EventKind::Up, "mouseup1"},
                                                          {EventKind::Move, "mousemove1"},
                                                          {EventKind::Over, "overFun3"}};
    // Handlers are looked up by event kind and name together, so renaming one in the station means
    // changing it here and in the test for leaving by the back button.
    for (auto [kind, name] : handlers) EXPECT_TRUE(stage().listeners().has(kind, name)) << name;
    EXPECT_TRUE(clip(kReset).listeners().has(EventKind::RollOver, "rollsound"));
    EXPECT_TRUE(clip(kNext).listeners().has(EventKind::RollOver, "rollsound"));
    EXPECT_FALSE(clip(kBack).listeners().has(EventKind::RollOver, "rollsound"));
    EXPECT_TRUE(clip(kMoreGames).listeners().has(EventKind::Click, "logod"));
}

TEST_F(ColourStationTest, TheLayoutKeepsZonesClearOfPotsHairAndToggles) {
    for (const char* z : {"wronghit1", "wronghit2", "wronghit3"}) {
        Rect zone = bounds(z);
        // A hot spot's width of space round every mat: no press can touch a mat and a pot.
        Rect grown{zone.x - 16, zone.y - 16, zone.w + 32, zone.h + 32};
        for (const PotCase& p : kPots) EXPECT_FALSE(grown.intersects(bounds(p.pot))) << z << " / " << p.pot;
        for (int s = 1; s <= kSectionCount; ++s)
            EXPECT_FALSE(grown.intersects(section(s).stageBounds())) << z << " / section " << s;
        // The corner kept for the toggles is compared with the mat itself, without the 16 pixels
        // of extra space used for pots and hair.
        EXPECT_FALSE(zone.intersects(Rect{700, 0, 90, 80})) << z;
    }
}

// ---------------------------------------------------------------------------------------------
// Hover and the section under the pointer
// ---------------------------------------------------------------------------------------------

TEST_F(ColourStationTest, HoverLightsOnePotWithOneSoundAndLeavesPotsInUseAlone) {
    // A pot's frame tells its state: 1 at rest, 2 lit by the pointer, 3 in use.
    move(pointOf("coloropt1_mc"));
    EXPECT_EQ(clip("coloropt1_mc").currentFrame(), 2);
    // Reading effects() also empties the list, so the later count sees only the sounds made since
    // this line.
    EXPECT_EQ(count(effects(), "btns"), 1);
    move(pointOf("coloropt2_mc"));
    EXPECT_EQ(clip("coloropt1_mc").currentFrame(), 1);
    EXPECT_EQ(clip("coloropt2_mc").currentFrame(), 2);
    EXPECT_EQ(count(effects(), "btns"), 1);

    pick("coloropt3_mc");
    effects();
    // The loaded brush hangs under the pointer: no pot lights up, the one in use stays in use.
    move(pointOf("coloropt4_mc"));
    EXPECT_EQ(clip("coloropt4_mc").currentFrame(), 1);
    EXPECT_EQ(clip("coloropt3_mc").currentFrame(), 3);
    EXPECT_EQ(count(effects(), "btns"), 0);
}

TEST_F(ColourStationTest, SectionUnderThePointerIsTheFirstInOrderAndShowsNoGlow) {
    for (int s = 1; s <= kSectionCount; ++s) {
        // pointOn only returns points where no lower-numbered section lies, so the expected
        // glowval is exactly s.
        move(pointOn(s));
        EXPECT_EQ(state().glowval, s);
    }
    for (int s = 1; s <= kSectionCount; ++s) EXPECT_TRUE(section(s).filters().empty()) << s;
    move({40, 560});
    EXPECT_EQ(state().glowval, 0);

    // Where two sections overlap, the lower number wins.
    bool found = false;
    // Looks for a real overlap in the layout: a point where s is the first section and some higher
    // t is hit as well. The found flag ends all four loops, so one overlap is tested.
    for (int s = 1; s < kSectionCount && !found; ++s) {
        Rect b = section(s).stageBounds();
        for (double y = b.y + 2; y < b.y + b.h && !found; y += 6)
            for (double x = b.x + 2; x < b.x + b.w && !found; x += 6) {
                Point p{x, y};
                if (!firstAt(s, p)) continue;
                for (int t = s + 1; t <= kSectionCount && !found; ++t) {
                    if (!section(t).hitTestPoint(p)) continue;
                    found = true;
                    move(p);
                    EXPECT_EQ(state().glowval, s) << "sections " << s << " and " << t;
                }
            }
    }
    // Without this the test would pass with nothing checked if the layout ever lost its overlaps.
    EXPECT_TRUE(found) << "the hair has no overlapping sections to test";
}

// ---------------------------------------------------------------------------------------------
// Picking, putting back
// ---------------------------------------------------------------------------------------------

TEST_F(ColourStationTest, EachPotLoadsItsColourSilently) {
    for (const PotCase& p : kPots) {
        SCOPED_TRACE(p.pot);
        Point at = pointOf(p.pot);
        move(at);
        effects();  // the hover's sound
        // Sent straight to the stage, since the pointer is already on the pot and its hover sound
        // has been cleared. Any "btns" counted below would come from the pick itself.
        stage().pointerDown(at);
        stage().pointerUp(at);
        EXPECT_EQ(state().colorvalue, p.colour);
        EXPECT_EQ(brush().currentFrame(), p.brushFrame);
        EXPECT_EQ(clip(p.pot).currentFrame(), 3);
        EXPECT_TRUE(stage().isAttached(brush()));
        EXPECT_FALSE(stage().cursorVisible());
        EXPECT_FALSE(clip("wronghit").visible());
        EXPECT_DOUBLE_EQ(clip("wronghit").x(), 1500);
        // The three mats appear only while there is a brush to put back. They are hidden again by
        // a put-back or a reset.
        for (const char* z : {"wronghit1", "wronghit2", "wronghit3"}) EXPECT_TRUE(clip(z).visible()) << z;
        EXPECT_EQ(count(effects(), "btns"), 0);
        // Back on the shelf for the next pot.
        pressAt(pointOf("wronghit1"));
        effects();
    }
}

TEST_F(ColourStationTest, TheLoadedBrushPicksThePotUnderItsTip) {
    pick("coloropt2_mc");
    pressAt(pointOf("coloropt5_mc"));  // the brush is the press's target
    EXPECT_EQ(state().colorvalue, 5);
    EXPECT_EQ(brush().currentFrame(), 6);
    // Picking a second colour does not release the first pot: both stay at frame 3 until the brush
    // is put back, which returns the whole palette to frame 1.
    EXPECT_EQ(clip("coloropt2_mc").currentFrame(), 3);
    EXPECT_EQ(clip("coloropt5_mc").currentFrame(), 3);

    pressAt(pointOf("wronghit3"));
    for (const PotCase& p : kPots) EXPECT_EQ(clip(p.pot).currentFrame(), 1) << p.pot;
}

TEST_F(ColourStationTest, OnePressBetweenTwoPotsPicksBothAndTheLaterColourStays) {
    // The brush is loaded first so that its tip follows the pointer and can reach both pots from
    // the gap between them.
    pick("coloropt6_mc");
    Rect left = bounds("coloropt1_mc"), right = bounds("coloropt2_mc");
    Rect tip = hotSpot().stageBounds();
    // The space between the facing edges of the two pots. The tip must be wider than this, or no
    // single press could touch both, so the layout is checked before the press.
    double gap = right.x - (left.x + left.w);
    ASSERT_LT(gap, tip.w) << "the tip cannot touch two pots at once";
    pressAt({left.x + left.w + gap / 2, left.y + left.h / 2});
    EXPECT_EQ(clip("coloropt1_mc").currentFrame(), 3);
    EXPECT_EQ(clip("coloropt2_mc").currentFrame(), 3);
    EXPECT_EQ(state().colorvalue, 2);  // coloropt2_mc is tested after coloropt1_mc
    EXPECT_EQ(brush().currentFrame(), 3);
}

// The expected outcome when one press touches this pot and a mat together.
struct PutBackCase {
    const char* pot;
    bool keepsBrush;
};
// GoogleTest finds this by argument lookup, so it must stay in the same namespace as PutBackCase.
// It makes failures show readable text.
void PrintTo(const PutBackCase& c, std::ostream* os) {
    *os << c.pot << (c.keepsBrush ? " keeps the brush" : " puts it back");
}

// A mat moved beside a pot, so one press touches both.
class ColourPutBackAfterPick : public ColourStationTest, public ::testing::WithParamInterface<PutBackCase> {};

// The press first runs through the pots and then decides on the mat. Only a pick from coloropt6_mc
// suppresses the put-back; with coloropt5_mc the colour is picked and the brush still goes back in
// the same press.
TEST_P(ColourPutBackAfterPick, OnlyTheLastPotsPickSkipsThePutBack) {
    auto [pot, keepsBrush] = GetParam();
    pick("coloropt1_mc");
    Rect p = bounds(pot);
    engine::Clip& mat = clip("wronghit2");
    // The mat starts 2 pixels right of the pot and the press lands 4 pixels inside the pot's right
    // edge, so the tip has to reach across 6 pixels. The two assertions below confirm that it
    // touches both.
    mat.setX(p.x + p.w + 2);
    mat.setY(p.y);
    Point press{p.x + p.w - 4, p.y + p.h / 2};
    move(press);
    ASSERT_TRUE(hotSpot().hitTestObject(clip(pot)));
    ASSERT_TRUE(hotSpot().hitTestObject(mat));
    stage().pointerDown(press);
    stage().pointerUp(press);
    // The comparison goes through std::string because pot is a C string, and comparing pointers
    // would not compare the text. Colour 6 then expects brush frame 7, while colour 5 expects
    // frame 1 since the brush was emptied.
    int colour = pot == std::string("coloropt6_mc") ? 6 : 5;
    EXPECT_EQ(state().colorvalue, colour);  // a put-back keeps the number
    EXPECT_EQ(brush().currentFrame(), keepsBrush ? colour + 1 : 1);
    EXPECT_EQ(stage().isAttached(brush()), keepsBrush);
}

// The pot's name becomes part of the test's name, so it must be unique in the list and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pots, ColourPutBackAfterPick,
                         ::testing::Values(PutBackCase{"coloropt6_mc", true}, PutBackCase{"coloropt5_mc", false}),
                         [](const ::testing::TestParamInfo<PutBackCase>& test) { return std::string(test.param.pot); });

TEST_F(ColourStationTest, PuttingTheBrushBackParksItAndResetsThePalette) {
    pick("coloropt4_mc");
    Point onHair = pointOn(3);
    // The move sets glowval to 3 and carries the brush along, so the tip has to be measured after
    // it.
    move(onHair);
    ASSERT_EQ(state().glowval, 3);
    // A mat slid under the tip, so the press itself needs no move off the hair.
    Rect tip = hotSpot().stageBounds();
    clip("wronghit2").setX(tip.x);
    clip("wronghit2").setY(tip.y);
    effects();
    // Only the press is sent: the put-back is complete before any release. The pointer is still
    // over section 3, so glowval reads 0 because the put-back cleared it, not because the pointer
    // left.
    stage().pointerDown(onHair);
    EXPECT_EQ(count(effects(), "btns"), 1);
    EXPECT_TRUE(stage().cursorVisible());
    EXPECT_EQ(state().glowval, 0);
    // The colour number survives a put-back; what stops painting is the brush at frame 1.
    EXPECT_EQ(state().colorvalue, 4);
    for (const char* z : kZones) EXPECT_FALSE(clip(z).visible()) << z;
    for (const PotCase& p : kPots) EXPECT_EQ(clip(p.pot).currentFrame(), 1) << p.pot;
    EXPECT_EQ(brush().currentFrame(), 1);
    EXPECT_DOUBLE_EQ(brush().x(), 1000);
    EXPECT_FALSE(stage().isAttached(brush()));

    // An empty brush then colours nothing, whatever colorvalue holds.
    paint(3);
    EXPECT_TRUE(uncoloured(3));
    EXPECT_EQ(count(effects(), "btns"), 0);
}

TEST_F(ColourStationTest, PressesWithAnEmptyBrushOffThePotsAndControlsChangeNothing) {
    // {730, 260} lies on a mat, which stays hidden and without effect while the brush is empty.
    // The last point is on the hair, where an empty brush must not paint.
    const Point places[] = {{400, 300}, {40, 40}, {40, 470}, {730, 260}, pointOn(5)};
    for (Point p : places) {
        pressAt(p);
        EXPECT_EQ(brush().currentFrame(), 1);
        EXPECT_FALSE(stage().isAttached(brush()));
        EXPECT_EQ(state().colorvalue, 0);
        EXPECT_EQ(game.scene(), "level3");
        // Only frame 3 is ruled out, so a pot that is merely lit would not fail the test.
        for (const PotCase& pot : kPots) EXPECT_NE(clip(pot.pot).currentFrame(), 3);
    }
    for (int s = 1; s <= kSectionCount; ++s) EXPECT_TRUE(uncoloured(s)) << s;
    EXPECT_EQ(count(effects(), "btns"), 0);
}

TEST_F(ColourStationTest, ControlsWaitUntilTheBrushIsPutBack) {
    pick("coloropt3_mc");
    // One section is coloured first, so a reset that went through would show as section 4 losing
    // its colour.
    paint(4);
    for (const char* control : {kReset, kBack, kNext}) {
        SCOPED_TRACE(control);
        Rect b = bounds(control);
        pressAt({b.x + b.w / 2, b.y + b.h / 2});
        EXPECT_EQ(game.scene(), "level3");
        EXPECT_EQ(state().colorvalue, 3);
        EXPECT_EQ(brush().currentFrame(), 4);
        EXPECT_TRUE(stage().isAttached(brush()));
        EXPECT_FALSE(uncoloured(4));
    }
}

// A child cannot read why the controls wait: each press on one makes the water jar, where the
// brush goes back, pulse under an arrow pointing at it, and then look as before.
TEST_F(ColourStationTest, AControlPressedWithTheBrushLoadedShowsTheWaterJar) {
    const char* jar = kZones[size_t(kWaterJar)];
    engine::Clip& arrow = clip(model::widgets::kRefusalArrowPath);
    for (const char* control : {kReset, kBack, kNext}) {
        SCOPED_TRACE(control);
        pick("coloropt3_mc");
        Rect j = bounds(jar);
        // Taken before the control is pressed, as the reference for counting changed pixels while
        // the jar is lit.
        Picture before = picture();
        EXPECT_EQ(arrow.currentFrame(), 1);
        Rect b = bounds(control);
        pressAt({b.x + b.w / 2, b.y + b.h / 2});
        EXPECT_EQ(arrow.currentFrame(), model::widgets::kRefusalArrowShown);
        // The arrow must stand left of the jar and at a height between its top and bottom edge.
        EXPECT_LT(arrow.x(), j.x);  // from the left, its tip at the jar's side
        EXPECT_GT(arrow.y(), j.y);
        EXPECT_LT(arrow.y(), j.y + j.h);
        ticks(engine::kTicksPerSecond / 3);  // the first beat at its top
        Picture lit = picture();
        // Counts differing pixels inside the jar's box, leaving out a 4 pixel border. The large
        // threshold asks for a visible change over an area, not a few stray pixels.
        int changed = 0;
        for (double y = j.y + 4; y < j.y + j.h - 4; ++y)
            for (double x = j.x + 4; x < j.x + j.w - 4; ++x) changed += pixelAt(before, {x, y}) != pixelAt(lit, {x, y});
        EXPECT_GT(changed, 1000);
        ticks(2 * engine::kTicksPerSecond);
        EXPECT_EQ(arrow.currentFrame(), 1);
        // The pulse must leave nothing behind on the jar, neither a filter nor a transform.
        EXPECT_TRUE(clip(jar).filters().empty());
        EXPECT_TRUE(clip(jar).colorTransform().isIdentity());
        tap(centreOf(jar));  // the brush goes back
        // An assertion and not an expectation, because the next round's pick needs an empty brush.
        ASSERT_EQ(brush().currentFrame(), kBrushEmpty);
    }
}

// ---------------------------------------------------------------------------------------------
// Strokes on the hair
// ---------------------------------------------------------------------------------------------

TEST_F(ColourStationTest, AStrokeColoursOnlyTheSectionUnderThePointer) {
    pick("coloropt3_mc");
    effects();
    paint(4);
    EXPECT_EQ(count(effects(), "btns"), 1);
    EXPECT_EQ(hair(4).filters(), matrixLook(0, 0, 60, 20));
    EXPECT_TRUE(hair(4).colorTransform().isIdentity());
    for (int s = 1; s <= kSectionCount; ++s) {
        if (s != 4) {
            EXPECT_TRUE(uncoloured(s)) << s;
        }
        // The colour belongs on the hair layer alone. On the section clip it would also tint the
        // other layers drawn inside it, so those and the section itself are checked for all
        // sections, including the painted one.
        EXPECT_TRUE(section(s).filters().empty() && section(s).colorTransform().isIdentity()) << s;
        for (auto layer : {model::hair::kStyleLayer, model::hair::kPutUpLayer}) {
            engine::Clip& other = clip(std::string(model::hair::section(s).path) + "." + std::string(layer));
            EXPECT_TRUE(other.filters().empty() && other.colorTransform().isIdentity()) << s << " " << layer;
        }
    }
    // The brush stays loaded and attached, and the same stroke again recolours with a sound.
    EXPECT_TRUE(stage().isAttached(brush()));
    EXPECT_EQ(state().glowval, 4);
    paint(4);
    EXPECT_EQ(count(effects(), "btns"), 1);
    EXPECT_EQ(hair(4).filters(), matrixLook(0, 0, 60, 20));
}

// Goes from a matrix colour to a tint and back. As the two kinds use different properties, a
// stroke must clear the one it does not use, or the hair would show both at once.
TEST_F(ColourStationTest, ANewColourReplacesTheOldOneCompletely) {
    pick("coloropt3_mc");
    paint(4);
    pressAt(pointOf("coloropt0_mc"));
    paint(4);
    EXPECT_TRUE(hair(4).filters().empty());
    EXPECT_EQ(hair(4).colorTransform(), goldTint());
    pressAt(pointOf("coloropt3_mc"));
    paint(4);
    EXPECT_EQ(hair(4).filters(), matrixLook(0, 0, 60, 20));
    EXPECT_TRUE(hair(4).colorTransform().isIdentity());
}

TEST_F(ColourStationTest, EverySectionTakesEveryColourAsTabled) {
    struct Look {
        int colour;
        FilterList filters;
        ColorTransform transform;
    };
    // Each row fills one property and leaves the other empty. The colours are painted in this
    // order over the same sections, so row 7 also proves that the matrix of row 6 was removed, not
    // just that the tint was added.
    const Look looks[] = {
        {1, matrixLook(0, -5, 15, -50), {}},
        {2, matrixLook(0, -10, -20, -180), {}},
        {3, matrixLook(0, 0, 60, 20), {}},
        {4, matrixLook(0, 0, 45, 40), {}},
        {5, matrixLook(0, 0, -30, 140), {}},
        {6, matrixLook(-20, -10, -100, 0), {}},
        {7, {}, goldTint()},
        {8, {}, orangeTint()},
    };
    for (const Look& look : looks) {
        // Dereferenced without a check, which holds as long as each colour in looks has a row in
        // kPots.
        const PotCase& pot = *std::find_if(std::begin(kPots), std::end(kPots),
                                           [&](const PotCase& p) { return p.colour == look.colour; });
        // Pressed by position because the brush is empty only for the first colour and loaded for
        // the rest.
        pressAt(pointOf(pot.pot));
        for (int s = 1; s <= kSectionCount; ++s) {
            paint(s);
            EXPECT_EQ(hair(s).filters(), look.filters) << "colour " << look.colour << ", section " << s;
            EXPECT_EQ(hair(s).colorTransform(), look.transform) << "colour " << look.colour << ", section " << s;
        }
    }
}

TEST_F(ColourStationTest, ASectionKeepsItsTintWhenAnotherTintIsPrepared) {
    pick("coloropt0_mc");
    paint(1);
    pressAt(pointOf("coloropt01_mc"));
    paint(2);
    // Checked after the second tint has been painted. If the sections shared one transform object,
    // section 1 would have turned orange by now.
    EXPECT_EQ(hair(1).colorTransform(), goldTint());
    EXPECT_EQ(hair(2).colorTransform(), orangeTint());
    EXPECT_TRUE(hair(1).filters().empty());
    EXPECT_TRUE(hair(2).filters().empty());
}

TEST_F(ColourStationTest, AReleaseOffTheHairColoursNothingAndIsSilent) {
    pick("coloropt2_mc");
    effects();
    pressAt({730, 260});  // a mat: the brush goes back
    effects();
    pick("coloropt2_mc");
    effects();
    // Loaded this time, and below the hair: the release finds glowval at 0, so there is no section
    // to paint and no sound.
    pressAt({400, 590});
    EXPECT_EQ(state().glowval, 0);
    for (int s = 1; s <= kSectionCount; ++s) EXPECT_TRUE(uncoloured(s)) << s;
    EXPECT_EQ(count(effects(), "btns"), 0);
}

// ---------------------------------------------------------------------------------------------
// Reset, back and next
// ---------------------------------------------------------------------------------------------

TEST_F(ColourStationTest, ResetClearsAllColourAndParksTheBrush) {
    pick("coloropt5_mc");
    // One matrix colour here and one tint below, so the reset has both filters and transforms to
    // clear.
    paint(2);
    pressAt(pointOf("coloropt01_mc"));
    paint(10);
    // The brush must go back first, since a control pressed with a loaded brush is refused.
    pressAt(pointOf("wronghit1"));
    Point reset = pointOf(kReset);
    move(reset);
    effects();  // the roll-over's sound
    stage().pointerDown(reset);
    stage().pointerUp(reset);
    EXPECT_EQ(count(effects(), "btns"), 1);
    EXPECT_TRUE(stage().cursorVisible());
    // A reset forgets the colour number as well, unlike a put-back, which keeps it.
    EXPECT_EQ(state().colorvalue, 0);
    EXPECT_EQ(state().glowval, 0);
    EXPECT_EQ(brush().currentFrame(), 1);
    EXPECT_DOUBLE_EQ(brush().x(), 1000);
    for (const char* z : kZones) EXPECT_FALSE(clip(z).visible()) << z;
    for (int s = 1; s <= kSectionCount; ++s) EXPECT_TRUE(uncoloured(s)) << s;
    EXPECT_EQ(game.scene(), "level3");

    // A second reset with nothing left to clear must still give its one sound and leave the hair
    // plain.
    stage().pointerDown(reset);
    stage().pointerUp(reset);
    EXPECT_EQ(count(effects(), "btns"), 1);
    for (int s = 1; s <= kSectionCount; ++s) EXPECT_TRUE(uncoloured(s)) << s;
}

TEST_F(ColourStationTest, BackClearsTheColourAndLeavesForTheStyleStation) {
    pick("coloropt1_mc");
    paint(6);
    pressAt(pointOf("wronghit1"));
    tap(std::string(kBack));
    EXPECT_EQ(game.scene(), "level2");
    for (int s = 1; s <= kSectionCount; ++s) EXPECT_TRUE(uncoloured(s)) << s;
    // Leaving backwards wipes the hair and the number, while leaving forwards keeps both.
    EXPECT_EQ(state().colorvalue, 0);
    const std::pair<EventKind, const char*> handlers[] = {{EventKind::Down, "mousedown1"},
                                                          {EventKind::Up, "mouseup1"},
                                                          {EventKind::Move, "mousemove1"},
                                                          {EventKind::Over, "overFun3"}};
    // The stage outlives the scene, so the station has to take its own handlers off it. Otherwise
    // they would go on answering presses in the style station.
    for (auto [kind, name] : handlers) EXPECT_FALSE(stage().listeners().has(kind, name)) << name;
    // The model stays where the colour station put it: the style entry does not set x.
    EXPECT_DOUBLE_EQ(clip("bgMc.modelMc").x(), 408.05);
}

TEST_F(ColourStationTest, ColourGoesForwardToTheMakeUpAndComesBackUnchanged) {
    pick("coloropt4_mc");
    paint(3);
    pressAt(pointOf("coloropt0_mc"));
    paint(8);
    pressAt(pointOf("wronghit3"));
    Point next = pointOf(kNext);
    move(next);
    effects();  // the roll-over's sound
    // The scene changes on the press alone. The release is sent later and reaches the make-up
    // station, so it must not paint or pick anything here.
    stage().pointerDown(next);
    EXPECT_EQ(game.scene(), "level4");
    EXPECT_EQ(count(effects(), "btns"), 1);
    EXPECT_TRUE(stage().cursorVisible());
    EXPECT_EQ(state().glowval, 0);
    EXPECT_FALSE(stage().listeners().has(EventKind::Down, "mousedown1"));
    EXPECT_EQ(hair(3).filters(), matrixLook(0, 0, 45, 40));
    EXPECT_EQ(hair(8).colorTransform(), goldTint());

    stage().pointerUp(next);
    ticks(3 * engine::kTicksPerSecond);  // the make-up station's entry plays out
    tap("backBut");                      // and its way back
    // Stops the test if the way back failed, since the remaining lines only make sense in the
    // colour station.
    ASSERT_EQ(game.scene(), "level3");
    EXPECT_EQ(hair(3).filters(), matrixLook(0, 0, 45, 40));
    EXPECT_EQ(hair(8).colorTransform(), goldTint());
    EXPECT_EQ(brush().currentFrame(), 1);
    EXPECT_FALSE(stage().isAttached(brush()));
    for (const PotCase& p : kPots) EXPECT_EQ(clip(p.pot).currentFrame(), 1) << p.pot;
    // Gold was the last pick, so 7 is still stored on return. The stroke on section 5 then shows
    // that the empty brush, not the number, decides whether anything is painted.
    EXPECT_EQ(state().colorvalue, 7);  // remembered, but the empty brush paints nothing
    paint(5);
    EXPECT_TRUE(uncoloured(5));
}

}  // namespace
