// Seeded random pointer streams over every scene: the game must never crash, hang or break
// one of its invariants, whatever a child does with the pointer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>

#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

// Maps a stage listener's name to the scenes it may be registered in. violation() reports a listed
// name found in another scene but ignores names missing from the table, so a new handler goes
// unchecked until it is added here. The test also uses the table to remove handlers before it
// forces a scene change.
const std::map<std::string, std::set<std::string>> kStageHandlerScenes = {
    {"downFunc", {"level6"}},    {"upFunc", {"level6"}},     {"overFun", {"level6"}},      {"moveFunc", {"level6"}},
    {"mousemove02", {"level2"}}, {"overFun2", {"level2"}},   {"mouseclick02", {"level2"}}, {"mousedown1", {"level3"}},
    {"mouseup1", {"level3"}},    {"mousemove1", {"level3"}}, {"overFun3", {"level3"}},     {"mouseclick3", {"level4"}},
    {"mousedown4", {"level5"}},  {"mouseup4", {"level5"}},
};

struct Proxy {
    const char* path;
    int parkingFrame;
    bool parkingFrameIsCarried;  // the dress-up proxy rests on the first cap's picture, and carries it there too
};
const Proxy kProxies[] = {
    {"dragClip", 1, false}, {"draggermc", 1, false}, {"brush_mc", 1, false}, {"dressClip", 7, true}};

// The controls that move each scene on, tapped now and then.
const std::map<std::string, std::vector<std::string>> kOnwards = {
    {"startPage", {"playBut", "moregames", "fb", "cross", "lookBookBut"}},
    {"instPage", {"goBut", "moregames"}},
    {"level1", {"bgMc.steamMc", "bgMc.steamMc.steam.onBut", "bgMc.towelMc"}},
    {"level6", {"bgMc.toolMc1", "bgMc.toolMc2", "bgMc.toolMc3", "bgMc.toolMc4", "arrowMc"}},
    {"level2", {"nextBut1", "resetBut", "item1MC", "item6MC"}},
    {"level3", {"nextBut2", "backBut", "coloropt1_mc", "resetBut"}},
    {"level4", {"nextBut1", "backBut", "lipsBut"}},
    {"level5", {"finishBut", "backBut", "resetBut"}},
    {"final", {"replayBut", "saveBut", "printBut", "moregames", "cross"}},
    {"lookBook", {"lookCard1", "lookCard2", "lookNext", "lookPrev", "lookBin", "lookBack"}},
};

// At most one glow filter may exist across these ten clips, and an h01_mc child of theirs must be
// opaque once no tween runs. Paths absent from the current scene are skipped.
const char* const kSectionPaths[] = {"bgMc.modelMc.hairMC_mc.h1_mc", "bgMc.modelMc.hairMC_mc.h2_mc",
                                     "bgMc.modelMc.hairMC_mc.h3_mc", "bgMc.modelMc.hairMC_mc.h4_mc",
                                     "bgMc.modelMc.hairMC_mc.h5_mc", "bgMc.modelMc.hairMC_mc.h6_mc",
                                     "bgMc.modelMc.hairMC_mc.h7_mc", "bgMc.modelMc.hairMC_mc.h8_mc",
                                     "bgMc.modelMc.hairMC_mc.h9_mc", "bgMc.modelMc.backhair_mc"};

// The stream's seed and length: SALON_MONKEY_SEED and SALON_MONKEY_EVENTS when set, so a longer
// search runs the same test (README, "The monkey").
long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    return *end == '\0' && value > 0 ? value : fallback;
}

class Monkey : public GameFixture {
protected:
    std::string violation() {
        const std::string scene = game.scene();
        bool known = false;
        for (const char* l : shell::kSceneLabels) known |= scene == l;
        if (!known) return "scene label '" + scene + "'";

        int glowing = 0;
        for (const char* p : kSectionPaths)
            if (has(p))
                for (const auto& f : clip(p).filters()) glowing += std::holds_alternative<engine::GlowFilter>(f);
        if (glowing > 1) return std::to_string(glowing) + " sections glow";

        for (const Proxy& px : kProxies) {
            if (!has(px.path)) continue;
            engine::Clip& c = clip(px.path);
            bool attached = stage().isAttached(c);
            bool parked = !attached && c.currentFrame() == px.parkingFrame && c.x() == 1000;
            bool holding = attached && (c.currentFrame() != px.parkingFrame || px.parkingFrameIsCarried);
            if (!parked && !holding)
                return std::string(px.path) + " neither parked nor holding (frame " + std::to_string(c.currentFrame()) +
                       ", x " + std::to_string(c.x()) + (attached ? ", attached)" : ")");
        }

        for (engine::EventKind kind : {engine::EventKind::Down, engine::EventKind::Up, engine::EventKind::Click,
                                       engine::EventKind::Move, engine::EventKind::Over}) {
            auto names = stage().listeners().names(kind);
            std::set<std::string> unique(names.begin(), names.end());
            if (unique.size() != names.size()) return "a stage handler registered twice";
            for (const auto& n : names) {
                auto it = kStageHandlerScenes.find(n);
                if (it != kStageHandlerScenes.end() && !it->second.count(scene))
                    return "stage handler " + n + " registered in " + scene;
            }
        }

        for (engine::Clip* c : stage().allClips())
            if (c->currentFrame() < 1 || c->currentFrame() > c->totalFrames())
                return "clip " + c->path() + " on frame " + std::to_string(c->currentFrame());

        // A restyle fades its section's hair out and, after a pause, in again: between the two no
        // tween runs, yet the hair is not at rest while its style layer stands on a transition frame.
        if (stage().tweens().runningCount() == 0)
            for (const char* p : kSectionPaths) {
                const std::string section(p);
                if (!has(section + ".h01_mc") || restyling(section)) continue;
                if (clip(section + ".h01_mc").alpha() != 1.0) return section + ".h01_mc not opaque at rest";
            }
        return "";
    }

    // The style layer's odd frames but its last (the idle frame) carry a transition clip.
    bool restyling(const std::string& section) {
        if (!has(section + ".h1_mc")) return false;
        const engine::Clip& style = clip(section + ".h1_mc");
        return style.currentFrame() % 2 == 1 && style.currentFrame() != style.totalFrames();
    }

    // One draw from 0 to 99 picks the action: 45% moves, 10% lone presses, 10% lone releases, 20%
    // taps, 12% drags and 3% taps on an onward control. Lone presses and releases let a button go
    // down twice or come up without having gone down. Points reach 20 beyond each edge of the 800
    // by 600 stage.
    void randomEvent(std::mt19937& rng) {
        std::uniform_real_distribution<double> sx(-20, 820), sy(-20, 620);
        std::uniform_int_distribution<int> kind(0, 99);
        int k = kind(rng);
        engine::Point p{sx(rng), sy(rng)};
        if (k < 45) {
            move(p);
        } else if (k < 55) {
            stage().pointerDown(p);
        } else if (k < 65) {
            stage().pointerUp(p);
        } else if (k < 85) {
            tap(p);
        } else if (k < 97) {  // a drag across the client, where the work happens
            // Unlike the even spread of p, these points gather around (420, 260). The press itself
            // is still at p, so a drag can begin anywhere.
            std::normal_distribution<double> nx(420, 120), ny(260, 120);
            stage().pointerDown(p);
            for (int i = 0; i < 8; ++i) move({nx(rng), ny(rng)});
            stage().pointerUp({nx(rng), ny(rng)});
        } else {
            auto it = kOnwards.find(game.scene());
            if (it != kOnwards.end()) {
                const auto& controls = it->second;
                const std::string& path = controls[rng() % controls.size()];
                // A control can be missing at this moment of the scene; the event is then spent
                // without a tap.
                if (has(path)) tap(path);
            }
        }
    }
};

TEST_F(Monkey, RandomPointerStreamsNeverBreakTheGame) {
    const long kEvents = envNumber("SALON_MONKEY_EVENTS", 200'000);
    const auto seed = static_cast<std::mt19937::result_type>(envNumber("SALON_MONKEY_SEED", 20261223));
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(kEvents) + " events");
    constexpr int kEventsPerSceneVisit = 6'000;  // then the monkey is walked on to the next scene
    const std::map<std::string, std::string> next = {
        {"startPage", "instPage"}, {"instPage", "level1"},   {"level1", "level6"}, {"level6", "level2"},
        {"level2", "level3"},      {"level3", "level4"},     {"level4", "level5"}, {"level5", "final"},
        {"final", "startPage"},    {"lookBook", "startPage"}};
    std::mt19937 rng(seed);
    std::set<std::string> visited;
    std::string scene = game.scene();
    int inScene = 0;
    for (long i = 0; i < kEvents; ++i) {
        randomEvent(rng);
        if (rng() % 4 == 0) ticks(1 + int(rng() % 3));
        if (game.scene() != scene) {
            scene = game.scene();
            inScene = 0;
        }
        visited.insert(scene);
        if (++inScene > kEventsPerSceneVisit) {
            // Scenes that need long, exact work (the wash) are walked on like a finished visit.
            // Their handlers go as the scene's own exit would remove them.
            ticks(40);
            for (const auto& [handler, scenes] : kStageHandlerScenes)
                for (engine::EventKind kind : {engine::EventKind::Down, engine::EventKind::Up, engine::EventKind::Click,
                                               engine::EventKind::Move, engine::EventKind::Over})
                    game.offStage(kind, handler);
            game.gotoScene(next.at(scene));
        }
        if (i % 16 == 0) {
            std::string v = violation();
            ASSERT_EQ(v, "") << "after event " << i << " in " << game.scene();
        }
    }
    EXPECT_EQ(visited.size(), 10u);
    // The links were tapped again and again, and the parents' gate let nothing out: a question
    // whenever the lock had run out, its padlock the rest of the time.
    EXPECT_GT(game.gate().shownCount(), 10);
    EXPECT_GT(game.gate().lockShownCount(), 20);
    EXPECT_EQ(game.gate().passedCount(), 0);
    EXPECT_TRUE(services.urls.opened().empty()) << services.urls.opened().front();
}

}  // namespace
