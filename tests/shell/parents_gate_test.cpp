// The parents' gate: every link out of the game waits for a grown-up to tap three number words
// in order; a wrong key or the close button opens nothing.
#include "shell/parents_gate.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/parents_gate_layout.h"
#include "shell/promo_banner.h"
#include "support/game_fixture.h"

namespace {

namespace gate = model::gate;
using testing_support::answerGate;

constexpr const char* kServer = "http://ads.test/md.request.php";
constexpr const char* kClick = "http://ads.test/click?ad=7";
constexpr const char* kBannerTarget = "https://store.example/from-banner";

class ParentsGate : public testing_support::GameFixture {
protected:
    shell::ParentsGate& gate() { return game.gate(); }
    engine::Clip* card() { return game.root().child(gate::kName); }
    const std::vector<std::string>& opened() { return services.urls.opened(); }
    void pressKey(int digit) { tap(pointOf(std::string(gate::kName) + "." + gate::keyName(digit))); }
    void openScene() { ticks(engine::kTicksPerSecond + 5); }  // past the entry iris
    void SetUp() override { openScene(); }
};

// Each link control of each scene, and the address it stands for.
struct Link {
    const char* name;
    std::vector<const char*> scenes;  // gone through from the title, in order
    const char* control;
    std::function<std::string(const shell::Settings&)> address;
    bool clicks;  // the control's own press sound plays before the gate, as it always has
};

const Link kLinks[] = {
    {"title more games", {}, "moregames", [](const shell::Settings& s) { return s.storePage; }, true},
    {"title social", {}, "fb", [](const shell::Settings& s) { return "fb://profile/" + s.socialProfileId; }, false},
    {"instructions more games", {"instPage"}, "moregames", [](const shell::Settings& s) { return s.storePage; }, true},
    {"finish more games",
     {"instPage", "final"},
     "moregames",
     [](const shell::Settings& s) { return s.storePage; },
     true},
};

TEST_F(ParentsGate, EveryLinkWaitsForTheGateAndOnlyAPassOpensItsAddress) {
    for (const Link& link : kLinks) {
        SCOPED_TRACE(link.name);
        game.gotoScene("startPage");
        for (const char* scene : link.scenes) game.gotoScene(scene);
        const std::string scene = game.scene();
        openScene();
        effects();
        const size_t before = opened().size();

        // The control's own press sound plays before the gate, as it always has.
        tap(link.control);
        EXPECT_EQ(count(effects(), "btn"), link.clicks ? 1 : 0);
        ASSERT_TRUE(gate().showing());
        EXPECT_EQ(game.root().children().back().get(), card());  // over everything of the scene
        EXPECT_EQ(opened().size(), before);

        // Closing it, or a wrong key, opens nothing; each tap brings up a fresh gate.
        answerGate(game, false);
        EXPECT_FALSE(gate().showing());
        tap(link.control);
        ASSERT_TRUE(gate().showing());
        effects();
        pressKey((gate().question()[0] + 1) % gate::kKeys);
        EXPECT_FALSE(gate().showing());
        EXPECT_EQ(opened().size(), before);

        tap(link.control);
        ASSERT_TRUE(gate().showing());
        effects();
        answerGate(game, true);
        EXPECT_FALSE(gate().showing());
        ASSERT_EQ(opened().size(), before + 1);
        EXPECT_EQ(opened().back(), link.address(game.settings()));
        EXPECT_EQ(game.scene(), scene);
        EXPECT_TRUE(effects().empty()) << "the gate's keys are silent: nothing for a child to play with";
    }
}

TEST_F(ParentsGate, KeysFillTheDotsInOrderAndAWrongOneAfterARightOneStillFails) {
    tap("moregames");
    ASSERT_TRUE(gate().showing());
    const shell::ParentsGate::Question q = gate().question();
    for (int place = 1; place <= gate::kDigits; ++place) {
        EXPECT_EQ(clip(std::string(gate::kName) + "." + gate::wordName(place)).currentFrame(), q[place - 1] + 1);
        EXPECT_EQ(clip(std::string(gate::kName) + "." + gate::dotName(place)).currentFrame(), 1);
    }
    pressKey(q[0]);
    pressKey(q[1]);
    EXPECT_EQ(clip(std::string(gate::kName) + "." + gate::dotName(2)).currentFrame(), 2);
    EXPECT_EQ(clip(std::string(gate::kName) + "." + gate::dotName(3)).currentFrame(), 1);
    pressKey(q[0]);  // right digit, wrong place
    EXPECT_FALSE(gate().showing());
    pressKey(q[2]);  // the closed card is hidden: the tap reaches the scene, not the old gate
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(gate().passedCount(), 0);
}

TEST_F(ParentsGate, QuestionsAskThreeDifferentDigitsAndChangeFromGateToGate) {
    std::set<shell::ParentsGate::Question> seen;
    for (int i = 0; i < 40; ++i) {
        tap("moregames");
        ASSERT_TRUE(gate().showing());
        const auto q = gate().question();
        EXPECT_TRUE(q[0] != q[1] && q[1] != q[2] && q[0] != q[2]);
        seen.insert(q);
        answerGate(game, false);
        ticks(1);
    }
    EXPECT_GT(seen.size(), 30u);
}

TEST_F(ParentsGate, WhileItShowsItTakesEveryTapOfTheScene) {
    openScene();
    tap("moregames");
    ASSERT_TRUE(gate().showing());
    const int musicFrame = clip("snd_mc").currentFrame();
    for (const char* control : {"playBut", "fb", "snd_mc.snd1_mc", "snd_mc1.snd1_mc1", "cross"}) {
        engine::Point p = centreOf(control);
        engine::Clip* target = stage().targetAt(p);
        ASSERT_NE(target, nullptr) << control;
        EXPECT_TRUE(target == card() || target->parent() == card()) << control;
        tap(p);
    }
    EXPECT_EQ(game.scene(), "startPage");
    EXPECT_EQ(clip("snd_mc").currentFrame(), musicFrame);
    EXPECT_TRUE(opened().empty());
}

TEST_F(ParentsGate, ASceneChangeTakesAnOpenGateAndItsAddressAway) {
    tap("moregames");
    ASSERT_TRUE(gate().showing());
    const shell::ParentsGate::Question q = gate().question();
    pressKey(q[0]);
    game.gotoScene("instPage");
    EXPECT_FALSE(gate().showing());
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(has(std::string(gate::kName) + "." + gate::kCloseName));
    openScene();
    tap("moregames");  // a new gate, from the start: the old taps count for nothing
    ASSERT_TRUE(gate().showing());
    EXPECT_EQ(clip(std::string(gate::kName) + "." + gate::dotName(1)).currentFrame(), 1);
    game.gotoScene("level1");
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(gate().shownCount(), 2);
}

TEST_F(ParentsGate, ClosedCardsAreRemovedBetweenEvents) {
    tap("moregames");
    answerGate(game, false);
    ASSERT_NE(card(), nullptr);  // hidden: its own close tap was still being delivered
    EXPECT_FALSE(card()->visible());
    ticks(1);
    EXPECT_EQ(card(), nullptr);
}

// Random taps of a child who cannot read the words, over thousands of gates: each gate is
// closed by a wrong key or the close button long before three right keys come up in order.
TEST_F(ParentsGate, RandomTapsPassWellUnderOneGateInAHundred) {
    std::mt19937 rng(1717);
    std::uniform_real_distribution<double> x(0, 800), y(0, 600);
    constexpr int kGates = 5000;
    for (int i = 0; i < kGates; ++i) {
        tap("moregames");
        ASSERT_TRUE(gate().showing());
        for (int taps = 0; gate().showing() && taps < 200; ++taps) tap(engine::Point{x(rng), y(rng)});
        ASSERT_FALSE(gate().showing()) << "200 random taps and the gate still stands";
        ticks(1);
    }
    const double rate = double(gate().passedCount()) / kGates;
    EXPECT_LT(rate, 1.0 / 100) << gate().passedCount() << " of " << kGates;
    EXPECT_EQ(int(opened().size()), gate().passedCount());
}

class ParentsGateOff : public ::testing::Test {
protected:
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::Settings settings = [] {
        shell::Settings s = testing_support::stockSettings();
        s.parentsGate = false;
        return s;
    }();
    shell::SalonGame game{services.services, SALON_ASSETS_DIR, settings};
};

TEST_F(ParentsGateOff, ABuildForGrownUpsOpensAtOnce) {
    for (int i = 0; i < engine::kTicksPerSecond + 5; ++i) game.tick();
    testing_support::answerGate(game, false);  // nothing to answer
    engine::Point p = shell::automation::ScriptRunner::pointFor(game.stage(), game.clip("moregames"));
    game.stage().pointerMove(p);
    game.stage().pointerDown(p);
    game.stage().pointerUp(p);
    EXPECT_FALSE(game.gate().showing());
    EXPECT_EQ(services.urls.opened(), std::vector<std::string>{settings.storePage});
}

// The banner's click-through request runs as soon as it is tapped; only the opening waits.
class ParentsGateBanner : public ::testing::Test {
protected:
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::Settings settings = [] {
        shell::Settings s = testing_support::stockSettings();
        s.promoServer = kServer;
        return s;
    }();
    std::unique_ptr<shell::SalonGame> game;

    void SetUp() override {
        services.http.reply(shell::PromoBanner::advertRequest(kServer, settings.promoSiteId, settings.promoSecondId),
                            std::string("A-qx-") + kClick + "-qx-");
        services.http.reply(std::string(kClick) + "&givelink=1", kBannerTarget);
        game = std::make_unique<shell::SalonGame>(services.services, SALON_ASSETS_DIR, settings);
        game->gotoScene("instPage");
        game->gotoScene("final");
        ticks(engine::kTicksPerSecond + 5);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) game->tick();
    }
    void tapBanner() {
        engine::Point p = shell::automation::ScriptRunner::pointFor(game->stage(), game->clip("cross"));
        game->stage().pointerMove(p);
        game->stage().pointerDown(p);
        game->stage().pointerUp(p);
    }
};

TEST_F(ParentsGateBanner, TheClickThroughAddressWaitsForTheGate) {
    tapBanner();
    ticks(1);
    EXPECT_EQ(services.http.requested().back(), std::string(kClick) + "&givelink=1");
    ASSERT_TRUE(game->gate().showing());
    EXPECT_TRUE(services.urls.opened().empty());
    answerGate(*game, false);
    EXPECT_TRUE(services.urls.opened().empty());

    tapBanner();
    ticks(1);
    ASSERT_TRUE(game->gate().showing());
    answerGate(*game, true);
    EXPECT_EQ(services.urls.opened(), std::vector<std::string>{kBannerTarget});
}

TEST_F(ParentsGateBanner, AGateLeftOpenOnTheFinishGoesWithIt) {
    tapBanner();
    ticks(1);
    ASSERT_TRUE(game->gate().showing());
    game->gotoScene("startPage");
    EXPECT_FALSE(game->gate().showing());
    ticks(5);
    EXPECT_TRUE(services.urls.opened().empty());
}

}  // namespace
