#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "model/colour_scene.h"
#include "model/dress_scene.h"
#include "model/finish_scene.h"
#include "model/look_book_layout.h"
#include "model/makeup_scene.h"
#include "model/screens_layout.h"
#include "model/steam_scene.h"
#include "model/style_scene.h"
#include "model/wash_scene.h"
#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

class SceneFlow : public GameFixture {};

TEST_F(SceneFlow, StartsOnTheTitleWithFreshFieldsAndOneAdvertInitialisation) {
    EXPECT_EQ(game.scene(), "startPage");
    EXPECT_FALSE(game.root().isPlaying());
    const shell::GameState& s = game.state();
    EXPECT_TRUE(s.bool_);
    EXPECT_TRUE(s.bool2);
    EXPECT_TRUE(s.adsloaded);
    EXPECT_EQ(services.ads.initialised(), 1);
    EXPECT_EQ(services.ads.loads(), 1);
}

TEST_F(SceneFlow, SceneLabelsFollowTheRootFrames) {
    const std::pair<const char*, int> scenes[] = {{"startPage", 1}, {"level1", 2}, {"level6", 3},
                                                  {"level2", 4},    {"level3", 5}, {"level4", 6},
                                                  {"level5", 7},    {"final", 8},  {"instPage", 9}};
    game.gotoScene("instPage");
    for (auto [label, frame] : scenes) {
        if (std::string(label) == "startPage") continue;
        game.gotoScene(label);
        EXPECT_EQ(game.root().currentFrame(), frame) << label;
        EXPECT_EQ(game.scene(), label);
    }
}

TEST_F(SceneFlow, ReplayResetsEveryFieldButInitialisesAdvertsOnce) {
    game.gotoScene("instPage");
    game.gotoScene("level1");
    shell::GameState& s = game.state();
    s.bool_ = false;
    s.bool2 = false;
    s.waterCount = 10;
    s.glowval = 4;
    s.hairvalOf(10) = 3;
    s.colorvalue = 5;
    s.dreamval = 2;
    game.gotoScene("final");
    game.gotoScene("startPage");
    EXPECT_TRUE(s.bool_);
    EXPECT_TRUE(s.bool2);
    EXPECT_EQ(s.waterCount, 0);
    EXPECT_EQ(s.glowval, 0);
    EXPECT_EQ(s.hairvalOf(10), 0);
    EXPECT_EQ(s.colorvalue, 0);
    EXPECT_EQ(s.dreamval, 0);
    EXPECT_EQ(services.ads.initialised(), 1);
    EXPECT_GE(services.ads.loads(), 3);  // title, level1, final, title again
}

TEST_F(SceneFlow, AdvertsShowOnlyWhenReadyAndOnlyAtTheirThreeEntries) {
    services.ads.fill(true);     // the title's own load, made before this, did not fill
    game.gotoScene("instPage");  // the instructions neither show nor load one
    int loads = services.ads.loads();
    game.gotoScene("level1");
    EXPECT_EQ(services.ads.shown(), 0);
    EXPECT_EQ(services.ads.loads(), loads + 1);
    for (const char* label : {"level6", "level2", "level3", "level5"}) {
        game.gotoScene(label);
        EXPECT_EQ(services.ads.shown(), 0) << label;  // ready since level1, but these never show
    }
    services.ads.fill(false);
    game.gotoScene("level4");  // level1's load filled: shown here, and a new load starts
    EXPECT_EQ(services.ads.shown(), 1);
    EXPECT_EQ(services.ads.loads(), loads + 2);
    game.gotoScene("level5");
    game.gotoScene("final");  // level4's load did not fill: nothing to show, a load still starts
    EXPECT_EQ(services.ads.shown(), 1);
    EXPECT_EQ(services.ads.loads(), loads + 3);
}

TEST_F(SceneFlow, SalonTreeLivesFromTheSteamStationToTheFinish) {
    EXPECT_FALSE(has("bgMc"));
    game.gotoScene("instPage");
    EXPECT_FALSE(has("bgMc"));
    game.gotoScene("level1");
    ASSERT_TRUE(has("bgMc.modelMc"));
    engine::Clip* model = &clip("bgMc.modelMc");
    model->setRotation(0);  // untouched, just to hold on to the same instance
    for (const char* label : {"level6", "level2", "level3", "level4", "level5", "final"}) {
        game.gotoScene(label);
        EXPECT_EQ(&clip("bgMc.modelMc"), model) << label;
    }
    game.gotoScene("startPage");
    EXPECT_FALSE(has("bgMc"));
    game.gotoScene("instPage");
    game.gotoScene("level1");
    EXPECT_TRUE(has("bgMc.modelMc"));
}

// A misspelt path is loud: it stops a debug build; a release build logs it once per scene and
// hands out a detached stand-in, so the handler goes on without touching the tree.
TEST(MissingClip, StopsADebugBuildOrIsLoggedOnceWithPathAndSceneAndGivesADetachedStandIn) {
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::SalonGame game{services.services, SALON_ASSETS_DIR, testing_support::stockSettings()};
    EXPECT_DEBUG_DEATH(game.clip("bgMc.noSuchClip"), "no clip at this path");
#ifdef NDEBUG
    engine::Clip& ghost = game.clip("bgMc.noSuchClip");
    ghost.gotoAndStop(3);
    ghost.setX(5);
    EXPECT_EQ(ghost.parent(), nullptr);
    EXPECT_FALSE(game.has("bgMc.noSuchClip"));
    game.clip("bgMc.noSuchClip");
    game.gotoScene("instPage");
    game.clip("bgMc.noSuchClip");
    EXPECT_EQ(testing_support::missingClipLines(services.log),
              (std::vector<std::string>{"no clip at bgMc.noSuchClip in scene startPage",
                                        "no clip at bgMc.noSuchClip in scene instPage"}));
#endif
}

// Registering a handler on a clip and the hover rule over a family of buttons look their clips
// up too: a misspelt name there is as loud as anywhere.
TEST(MissingClip, AHandlerOnAMissingClipAndAHoverOverOneAreLoggedToo) {
    platform::HeadlessServices services;
    shell::SalonGame game{services.services, SALON_ASSETS_DIR, testing_support::stockSettings()};
    EXPECT_DEBUG_DEATH(game.onClip("noSuchBut", engine::EventKind::Click, "tap", [](const engine::PointerEvent&) {}),
                       "no clip at this path");
#ifdef NDEBUG
    game.onClip("noSuchBut", engine::EventKind::Click, "tap", [](const engine::PointerEvent&) {});
    game.onStage(engine::EventKind::Over, "hover", [&game](const engine::PointerEvent& e) {
        game.applyHoverRule(e, {"playBut", "noSuchTool"});
    });
    game.stage().pointerMove({620, 228});
    EXPECT_EQ(testing_support::missingClipLines(services.log),
              (std::vector<std::string>{"no clip at noSuchBut in scene startPage",
                                        "no clip at noSuchTool in scene startPage"}));
#endif
}

// The shell runs whichever scenes it is given, one per root frame: it knows no station itself.
class CountingScene : public shell::Scene {
public:
    explicit CountingScene(std::vector<int>& entered, int frame) : entered_(entered), frame_(frame) {}
    void enter() override { entered_.push_back(frame_); }

private:
    std::vector<int>& entered_;
    int frame_;
};

TEST(SceneList, TheShellEntersTheScenesItIsGivenAndRefusesAListThatMissesAFrame) {
    platform::HeadlessServices services;
    std::vector<int> entered;
    auto scenes = [&](int count) {
        return [&entered, count](shell::SalonGame&) {
            std::vector<std::unique_ptr<shell::Scene>> list;
            for (int frame = 1; frame <= count; ++frame)
                list.push_back(std::make_unique<CountingScene>(entered, frame));
            return list;
        };
    };
    shell::SalonGame game{services.services, SALON_ASSETS_DIR, testing_support::stockSettings(), scenes(10)};
    game.gotoScene("level3");
    game.gotoScene("instPage");
    EXPECT_EQ(entered, (std::vector<int>{1, 5, 9}));
    EXPECT_THROW(shell::SalonGame(services.services, SALON_ASSETS_DIR, testing_support::stockSettings(), scenes(9)),
                 std::logic_error);
}

TEST_F(SceneFlow, TitleButtonsLeadOnAndOpenTheLinks) {
    ticks(50);  // the entry iris covers the screen until it has closed, and the way out opens after it
    tap("moregames");
    EXPECT_EQ(game.scene(), "startPage");
    testing_support::answerGate(game, true);
    tap("fb");
    testing_support::answerGate(game, true);
    const auto& opened = services.urls.opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], game.settings().storePage);
    EXPECT_EQ(opened[1], "fb://profile/" + game.settings().socialProfileId);
    tap("playBut");
    EXPECT_EQ(game.scene(), "instPage");
    ticks(50);
    tap("goBut");
    EXPECT_EQ(game.scene(), "level1");
}

TEST_F(SceneFlow, AfterThreeReplaysOnePressOnPlayEntersOnceWithOneClick) {
    for (int i = 0; i < 3; ++i) {
        game.gotoScene("instPage");
        game.gotoScene("level1");
        game.gotoScene("final");
        game.gotoScene("startPage");
    }
    ticks(50);
    effects();
    tap("playBut");
    EXPECT_EQ(game.scene(), "instPage");
    std::vector<std::string> played = effects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "btn"), 1);
}

TEST_F(SceneFlow, EveryEntryButTheWashStationOpensWithTheIris) {
    ticks(40);
    EXPECT_FALSE(clip("maskAnim").visible());
    game.gotoScene("instPage");
    EXPECT_TRUE(clip("maskAnim").visible());
    ticks(40);
    EXPECT_FALSE(clip("maskAnim").visible());
    game.gotoScene("level1");
    ticks(40);
    game.gotoScene("level6");
    EXPECT_FALSE(clip("maskAnim").visible());
}

// An entry half way through the last one's iris: the older iris, ending first, must not take
// the cover away from under the newer one.
TEST_F(SceneFlow, AnIrisStartedOverAnotherRunsToItsOwnEnd) {
    const engine::Point middle{400, 300};
    Picture cover(game.renderer().capture(clip("maskAnim"), 800, 600), &cairo_surface_destroy);
    const int half = engine::kTicksPerSecond / 2;
    game.gotoScene("instPage");
    ticks(half);
    game.gotoScene("level1");
    ticks(half + 1);  // the instructions' iris is over, this one nearly
    ASSERT_TRUE(clip("maskAnim").visible());
    EXPECT_EQ(pixelAt(middle) & 0xFFFFFF, pixelAt(cover, middle) & 0xFFFFFF);
    ticks(half);
    EXPECT_FALSE(clip("maskAnim").visible());
    EXPECT_NE(pixelAt(middle) & 0xFFFFFF, pixelAt(cover, middle) & 0xFFFFFF);
}

// Every scene's table of clip paths, checked in the scene itself: entered the way play reaches
// it, each path names a real clip of the tree (not the stand-in) and no lookup missed.
struct SceneTable {
    const char* name;
    const char* label;
    std::span<const std::string_view> paths;
};
void PrintTo(const SceneTable& table, std::ostream* os) { *os << table.name << " (" << table.label << ")"; }

const SceneTable kSceneTables[] = {
    {"Title", "startPage", model::screens::kTitleScenePaths},
    {"Instructions", "instPage", model::screens::kInstructionsScenePaths},
    {"Steam", "level1", model::steam::kScenePaths},
    {"Wash", "level6", model::wash::kScenePaths},
    {"Style", "level2", model::style::kScenePaths},
    {"Colour", "level3", model::colour::kScenePaths},
    {"Makeup", "level4", model::makeup::kScenePaths},
    {"Dress", "level5", model::dress::kScenePaths},
    {"Finish", "final", model::finish::kScenePaths},
    {"LookBook", "lookBook", model::lookbook::kScenePaths},
};

// The scenes in the order play visits them.
constexpr const char* kPlayOrder[] = {"startPage", "instPage", "level1", "level6", "level2",
                                      "level3",    "level4",   "level5", "final"};

class ScenePaths : public GameFixture, public testing::WithParamInterface<SceneTable> {
protected:
    void enterAsPlayDoes(std::string_view label) {
        if (label == "lookBook") return testing_support::jumpTo(game, {"lookBook"});  // from the title
        for (const char* scene : kPlayOrder) {
            if (scene != std::string_view("startPage")) testing_support::jumpTo(game, {scene});
            if (scene == label) return;
        }
        FAIL() << "no scene " << label;
    }
};

TEST_P(ScenePaths, EveryPathOfTheSceneTableNamesARealClipOfTheScene) {
    const SceneTable& table = GetParam();
    enterAsPlayDoes(table.label);
    ASSERT_EQ(game.scene(), table.label);
    std::set<std::string_view> seen;
    for (std::string_view path : table.paths) {
        EXPECT_TRUE(seen.insert(path).second) << path << " is listed twice";
        ASSERT_FALSE(path.empty());
        if (!game.has(path)) {
            ADD_FAILURE() << "no clip at " << path << " in scene " << table.label;
            continue;
        }
        engine::Clip& c = game.clip(path);
        EXPECT_NE(c.parent(), nullptr) << path << " is not in the scene's tree";
        EXPECT_EQ(c.name(), path.substr(path.rfind('.') + 1)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenePaths, testing::ValuesIn(kSceneTables),
                         [](const testing::TestParamInfo<SceneTable>& table) { return std::string(table.param.name); });

}  // namespace
