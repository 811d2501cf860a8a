#include "engine/stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using engine::Clip;
using engine::EventKind;
using engine::PointerEvent;
using enginetest::World;

// The scene: a root holding, bottom to top,
//   "panel" at (0,0): a 100x100 square with a child "knob" (a square at (50,50), scale 0.2);
//   "closed" at (200,0): a square, childrenClickable off, with a child "inner" square;
//   "button" at (400,0): a push button (3 frames, a square each);
//   "upper" at (50,0): a square partly over the panel.
class DispatchTest : public World {
protected:
    void SetUp() override {
        auto square = engine::svg("shapes.svg", "square");
        lib_.define("Square", 1).art(1, square);
        lib_.define("Panel", 1).art(1, square).child("knob", "Square", engine::at(50, 50, 0.2));
        lib_.define("Closed", 1)
            .art(1, square)
            .child("inner", "Square", engine::at(10, 10, 0.5))
            .childrenClickable(false);
        lib_.define("Button", 3).button().art(1, square).art(2, square).art(3, square);
        lib_.define("Root", 1)
            .child("panel", "Panel")
            .child("closed", "Closed", engine::at(200, 0))
            .child("button", "Button", engine::at(400, 0))
            .child("upper", "Square", engine::at(50, 0, 0.5));
        root_ = &setRoot();
    }

    // Listens on `who` (a clip or the stage) for `kind`, logging "<label>:<kind>:<target>".
    void listen(engine::ListenerList& who, EventKind kind, const std::string& label) {
        who.add(kind, label, [this, label, kind](const PointerEvent& e) {
            log_.push_back(label + ":" + engine::eventKindName(kind) + ":" + e.targetName());
        });
    }
    std::string targetName(engine::Point p) {
        Clip* t = stage_->targetAt(p);
        return t ? t->name() : "(stage)";
    }

    Clip* root_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(DispatchTest, TheTargetIsTheInnermostClipDrawnUnderThePointer) {
    struct Case {
        engine::Point p;
        const char* target;
    } cases[] = {
        {{10, 60}, "panel"},    // panel's own art
        {{55, 55}, "knob"},     // the child drawn over its parent, outside "upper"
        {{60, 20}, "upper"},    // the topmost of overlapping clips
        {{215, 15}, "closed"},  // childrenClickable off: the clip takes its child's events
        {{290, 90}, "closed"}, {{450, 50}, "button"}, {{150, 300}, "(stage)"},  // nothing drawn there
    };
    for (const Case& c : cases) EXPECT_EQ(targetName(c.p), c.target) << c.p.x << "," << c.p.y;
}

TEST_F(DispatchTest, HiddenClipsAreNeverTargets) {
    stage_->find("upper")->setVisible(false);
    EXPECT_EQ(targetName({60, 20}), "panel");
    stage_->find("panel")->setVisible(false);
    EXPECT_EQ(targetName({55, 55}), "(stage)");  // the knob hides with its parent
}

TEST_F(DispatchTest, EventsBubbleFromTheTargetToTheRootThenTheStage) {
    Clip* knob = stage_->find("panel.knob");
    listen(stage_->listeners(), EventKind::Down, "stage");
    listen(root_->listeners(), EventKind::Down, "root");
    listen(stage_->find("panel")->listeners(), EventKind::Down, "panel");
    listen(knob->listeners(), EventKind::Down, "knob");
    stage_->pointerDown({55, 55});
    EXPECT_EQ(log_,
              (std::vector<std::string>{"knob:down:knob", "panel:down:knob", "root:down:knob", "stage:down:knob"}));
    log_.clear();
    stage_->pointerDown({150, 300});
    EXPECT_EQ(log_, (std::vector<std::string>{"stage:down:"}));
}

TEST_F(DispatchTest, RegisteringANameTwiceChangesNothing) {
    int runs = 0;
    auto count = [&](const PointerEvent&) { ++runs; };
    stage_->listeners().add(EventKind::Move, "h", count);
    stage_->listeners().add(EventKind::Move, "h", count);
    stage_->pointerMove({1, 1});
    EXPECT_EQ(runs, 1);
    stage_->listeners().remove(EventKind::Move, "h");
    stage_->pointerMove({1, 1});
    EXPECT_EQ(runs, 1);
}

TEST_F(DispatchTest, ListenersChangedDuringADispatchFollowTheSnapshot) {
    auto& L = stage_->listeners();
    L.add(EventKind::Down, "first", [&](const PointerEvent&) {
        log_.push_back("first");
        L.remove(EventKind::Down, "second");
        L.add(EventKind::Down, "late", [&](const PointerEvent&) { log_.push_back("late"); });
    });
    L.add(EventKind::Down, "second", [&](const PointerEvent&) { log_.push_back("second"); });
    stage_->pointerDown({1, 1});
    EXPECT_EQ(log_, (std::vector<std::string>{"first"}));
    stage_->pointerDown({1, 1});
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(DispatchTest, AClickNeedsDownAndUpOnTheSameTarget) {
    listen(stage_->listeners(), EventKind::Click, "stage");
    stage_->pointerDown({10, 60});
    stage_->pointerUp({10, 60});
    stage_->pointerDown({10, 60});
    stage_->pointerUp({450, 50});  // released over another clip
    stage_->pointerDown({150, 300});
    stage_->pointerUp({150, 300});  // the bare stage
    EXPECT_EQ(log_, (std::vector<std::string>{"stage:click:panel"}));
}

TEST_F(DispatchTest, OverFiresOnEnteringATargetAndRollOverOnEnteringAClip) {
    listen(stage_->listeners(), EventKind::Over, "stage");
    listen(stage_->find("panel")->listeners(), EventKind::RollOver, "panel");
    listen(stage_->find("panel.knob")->listeners(), EventKind::RollOver, "knob");
    stage_->pointerMove({10, 60});  // onto the panel
    stage_->pointerMove({12, 60});  // still the panel: nothing new
    stage_->pointerMove({55, 55});  // onto the knob, inside the panel
    stage_->pointerMove({10, 60});  // back to the panel, which the pointer never left
    EXPECT_EQ(log_, (std::vector<std::string>{"stage:over:panel", "panel:rollOver:panel", "stage:over:knob",
                                              "knob:rollOver:knob", "stage:over:panel"}));
}

TEST_F(DispatchTest, ADownHandlerThatRemovesItsTargetEndsTheBubbleSafely) {
    Clip* panel = stage_->find("panel");
    listen(root_->listeners(), EventKind::Down, "root");
    listen(stage_->listeners(), EventKind::Down, "stage");
    panel->child("knob")->listeners().add(EventKind::Down, "bye", [&](const PointerEvent& e) {
        log_.push_back("knob sees " + e.targetName());
        panel->removeChild(e.target);
        log_.push_back("still " + e.targetName());
    });
    stage_->pointerDown({55, 55});
    EXPECT_EQ(panel->child("knob"), nullptr);
    EXPECT_EQ(log_, (std::vector<std::string>{"knob sees knob", "still knob", "stage:down:knob"}));
}

TEST_F(DispatchTest, AHoveredClipThatGoesAwayLeavesNothingDangling) {
    listen(stage_->listeners(), EventKind::Over, "stage");
    listen(stage_->listeners(), EventKind::Click, "stage");
    stage_->pointerMove({60, 20});  // over "upper"
    stage_->pointerDown({60, 20});
    root_->removeChild(stage_->find("upper"));
    EXPECT_FALSE(stage_->handCursor());
    stage_->pointerUp({60, 20});  // the panel is under the pointer now; no click: the pressed clip is gone
    stage_->pointerMove({61, 20});
    EXPECT_EQ(log_, (std::vector<std::string>{"stage:over:upper", "stage:over:panel"}));
}

TEST_F(DispatchTest, AMaskedClipTakesThePointerOnlyInsideItsCircle) {
    Clip* panel = stage_->find("panel");
    panel->setMask(engine::CircleMask{{20, 80}, 15});
    EXPECT_EQ(targetName({20, 80}), "panel");
    EXPECT_EQ(targetName({55, 55}), "(stage)");  // the knob lies outside the circle
}

TEST_F(DispatchTest, PushButtonsShowUpOverAndDown) {
    Clip* button = stage_->find("button");
    EXPECT_EQ(button->currentFrame(), 1);
    stage_->pointerMove({450, 50});
    EXPECT_EQ(button->currentFrame(), 2);
    stage_->pointerDown({450, 50});
    EXPECT_EQ(button->currentFrame(), 3);
    stage_->pointerUp({450, 50});
    EXPECT_EQ(button->currentFrame(), 2);
    stage_->pointerMove({150, 300});
    EXPECT_EQ(button->currentFrame(), 1);
    stage_->tick();
    EXPECT_EQ(button->currentFrame(), 1);  // buttons never play
}

TEST_F(DispatchTest, AnAttachedClipFollowsThePointerBeforeTheHitTest) {
    Clip* upper = stage_->find("upper");
    stage_->pointerMove({600, 300});
    stage_->attach(*upper);
    EXPECT_EQ(upper->x(), 600);
    EXPECT_TRUE(stage_->isAttached(*upper));
    stage_->pointerMove({700, 400});
    EXPECT_EQ(upper->x(), 700);
    EXPECT_EQ(upper->y(), 400);
    EXPECT_EQ(targetName({710, 410}), "upper");
    stage_->pointerMove({710, 410});
    stage_->release(*upper);
    stage_->pointerMove({100, 500});
    EXPECT_EQ(upper->x(), 710);  // released where it stood
    EXPECT_EQ(stage_->attached(), nullptr);
}

// A held tool's hot spot: found by overlap tests, passed through by the pointer, so a tap over
// it reaches the clip beneath (here the panel), while a hit area over the same place takes it.
TEST_F(DispatchTest, ABoundsBoxCountsForOverlapButTakesNoPointerEvents) {
    lib_.define("Spot", 1).boundsBox(1, {-8, -8, 16, 16});
    lib_.define("HitSpot", 1).hitArea(1, {-8, -8, 16, 16});
    lib_.define("Tool", 1).child("spot", "Spot");
    lib_.define("HitTool", 1).child("spot", "HitSpot");
    for (const char* symbol : {"Tool", "HitTool"}) {
        auto tool = stage_->instantiate(symbol, "tool");
        root_->addChild(tool);
        tool->setPosition(20, 80);
        Clip* spot = tool->find("spot");
        EXPECT_TRUE(spot->hitTestObject(*stage_->find("panel"))) << symbol;
        EXPECT_EQ(spot->stageBounds().x, 12) << symbol;
        bool passesThrough = std::string(symbol) == "Tool";
        EXPECT_EQ(targetName({20, 80}), passesThrough ? "panel" : "spot") << symbol;
        EXPECT_EQ(spot->hitTestPoint({20, 80}), !passesThrough) << symbol;
        root_->removeChild(tool.get());
    }
}

// A picture hint over the play area: drawn, but the pointer reaches what lies under it and its
// children, while it still counts in bounds.
TEST_F(DispatchTest, APicturePassingThePointerIsNeverATarget) {
    lib_.define("Hint", 1)
        .passesPointer()
        .art(1, engine::svg("shapes.svg", "square"))
        .child("finger", "Square", engine::at(20, 20, 0.5));
    auto hint = stage_->instantiate("Hint", "hint");
    root_->addChild(hint);
    EXPECT_EQ(targetName({10, 60}), "panel");  // under the hint's own art
    EXPECT_EQ(targetName({30, 30}), "panel");  // under its child
    EXPECT_EQ(targetName({150, 300}), "(stage)");
    EXPECT_TRUE(hint->hitTestObject(*stage_->find("panel")));
    root_->removeChild(hint.get());
}

TEST_F(DispatchTest, AttachedClipsFollowInTheirParentsCoordinates) {
    Clip* knob = stage_->find("panel.knob");
    stage_->find("panel")->setPosition(100, 100);
    stage_->find("panel")->setScale(2);
    stage_->pointerMove({300, 140});
    stage_->attach(*knob);
    EXPECT_DOUBLE_EQ(knob->x(), 100);
    EXPECT_DOUBLE_EQ(knob->y(), 20);
}

TEST_F(DispatchTest, TheHandCursorShowsOverClickableClips) {
    stage_->find("panel")->setClickable(true);
    stage_->pointerMove({55, 55});  // the knob inside the clickable panel
    EXPECT_TRUE(stage_->handCursor());
    stage_->pointerMove({450, 50});
    EXPECT_FALSE(stage_->handCursor());
}

class TickTest : public World {};

TEST_F(TickTest, PlayingClipsAdvanceOnceATickParentsFirst) {
    std::vector<std::string> log;
    lib_.define("Kid", 3).script(2, [&](Clip&) { log.push_back("kid 2"); });
    lib_.define("Root", 3).child("kid", "Kid").script(2, [&](Clip&) { log.push_back("root 2"); });
    lib_.define("Stopped", 3).stopAt(1);
    Clip& root = setRoot();
    root.addChild(stage_->instantiate("Stopped", "still"));
    stage_->tick();
    EXPECT_EQ(root.currentFrame(), 2);
    EXPECT_EQ(root.child("kid")->currentFrame(), 2);
    EXPECT_EQ(root.child("still")->currentFrame(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"root 2", "kid 2"}));
    EXPECT_EQ(stage_->tickCount(), 1u);
}

TEST_F(TickTest, AClipRemovedEarlierInTheTickDoesNotAdvance) {
    lib_.define("Kid", 3);
    lib_.define("Root", 2).child("kid", "Kid", {}, 1, 1).script(2, [](Clip& self) { self.stop(); });
    Clip& root = setRoot();
    auto kid = root.child("kid")->weak().lock();  // kept alive to see it
    stage_->tick();
    EXPECT_EQ(root.child("kid"), nullptr);
    EXPECT_EQ(kid->currentFrame(), 1);
}

TEST_F(TickTest, AnIdleTickLeavesTheStageClean) {
    lib_.define("Root", 3).stopAt(1);
    setRoot();
    stage_->clearDirty();
    stage_->tick();
    EXPECT_FALSE(stage_->dirty());
}

}  // namespace
