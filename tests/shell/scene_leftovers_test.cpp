// Each scene shows its own things: played through as the demo plays it, no scene draws a pixel of
// another station's props or of its marks on the client (the steamer, the towel and its wrap, the
// wash tools, the wet, lather and tears of the wash), though they all stay in the salon tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/automation/script.h"
#include "support/game_fixture.h"

namespace {

using shell::automation::Command;

// Things of one station that the salon tree keeps through every later scene.
struct StationThings {
    const char* scene;  // the only scene that may show them
    std::vector<std::string> paths;
};

std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> v;
    for (int n = 1; n <= count; ++n) v.push_back(prefix + std::to_string(n));
    return v;
}

const std::vector<StationThings>& stationThings() {
    static const std::vector<StationThings> things = [] {
        std::vector<std::string> steam{"bgMc.steamMc", "bgMc.towelMc"};
        for (const std::string& p : numbered("bgMc.modelMc.h", 10)) steam.push_back(p);
        std::vector<std::string> wash = numbered("bgMc.toolMc", 4);
        wash.push_back("bgMc.modelMc.hairMc");
        wash.push_back("bgMc.modelMc.headMc");
        return std::vector<StationThings>{{"level1", steam}, {"level6", wash}};
    }();
    return things;
}

// Every scene, each looked at once at least by the demo's screenshots.
const char* const kScenes[] = {"startPage", "instPage", "level1", "level6", "level2",
                               "level3",    "level4",   "level5", "final"};

class SceneLeftovers : public testing_support::GameFixture {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("salon-leftovers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    shell::automation::HeadlessHost host{services};

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        GameFixture::TearDown();
    }

    // How many pixels of the stage the clip changes, as the window would show it now.
    int pixelsDrawnBy(engine::Clip& c) {
        Picture with = picture();
        bool was = c.visible();
        c.setVisible(false);
        Picture without = picture();
        c.setVisible(was);
        return differingPixels(with, without);
    }
};

TEST_F(SceneLeftovers, NoSceneShowsAnotherStationsThings) {
    std::ifstream file(SALON_ASSETS_DIR "/demo/demo.txt");
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = shell::automation::parseScript(text.str());
    ASSERT_TRUE(std::holds_alternative<shell::automation::Script>(parsed));
    const auto& script = std::get<shell::automation::Script>(parsed);

    shell::automation::ScriptRunner runner(game, host, dir);
    std::ostringstream err;
    std::map<std::string, int> looked;
    for (const Command& c : script.commands) {
        if (c.kind != Command::Kind::Shot) {
            ASSERT_EQ(runner.runCommand(c, err), shell::automation::kScriptDone) << c.text << ": " << err.str();
            continue;
        }
        const std::string scene = game.scene();
        ++looked[scene];
        for (const StationThings& s : stationThings()) {
            if (scene == s.scene) continue;
            for (const std::string& path : s.paths) {
                if (!has(path)) continue;  // not in this scene's tree at all
                EXPECT_EQ(pixelsDrawnBy(clip(path)), 0) << path << " shows in " << scene << " (" << c.text << ")";
            }
        }
        if (scene == "final") break;  // the finish is the last scene; the rest saves and prints
    }
    for (const char* scene : kScenes) EXPECT_GT(looked[scene], 0) << scene << " was never looked at";
}

TEST_F(SceneLeftovers, TheStationPropsStandOffTheStageOutsideTheirOwnScene) {
    const engine::Rect stageArea{0, 0, 800, 600};
    // Forward through the salon, with the back steps between the later stations.
    for (const char* scene : {"instPage", "level1", "level6", "level2", "level3", "level2", "level3", "level4",
                              "level3", "level4", "level5", "level4", "level5", "final"}) {
        testing_support::jumpTo(game, {scene});
        ticks(1);
        for (const StationThings& s : stationThings()) {
            for (const std::string& path : s.paths) {
                if (path.rfind("bgMc.modelMc.", 0) == 0 || !has(path)) continue;  // the props, not her marks
                bool inView = clip(path).stageBounds().intersects(stageArea);
                EXPECT_EQ(inView, std::string(scene) == s.scene) << path << " in " << scene;
            }
        }
    }
}

}  // namespace
