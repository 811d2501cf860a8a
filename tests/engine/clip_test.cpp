/*
 * Pins down how a clip's playhead, children, geometry and change tracking behave, using small
 * timelines defined in lib_ and instantiated on stage_. Frame scripts append to log_, so a test
 * can compare both which scripts ran and in what order. The child lifecycle tests share a parent
 * whose one child comes and goes with the frames, and the geometry tests share a pair of squares
 * with known stage positions. Tests step the playheads themselves, so nothing depends on a running
 * clock.
 */
#include "engine/clip.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using engine::Clip;
using enginetest::World;

class ClipTest : public World {
protected:
    std::vector<std::string> log_;
    // A script that writes `what` to the log.
    engine::FrameScript note(std::string what) {
        return [this, what](Clip&) { log_.push_back(what); };
    }
};

TEST_F(ClipTest, FrameScriptsRunInsideTheGoToAndOnlyOnArrival) {
    lib_.define("Tl", 4).stopAt(1).script(3, note("three")).script(3, note("three again"));
    auto c = stage_->instantiate("Tl");
    c->gotoAndStop(3);
    EXPECT_EQ(log_, (std::vector<std::string>{"three", "three again"}));  // seen before the call returns
    c->gotoAndStop(3);
    c->gotoAndPlay(3);  // the frame already shown: only the play state changes
    EXPECT_EQ(log_.size(), 2u);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(c->currentFrame(), 3);
}

TEST_F(ClipTest, FrameNumbersOutsideTheTimelineAreClamped) {
    lib_.define("Tl", 5).stopAt(1);
    struct Case {
        int asked, shown;
    } cases[] = {{0, 1}, {-7, 1}, {3, 3}, {5, 5}, {99, 5}};
    for (const Case& k : cases) {
        // A new clip for each case starts on frame 1, so no case inherits the frame the previous
        // one reached; gotoAndPlay must then clamp the same way.
        auto c = stage_->instantiate("Tl");
        c->gotoAndStop(k.asked);
        EXPECT_EQ(c->currentFrame(), k.shown) << "asked " << k.asked;
        c->gotoAndPlay(k.asked);
        EXPECT_EQ(c->currentFrame(), k.shown) << "asked " << k.asked;
    }
}

TEST_F(ClipTest, LabelsFindFramesAndUnknownLabelsDoNothing) {
    lib_.define("Tl", 4).stopAt(1).label(1, "start").label(3, "middle");
    auto c = stage_->instantiate("Tl");
    c->gotoAndStop("middle");
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_EQ(c->currentLabel(), "middle");
    c->gotoAndStop("nowhere");
    EXPECT_EQ(c->currentFrame(), 3);
    c->gotoAndStop(2);
    EXPECT_EQ(c->currentLabel(), "start");  // the nearest label before the frame shown
}

// The jump to frame 4 runs that frame's script before gotoAndStop returns inside the second
// script. Back in frame 2's list the playhead has moved on, so the third script is dropped.
TEST_F(ClipTest, AScriptThatMovesThePlayheadCancelsTheRestOfItsFrame) {
    lib_.define("Tl", 4)
        .stopAt(1)
        .script(2, note("two-a"))
        .script(2, [](Clip& self) { self.gotoAndStop(4); })
        .script(2, note("two-c"))
        .script(4, note("four"));
    auto c = stage_->instantiate("Tl");
    c->gotoAndStop(2);
    EXPECT_EQ(c->currentFrame(), 4);
    EXPECT_EQ(log_, (std::vector<std::string>{"two-a", "four"}));
}

// There is no stopAt here, so the clip would play; nextFrame must stop it. Three calls ask to go
// from frame 1 past frame 3, and the last is no arrival, which is why the script logs once.
TEST_F(ClipTest, NextFrameStopsAndDoesNothingOnTheLastFrame) {
    lib_.define("Tl", 3).script(3, note("three"));
    auto c = stage_->instantiate("Tl");
    c->nextFrame();
    EXPECT_EQ(c->currentFrame(), 2);
    EXPECT_FALSE(c->isPlaying());
    c->nextFrame();
    c->nextFrame();
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_EQ(log_.size(), 1u);
    c->prevFrame();
    EXPECT_EQ(c->currentFrame(), 2);
}

TEST_F(ClipTest, PlaybackWrapsToFrameOneAndRunsItsScriptAgain) {
    lib_.define("Loop", 3).script(1, note("one"));
    lib_.define("Still", 1).script(1, note("still"));
    auto loop = stage_->instantiate("Loop");
    auto still = stage_->instantiate("Still");
    EXPECT_EQ(log_, (std::vector<std::string>{"one", "still"}));
    // Three advances take the loop through frames 2 and 3 back to 1, an arrival that logs again.
    // The one-frame clip never leaves its frame, so its script does not repeat.
    for (int i = 0; i < 3; ++i) {
        loop->advancePlayhead();
        still->advancePlayhead();
    }
    EXPECT_EQ(loop->currentFrame(), 1);
    EXPECT_EQ(still->currentFrame(), 1);
    EXPECT_EQ(log_, (std::vector<std::string>{"one", "still", "one"}));
}

class ChildLifecycleTest : public ClipTest {
protected:
    void SetUp() override {
        lib_.define("Spinner", 6);  // plays by default
        // The last two arguments are the slot's first and last frame: the kid exists on frames 2
        // and 3 and is absent on 1 and 4.
        lib_.define("Parent", 4).stopAt(1).child("kid", "Spinner", engine::at(10, 20), 2, 3);
        parent_ = stage_->instantiate("Parent");
    }
    std::shared_ptr<Clip> parent_;
};

TEST_F(ChildLifecycleTest, AChildExistsOnlyOnTheFramesOfItsSlot) {
    EXPECT_EQ(parent_->child("kid"), nullptr);
    parent_->gotoAndStop(2);
    ASSERT_NE(parent_->child("kid"), nullptr);
    EXPECT_EQ(parent_->find("kid")->x(), 10);
    parent_->gotoAndStop(4);
    EXPECT_EQ(parent_->child("kid"), nullptr);
}

TEST_F(ChildLifecycleTest, APersistingChildKeepsItsState) {
    parent_->gotoAndStop(2);
    Clip* kid = parent_->child("kid");
    kid->gotoAndStop(5);
    kid->setAlpha(0.5);
    parent_->gotoAndStop(3);
    ASSERT_EQ(parent_->child("kid"), kid);
    EXPECT_EQ(kid->currentFrame(), 5);
    EXPECT_EQ(kid->alpha(), 0.5);
    EXPECT_FALSE(kid->isPlaying());
}

TEST_F(ChildLifecycleTest, AChildCreatedAgainStartsAfreshOnFrameOneAndPlays) {
    parent_->gotoAndStop(2);
    // A weak pointer, because the kid is destroyed when its slot ends and a plain pointer could
    // not tell. Each lock() lasts one statement and so does not keep the kid alive.
    auto first = parent_->child("kid")->weak();
    first.lock()->gotoAndStop(5);
    first.lock()->setAlpha(0.5);
    parent_->gotoAndStop(1);
    EXPECT_TRUE(first.expired());  // removed children are destroyed
    parent_->gotoAndStop(2);
    Clip* kid = parent_->child("kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->currentFrame(), 1);
    EXPECT_EQ(kid->alpha(), 1);
    EXPECT_TRUE(kid->isPlaying());
}

TEST_F(ClipTest, ChildScriptsRunBeforeTheParentsScriptOfTheSameFrame) {
    lib_.define("Kid", 3).script(1, [this](Clip& self) {
        log_.push_back("kid");
        self.gotoAndStop(3);
    });
    lib_.define("Parent", 2).stopAt(1).child("kid", "Kid", {}, 2).script(2, [this](Clip& self) {
        log_.push_back("parent sees kid on " + std::to_string(self.child("kid")->currentFrame()));
    });
    auto p = stage_->instantiate("Parent");
    // Arriving on frame 2 creates the kid, whose own frame 1 script moves it to 3 before the
    // parent's script looks, so a parent script can rely on children that have already set
    // themselves up.
    p->gotoAndStop(2);
    EXPECT_EQ(log_, (std::vector<std::string>{"kid", "parent sees kid on 3"}));
}

TEST_F(ClipTest, ChildrenStandInSlotOrderAndRuntimeChildrenOnTop) {
    lib_.define("Piece", 1);
    lib_.define("Board", 2).stopAt(1).child("a", "Piece").child("late", "Piece", {}, 2).child("b", "Piece");
    auto board = stage_->instantiate("Board");
    // Added before late exists: when late appears on frame 2 it must slip in between a and b by
    // slot order, leaving the runtime child last, which is on top.
    board->addChild(stage_->instantiate("Piece", "added"));
    board->gotoAndStop(2);
    std::vector<std::string> names;
    for (auto& c : board->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "late", "b", "added"}));
}

TEST_F(ClipTest, AuthoredMotionMovesAChildUntilAScriptMovesIt) {
    lib_.define("Piece", 1);
    lib_.define("Track", 5).childMoving("p", "Piece", [](int frame) { return engine::at(frame * 10, 0); });
    auto track = stage_->instantiate("Track");
    Clip* p = track->child("p");
    EXPECT_EQ(p->x(), 10);
    track->advancePlayhead();
    EXPECT_EQ(p->x(), 20);
    EXPECT_FALSE(p->scriptMoved());
    // Setting x takes the position away from the authored motion: on frame 3 that motion would
    // give 30, but 500 stays.
    p->setX(500);
    track->advancePlayhead();
    EXPECT_EQ(p->x(), 500);
}

TEST_F(ClipTest, PathsFindClipsByDottedInstanceNames) {
    lib_.define("Leaf", 1);
    lib_.define("Branch", 1).child("leaf", "Leaf");
    lib_.define("Root", 1).child("branch", "Branch");
    Clip& root = setRoot();
    Clip* leaf = stage_->find("branch.leaf");
    ASSERT_NE(leaf, nullptr);
    // Paths start below the root, so the root's own name is not part of them, and a bare leaf name
    // is not searched for at deeper levels.
    EXPECT_EQ(leaf->path(), "branch.leaf");
    EXPECT_EQ(&leaf->root(), &root);
    EXPECT_EQ(stage_->find("branch.nothing"), nullptr);
    EXPECT_EQ(stage_->find("leaf"), nullptr);
}

TEST_F(ClipTest, ChangesBumpTheRevisionUpTheAncestorsAndDirtyTheStage) {
    lib_.define("Leaf", 2).stopAt(1);
    lib_.define("Root", 1).child("leaf", "Leaf");
    Clip& root = setRoot();
    Clip* leaf = root.child("leaf");
    uint64_t rootRev = root.revision(), leafRev = leaf->revision();
    stage_->clearDirty();
    leaf->gotoAndStop(2);
    EXPECT_GT(leaf->revision(), leafRev);
    EXPECT_GT(root.revision(), rootRev);
    EXPECT_TRUE(stage_->dirty());
}

TEST_F(ClipTest, TheLibraryNamesWhatIsMissing) {
    // Defining a child with an unknown symbol is accepted here; checkReferences reports it later,
    // with both the symbol's and the child's name.
    lib_.define("Box", 1).child("ghost", "NoSuchSymbol");
    try {
        lib_.get("Nope");
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Nope"), std::string::npos);
    }
    auto problems = lib_.checkReferences();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("NoSuchSymbol"), std::string::npos);
    EXPECT_NE(problems[0].find("ghost"), std::string::npos);
}

class ClipGeometryTest : public World {
protected:
    void SetUp() override {
        lib_.define("Square", 1).art(1, engine::svg("shapes.svg", "square"));
        // Each square is 100 units wide. At half scale the right one spans 200 to 250 within the
        // pair, and with the pair at 100 the squares cover x 100 to 200 and 300 to 350 on the
        // stage.
        lib_.define("Pair", 1)
            .child("left", "Square", engine::at(0, 0))
            .child("right", "Square", engine::at(200, 0, 0.5));
        lib_.define("Root", 1).child("pair", "Pair", engine::at(100, 100));
        setRoot();
        pair_ = stage_->find("pair");
    }
    Clip* pair_ = nullptr;
};

TEST_F(ClipGeometryTest, BoundsCoverHiddenChildrenAndFollowTransforms) {
    engine::Rect b = pair_->localBounds();
    EXPECT_NEAR(b.x, 0, 0.5);
    EXPECT_NEAR(b.w, 250, 0.5);
    EXPECT_NEAR(b.h, 100, 0.5);
    pair_->child("right")->setVisible(false);
    EXPECT_NEAR(pair_->localBounds().w, 250, 0.5);  // hidden clips still count in bounds
    engine::Rect s = pair_->stageBounds();
    EXPECT_NEAR(s.x, 100, 0.5);
    EXPECT_NEAR(s.y, 100, 0.5);
    EXPECT_NEAR(pair_->width(), 250, 0.5);
    pair_->setWidth(500);
    EXPECT_NEAR(pair_->scaleX(), 2, 1e-6);
}

TEST_F(ClipGeometryTest, ShapeHitsSkipHiddenClipsButBoxOverlapDoesNot) {
    Clip* right = pair_->child("right");
    EXPECT_TRUE(pair_->hitTestPoint({320, 120}));
    EXPECT_TRUE(right->hitTestPoint({320, 120}));
    EXPECT_FALSE(pair_->hitTestPoint({250, 120}));  // the gap between the squares
    right->setVisible(false);
    EXPECT_FALSE(pair_->hitTestPoint({320, 120}));
    EXPECT_FALSE(right->hitTestPoint({320, 120}));
    // The two squares' boxes are apart, 100 to 200 against 300 to 350, so this is false whatever
    // is hidden; the pair's box does contain the right square, hidden or not.
    EXPECT_FALSE(right->hitTestObject(*pair_->child("left")));
    EXPECT_TRUE(right->hitTestObject(*pair_));
}

TEST_F(ClipGeometryTest, AMaskLimitsHitsToItsCircle) {
    Clip* left = pair_->child("left");
    left->setMask(engine::CircleMask{{50, 50}, 20});
    // The mask is in the clip's own coordinates: stage (150, 150) is its centre (50, 50), while
    // (105, 105) is (5, 5), inside the square but about 64 from the centre with a radius of 20.
    EXPECT_TRUE(left->hitTestPoint({150, 150}));
    EXPECT_FALSE(left->hitTestPoint({105, 105}));
}

}  // namespace

namespace {

// Setting what a clip already has changes nothing: no new revision (a filtered clip would be
// blurred again) and no redraw, on every pointer move that re-applies a highlight.
TEST_F(ClipTest, SettingTheValueAClipAlreadyHasChangesNothing) {
    lib_.define("Leaf", 1);
    lib_.define("Root", 1).child("leaf", "Leaf");
    Clip& root = setRoot();
    Clip& leaf = *root.child("leaf");
    engine::GlowFilter glow;
    glow.color = 0xFFFF00;
    glow.blurX = glow.blurY = 10;
    engine::ColorTransform tint;
    tint.redMultiplier = 0.5;
    const struct {
        const char* name;
        std::function<void()> set;
    } setters[] = {
        {"glow", [&] { leaf.setFilters({glow}); }},
        {"no filters", [&] { leaf.setFilters({}); }},
        {"colour transform", [&] { leaf.setColorTransform(tint); }},
        {"visible", [&] { leaf.setVisible(false); }},
        {"alpha", [&] { leaf.setAlpha(0.5); }},
        {"x", [&] { leaf.setX(12); }},
    };
    for (const auto& s : setters) {
        SCOPED_TRACE(s.name);
        // The first call makes the change; the second repeats it with the revisions noted and the
        // dirty flag cleared. setFilters gets a new list each time, so equality has to go by
        // value, not by identity.
        s.set();
        const uint64_t leafRev = leaf.revision(), rootRev = root.revision();
        stage_->clearDirty();
        s.set();
        EXPECT_EQ(leaf.revision(), leafRev);
        EXPECT_EQ(root.revision(), rootRev);
        EXPECT_FALSE(stage_->dirty());
    }
}

}  // namespace
