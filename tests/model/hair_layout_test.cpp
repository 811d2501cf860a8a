// The frame layout of the hair sections and the library symbols built on it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/symbol.h"
#include "model/hair_layout.h"
#include "model/library.h"

namespace {

using namespace model::hair;

// One cell of a section's layout, where `n` is the number of steps in a track. The tracks lie in
// the order 0, 1, 3, 2, each as a block of `n` hair frames. The style layer gives every hair frame
// h two frames, the transition at 2h - 1 and the rest at 2h. With n 5, track 3 step 5 sits in the
// third block: h = 2 * 5 + 5 = 15, so its transition is frame 29 and its rest frame 30.
struct FrameCase {
    int n, track, step;
    int hair, transition, rest;
};

// Rows of the station's frame tables, sections 2-10 (n 5) and section 1 (n 3).
const FrameCase kFrameCases[] = {
    {5, 0, 1, 1, 1, 2},    {5, 0, 5, 5, 9, 10},   {5, 1, 1, 6, 11, 12},  {5, 1, 3, 8, 15, 16},  {5, 3, 1, 11, 21, 22},
    {5, 3, 5, 15, 29, 30}, {5, 2, 1, 16, 31, 32}, {5, 2, 5, 20, 39, 40}, {3, 0, 1, 1, 1, 2},    {3, 0, 3, 3, 5, 6},
    {3, 1, 2, 5, 9, 10},   {3, 3, 1, 7, 13, 14},  {3, 3, 3, 9, 17, 18},  {3, 2, 1, 10, 19, 20}, {3, 2, 3, 12, 23, 24},
};

TEST(HairLayout, FramesOfEachTrackAndStep) {
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " track " + std::to_string(c.track) + " step " +
                     std::to_string(c.step));
        EXPECT_EQ(frameOf(c.track, c.step, c.n), c.hair);
        EXPECT_EQ(transitionFrameOf(c.track, c.step, c.n), c.transition);
        EXPECT_EQ(restFrameOf(c.track, c.step, c.n), c.rest);
        EXPECT_EQ(cellOfHairFrame(c.hair, c.n), (Cell{c.track, c.step}));
        // Transition and rest frames both lead back to the same cell, so the step can be read from
        // the style layer whether or not its clip has finished.
        EXPECT_EQ(cellOfStyleFrame(c.transition, c.n), (Cell{c.track, c.step}));
        EXPECT_EQ(cellOfStyleFrame(c.rest, c.n), (Cell{c.track, c.step}));
    }
}

// Each special frame comes right after the last cell: 4n + 1 on the hair layer, 8n + 1 on the
// style layer and 6n + 1 on the put-up layer. For n 3 that is 13, 25 and 19. It is also the
// layer's frame count, and it maps to no cell.
TEST(HairLayout, SpecialFramesCloseEachLayer) {
    struct Special {
        int n, putUp, idle, none;
    } cases[] = {{5, 21, 41, 31}, {3, 13, 25, 19}};
    for (const Special& c : cases) {
        EXPECT_EQ(putUpFrame(c.n), c.putUp);
        EXPECT_EQ(idleFrame(c.n), c.idle);
        EXPECT_EQ(noneFrame(c.n), c.none);
        EXPECT_EQ(hairFrameCount(c.n), c.putUp);
        EXPECT_EQ(styleFrameCount(c.n), c.idle);
        EXPECT_EQ(putUpFrameCount(c.n), c.none);
        EXPECT_FALSE(cellOfHairFrame(c.putUp, c.n));
        EXPECT_FALSE(cellOfStyleFrame(c.idle, c.n));
        EXPECT_FALSE(cellOfPutUpFrame(c.none, c.n));
        // The put-up layer holds tracks 0, 1 and 3 only.
        EXPECT_EQ(cellOfPutUpFrame(c.none - 1, c.n)->track, 3);
    }
}

TEST(HairLayout, EveryHairFrameMapsBackToItself) {
    for (int n : {3, 5})
        for (int f = 1; f <= 4 * n; ++f) {
            auto c = cellOfHairFrame(f, n);
            // Stops the test before an empty result is dereferenced below.
            ASSERT_TRUE(c);
            EXPECT_EQ(frameOf(c->track, c->step, n), f);
        }
}

TEST(HairLayout, SectionTableNamesTenSectionsAndTheirHotSpots) {
    std::set<std::string> spots;
    for (int s = 1; s <= kSectionCount; ++s) {
        EXPECT_EQ(section(s).index, s);
        EXPECT_EQ(section(s).steps, s == 1 ? 3 : 5);
        // Collected in a set so that two sections sharing a hot spot would leave fewer than ten
        // names.
        spots.insert(std::string(section(s).hotSpot));
    }
    EXPECT_EQ(spots.size(), 10u);
    EXPECT_EQ(section(1).hotSpot, "hh_mc");
    // The number in a hot spot's name is not the section's index: section 5 has 4 and section 10
    // has 0.
    EXPECT_EQ(section(5).hotSpot, "hh4_mc");
    EXPECT_EQ(section(10).hotSpot, "hh0_mc");
    EXPECT_EQ(section(10).path, "bgMc.modelMc.backhair_mc");
}

TEST(HairLayout, TransitionTimingsOfTheTables) {
    EXPECT_EQ(styleTiming(1, 0).end(), 24);
    EXPECT_EQ(styleTiming(1, 3).fadeOut, 14);
    EXPECT_EQ(styleTiming(1, 2).end(), 25);
    for (int s = 2; s <= 10; ++s) {
        EXPECT_EQ(styleTiming(s, 0).end(), 22);
        EXPECT_EQ(styleTiming(s, 3).end(), 22);
        StyleTiming curl = styleTiming(s, 1);
        // Sections 2 to 10 fall into two families, told apart by track 1: fade-out at 16 with
        // fade-in at 22, or 11 with 21. Tracks 0 and 3 end at 22 in both, so they cannot tell
        // which family a section belongs to.
        EXPECT_TRUE((curl.fadeOut == 16 && curl.fadeIn == 22) || (curl.fadeOut == 11 && curl.fadeIn == 21));
        // The put-up clip of a section keeps to the same timing family as its restyles.
        bool first = curl.fadeOut == 16;
        EXPECT_EQ(putUpEnd(s, 1), first ? 23 : 25);
        EXPECT_EQ(putUpEnd(s, 0), first ? 22 : 25);
    }
    EXPECT_EQ(putUpEnd(1, 3), 20);
}

// Each test gets its own library, filled by `defineHair` alone, so the hair symbols must not rely
// on others being defined first.
class HairLibrary : public ::testing::Test {
protected:
    void SetUp() override { defineHair(lib); }
    engine::Library lib;
};

TEST_F(HairLibrary, LayersHaveTheirFrameCounts) {
    for (const Section& s : kSections) {
        EXPECT_EQ(lib.get(hairLayerSymbol(s.index)).frameCount(), hairFrameCount(s.steps));
        EXPECT_EQ(lib.get(styleLayerSymbol(s.index)).frameCount(), styleFrameCount(s.steps));
        EXPECT_EQ(lib.get(putUpLayerSymbol(s.index)).frameCount(), putUpFrameCount(s.steps));
        // The hair layer is blank on its put-up frame, since the put-up layer has art of its own
        // to show there.
        EXPECT_TRUE(lib.get(hairLayerSymbol(s.index)).artOn(putUpFrame(s.steps)).empty());
        EXPECT_FALSE(lib.get(hairLayerSymbol(s.index)).artOn(1).empty());
    }
    EXPECT_TRUE(lib.checkReferences().empty());
}

// Which slot names stand on a frame of a symbol.
std::set<std::string> slotsOn(const engine::Symbol& sym, int frame) {
    std::set<std::string> out;
    // A `lastFrame` of 0 means the slot has no end. A slot from 3 to 0 stands on frame 3 and all
    // later ones, one from 3 to 5 is gone on frame 6.
    for (const auto& slot : sym.slots())
        if (slot.firstFrame <= frame && (slot.lastFrame == 0 || slot.lastFrame >= frame)) out.insert(slot.instance);
    return out;
}

TEST_F(HairLibrary, TransitionFramesCarryAClipAndRestFramesTheBow) {
    for (const Section& s : kSections) {
        const engine::Symbol& style = lib.get(styleLayerSymbol(s.index));
        const engine::Symbol& up = lib.get(putUpLayerSymbol(s.index));
        // Four tracks of two frames a step make 8n frames. The odd ones hold exactly one child,
        // the transition clip, and the even rest frames hold none.
        for (int f = 1; f <= 8 * s.steps; ++f) EXPECT_EQ(slotsOn(style, f).size(), f % 2 ? 1u : 0u) << f;
        EXPECT_TRUE(slotsOn(style, idleFrame(s.steps)).empty());
        // Three tracks make 6n frames here. The even rest frames carry art and a single child
        // named after the section's hot spot, so code looking for that name finds it only once the
        // hair is up.
        for (int f = 2; f <= 6 * s.steps; f += 2) {
            EXPECT_EQ(slotsOn(up, f), std::set<std::string>{std::string(s.hotSpot)});
            EXPECT_FALSE(up.artOn(f).empty());
        }
        EXPECT_TRUE(slotsOn(up, noneFrame(s.steps)).empty());
        // A transition clip must be exactly as long as its timing says, or code that waits for the
        // end frame would wait too long or cut it short.
        for (int track : kBlockTracks)
            EXPECT_EQ(lib.get(styleTransitionSymbol(s.index, track)).frameCount(), styleTiming(s.index, track).end());
        for (int track : kPutUpTracks)
            EXPECT_EQ(lib.get(putUpTransitionSymbol(s.index, track)).frameCount(), putUpEnd(s.index, track));
    }
}

TEST_F(HairLibrary, LowerSectionsLieOnTop) {
    const auto& slots = lib.get(model::kStyleHair).slots();
    ASSERT_EQ(slots.size(), 9u);
    // Slots are listed from bottom to top, so the first is `h9_mc` and the last, drawn over the
    // rest, is `h1_mc`. The tenth section is not among them, as the back hair is a symbol of its
    // own.
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].instance, "h" + std::to_string(9 - i) + "_mc");
    EXPECT_TRUE(lib.find(model::kBackHair));
}

}  // namespace
