/*
 * Runs tweens on one box clip by ticking the stage by hand and checks the clip's properties at
 * chosen ticks. A tween writes its start value when it is made, moves on with each later tick and
 * lands exactly on its end value, at 30 ticks a second. Fades, irises and fly-ins follow the same
 * clock, and also change visibility, the mask or the position.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_fixture.h"

namespace {

using engine::Clip;
using engine::TweenProp;
using enginetest::World;

// The strong curve is 1 - (1 - t)^5, so t = 0.2 already gives 0.67232. Times past the end are held
// at 1, as the row for 1.5 shows.
TEST(Ease, StrongOutIsTheQuinticEaseOut) {
    struct Case {
        double t, linear, strong;
    } cases[] = {{0, 0, 0}, {0.5, 0.5, 1 - std::pow(0.5, 5)}, {0.2, 0.2, 1 - std::pow(0.8, 5)}, {1, 1, 1}, {1.5, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(engine::ease(engine::Ease::Linear, c.t), c.linear) << c.t;
        EXPECT_DOUBLE_EQ(engine::ease(engine::Ease::StrongOut, c.t), c.strong) << c.t;
    }
}

class TweenTest : public World {
protected:
    void SetUp() override {
        // A 100x50 box: the square scaled by half vertically.
        lib_.define("Box", 1).art(1, engine::placed(engine::svg("shapes.svg", "square"), 0, 0)).stopAt(1);
        // On the stage the box spans 200 to 300 across and 100 to 150 down, while its local bounds
        // stay 100x100. The iris tests measure in local units, the fly-in tests in stage units.
        lib_.define("Root", 1).child("box", "Box", engine::Placement{200, 100, 1, 0.5});
        setRoot();
        box_ = stage_->find("box");
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) stage_->tick();
    }
    engine::Tweens& tweens() { return stage_->tweens(); }
    Clip* box_ = nullptr;
};

TEST_F(TweenTest, APropertyEasesOutOverItsSecondsOfTicks) {
    int done = 0;
    auto t = tweens().tween(*box_, TweenProp::X, 0, 300, 1.0, engine::Ease::StrongOut, [&] { ++done; });
    EXPECT_EQ(box_->x(), 0);  // the start value shows at once
    ticks(15);                // half of 30 ticks a second
    // Halfway in time, the eased value is already 300 * 0.96875 = 290.625.
    EXPECT_NEAR(box_->x(), 300 * (1 - std::pow(0.5, 5)), 1e-6);
    EXPECT_TRUE(t->running());
    ticks(15);
    EXPECT_EQ(box_->x(), 300);
    EXPECT_FALSE(t->running());
    EXPECT_EQ(done, 1);
    ticks(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens().runningCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeDuringATickStartsWithTheNextTick) {
    // A clip whose frame 3 starts a one-second fade of the box from half opacity.
    lib_.define("Starter", 3).script(3, [this](Clip& self) {
        self.stop();
        tweens().tween(*box_, TweenProp::Alpha, 0.5, 1, 1.0);
    });
    stage_->root()->addChild(stage_->instantiate("Starter"));
    // Had the tween also stepped in the tick that made it, alpha would be past 0.5 here and the 29
    // ticks below would finish it.
    ticks(2);  // the starter arrives on frame 3 during the second tick
    EXPECT_EQ(box_->alpha(), 0.5);
    ticks(29);
    EXPECT_LT(box_->alpha(), 1);
    ticks(1);
    EXPECT_EQ(box_->alpha(), 1);
}

TEST_F(TweenTest, FadesShowAndHideTheClip) {
    box_->setVisible(false);
    tweens().fadeIn(*box_, 0.5);
    EXPECT_TRUE(box_->visible());
    EXPECT_EQ(box_->alpha(), 0);
    ticks(15);
    EXPECT_EQ(box_->alpha(), 1);
    tweens().fadeOut(*box_, 0.5);
    // Half a second is 15 ticks, so the clip must stay visible through the 14th and is hidden only
    // by the last one.
    ticks(14);
    EXPECT_TRUE(box_->visible());
    ticks(1);
    EXPECT_EQ(box_->alpha(), 0);
    EXPECT_FALSE(box_->visible());
}

TEST_F(TweenTest, TheIrisShrinksFromTheFarthestCornerToNothing) {
    box_->setVisible(false);
    tweens().irisOut(*box_, engine::GridPoint::Centre, 1.0);
    EXPECT_TRUE(box_->visible());
    ASSERT_TRUE(box_->mask().has_value());
    // Local bounds 100x100 (the vertical half-scale is the box's own): centre (50,50).
    double full = std::hypot(50, 50);
    EXPECT_NEAR(box_->mask()->centre.x, 50, 0.5);
    EXPECT_NEAR(box_->mask()->centre.y, 50, 0.5);
    EXPECT_NEAR(box_->mask()->radius, full, 0.5);
    ticks(6);
    // Six of 30 ticks is t = 0.2, which leaves 0.8^5 = 0.32768 of the radius, about 23.2 of 70.7.
    EXPECT_NEAR(box_->mask()->radius, full * std::pow(0.8, 5), 0.5);
    ticks(24);
    // The mask goes away at the end and the clip is hidden instead, so showing it again later does
    // not bring back a closed iris.
    EXPECT_FALSE(box_->mask().has_value());
    EXPECT_FALSE(box_->visible());
}

TEST_F(TweenTest, TheIrisCanCentreOnACorner) {
    tweens().irisOut(*box_, engine::GridPoint::TopLeft, 1.0);
    EXPECT_NEAR(box_->mask()->centre.x, 0, 0.5);
    // From the top left the farthest corner is (100,100), so the circle starts at about 141.4.
    EXPECT_NEAR(box_->mask()->radius, std::hypot(100, 100), 0.5);
}

TEST_F(TweenTest, AFlyInStartsJustOffTheStageAndEndsWhereTheClipStood) {
    tweens().flyIn(*box_, engine::GridPoint::Left, 1.0);
    engine::Rect b = box_->stageBounds();
    EXPECT_NEAR(b.x + b.w, 0, 0.5);  // right edge on the stage's left edge
    EXPECT_NEAR(box_->y(), 100, 1e-9);
    ticks(30);
    EXPECT_NEAR(box_->x(), 200, 1e-9);
    EXPECT_NEAR(box_->y(), 100, 1e-9);

    // The end point is taken from where the clip stands at the call, so the first flight has to be
    // over before this one starts.
    tweens().flyIn(*box_, engine::GridPoint::Bottom, 1.0);
    EXPECT_NEAR(box_->stageBounds().y, engine::kStageHeight, 0.5);
    EXPECT_NEAR(box_->x(), 200, 1e-9);
}

TEST_F(TweenTest, ATweenOfADestroyedClipEndsQuietly) {
    auto lone = stage_->instantiate("Box");
    int done = 0;
    auto t = tweens().tween(*lone, TweenProp::Alpha, 0, 1, 1.0, engine::Ease::StrongOut, [&] { ++done; });
    // The tween does not keep its clip alive. It stops once the clip is gone, without calling the
    // done handler.
    lone.reset();
    ticks(2);
    EXPECT_FALSE(t->running());
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(tweens().anyRunning());
}

TEST_F(TweenTest, ACancelledTweenStopsWhereItWas) {
    auto t = tweens().tween(*box_, TweenProp::ScaleX, 1, 3, 1.0);
    ticks(3);
    double at = box_->scaleX();
    t->cancel();
    ticks(3);
    // The value stays as the third tick left it, neither jumping on to 3 nor going back to 1.
    EXPECT_EQ(box_->scaleX(), at);
}

}  // namespace
