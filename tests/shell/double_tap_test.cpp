// A second tap, made while the scene the first one opened is still arriving, lands where that
// scene has its own way on or back: it must not take the child a second scene further.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// A way out of a scene: the scenes that lead there, the control, and where it goes.
struct WayOut {
    std::vector<const char*> path;  // the scenes jumped through, the last one the scene left
    const char* control;
    const char* to;
};

const WayOut kWaysOut[] = {
    {{"startPage"}, "playBut", "instPage"},
    {{"instPage"}, "goBut", "level1"},
    {{"instPage", "level1", "level6"}, "arrowMc", "level2"},
    {{"instPage", "level1", "level2"}, "nextBut1", "level3"},
    {{"instPage", "level1", "level3"}, "nextBut2", "level4"},
    {{"instPage", "level1", "level3"}, "backBut", "level2"},
    {{"instPage", "level1", "level4"}, "nextBut1", "level5"},
    {{"instPage", "level1", "level4"}, "backBut", "level3"},
    {{"instPage", "level1", "level5"}, "finishBut", "final"},
    {{"instPage", "level1", "level5"}, "backBut", "level4"},
    {{"instPage", "final"}, "replayBut", "startPage"},
};

constexpr int kWashExitHint = 6;  // the wash station's arrow, pointing on

class DoubleTap : public GameFixture {
protected:
    // Arrives on the way's scene and waits until a player could leave it.
    void standBefore(const WayOut& way) {
        if (way.path.size() > 1 || std::string(way.path[0]) != "startPage")
            for (const char* scene : way.path) {
                stage().listeners().clear();
                game.gotoScene(scene);
            }
        ticks(2 * engine::kTicksPerSecond);
        if (std::string(way.control) == "arrowMc") clip("arrowMc").gotoAndStop(kWashExitHint);
    }
};

TEST_F(DoubleTap, EveryWayOutMovesOneSceneWhateverTheGapToTheSecondTap) {
    for (const WayOut& way : kWaysOut) {
        for (int gap : {3, 6, 12, 18, 25, 32, 40}) {
            SCOPED_TRACE(std::string(way.path.back()) + " " + way.control + " gap " + std::to_string(gap));
            game.gotoScene("startPage");
            standBefore(way);
            engine::Point at = pointOf(way.control);
            tap(at);
            ASSERT_EQ(game.scene(), way.to);
            ticks(gap);
            tap(at);
            EXPECT_EQ(game.scene(), way.to);
        }
    }
}

// The way out opens to presses made after the entry is over, not to a finger already down.
TEST_F(DoubleTap, APressHeldFromTheEntryDoesNotLeaveWhenLiftedAfterIt) {
    game.gotoScene("instPage");
    ticks(5);
    engine::Point at = pointOf("goBut");
    move(at);
    stage().pointerDown(at);
    ticks(2 * engine::kTicksPerSecond);
    stage().pointerUp(at);
    EXPECT_EQ(game.scene(), "instPage");
    tap(at);
    EXPECT_EQ(game.scene(), "level1");
}

// Back from the colour station takes the colour off the hair, so a double tap on the make-up
// station's Back must stop in the colour station with the hair as the child coloured it.
TEST_F(DoubleTap, BackTwiceFromMakeUpKeepsTheColouring) {
    for (const char* scene : {"instPage", "level1", "level3"}) {
        stage().listeners().clear();
        game.gotoScene(scene);
    }
    ticks(2 * engine::kTicksPerSecond);
    const std::string layer = "bgMc.modelMc.hairMC_mc.h2_mc.h01_mc";
    engine::ColorTransform coloured;
    coloured.redOffset = 90;  // as a stroke of a tint leaves it
    clip(layer).setColorTransform(coloured);
    tap("nextBut2");
    ASSERT_EQ(game.scene(), "level4");
    ticks(2 * engine::kTicksPerSecond);
    engine::Point back = pointOf("backBut");
    tap(back);
    ASSERT_EQ(game.scene(), "level3");
    ticks(8);
    tap(back);
    EXPECT_EQ(game.scene(), "level3");
    EXPECT_EQ(clip(layer).colorTransform(), coloured);
}

}  // namespace
