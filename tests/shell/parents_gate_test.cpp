// The parents' gate: every link out of the game waits for a grown-up to work out a product
// written in words; a wrong key or the close button opens nothing and locks the links a while.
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
    std::string part(const std::string& name) { return std::string(gate::kName) + "." + name; }
    void pressKey(int digit) { tap(pointOf(part(gate::keyName(digit)))); }
    void pressOk() { tap(pointOf(part(gate::kOkName))); }
    void openScene() { ticks(engine::kTicksPerSecond + 5); }  // past the entry iris
    void waitOutLock() { ticks(int(gate().lockedSeconds() * engine::kTicksPerSecond) + 1); }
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
        EXPECT_FALSE(gate().showingLock());
        EXPECT_EQ(game.root().children().back().get(), card());  // over everything of the scene
        EXPECT_EQ(opened().size(), before);

        // Closing it, or a wrong key, opens nothing; each tap after the lock brings up a fresh gate.
        answerGate(game, false);
        EXPECT_FALSE(gate().showing());
        waitOutLock();
        tap(link.control);
        ASSERT_TRUE(gate().showing());
        effects();
        pressKey((gate().question().answerDigits()[0] + 1) % gate::kKeys);
        EXPECT_FALSE(gate().showing());
        EXPECT_EQ(opened().size(), before);
        waitOutLock();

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

// Only the product passes: not the numbers as read, not their digits turned round, not an
// answer left unfinished or run on.
TEST(GateQuestion, OnlyTheProductTypedAndTickedPasses) {
    using Outcome = shell::GateQuestion::Outcome;
    constexpr int kOk = gate::kOkKey, kClose = gate::kCloseKey;
    struct Case {
        int first, second;
        std::vector<int> keys;
        Outcome outcome;
    };
    const Case cases[] = {
        {7, 4, {2, 8, kOk}, Outcome::Passed},      {4, 7, {2, 8, kOk}, Outcome::Passed},
        {3, 4, {1, 2, kOk}, Outcome::Passed},      {9, 9, {8, 1, kOk}, Outcome::Passed},
        {5, 6, {3, 0, kOk}, Outcome::Passed},      {7, 4, {7, 4, kOk}, Outcome::Failed},  // the numbers as read
        {7, 4, {8, 2, kOk}, Outcome::Failed},      {7, 4, {1, 1, kOk}, Outcome::Failed},  // the sum
        {7, 4, {2, kOk}, Outcome::Failed},         {7, 4, {kOk}, Outcome::Failed},
        {7, 4, {2, 8, 8}, Outcome::Failed},        {7, 4, {2, 8, kClose}, Outcome::Failed},
        {7, 4, {kClose}, Outcome::Failed},         {7, 4, {2, 8}, Outcome::Going},
        {7, 4, {2, 9, 8, kOk}, Outcome::Failed},  // a wrong key ends the try: the right ones after it count for nothing
        {7, 4, {2, 8, kOk, kOk}, Outcome::Failed},
    };
    for (const Case& c : cases) {
        shell::GateQuestion q(c.first, c.second);
        Outcome last = Outcome::Going;
        for (int key : c.keys) last = q.press(key);
        EXPECT_EQ(last, c.outcome) << c.first << " x " << c.second << ", " << c.keys.size() << " keys";
    }
}

TEST(GateQuestion, EveryProductOfTwoDigitsFromThreeToNineComesUp) {
    std::set<std::pair<int, int>> seen;
    uint64_t seed = 99;
    for (int i = 0; i < 5000; ++i) {
        const shell::GateQuestion q = shell::GateQuestion::pick(seed);
        ASSERT_GE(q.first(), 3);
        ASSERT_LE(q.first(), 9);
        ASSERT_GE(q.second(), 3);
        ASSERT_LE(q.second(), 9);
        ASSERT_GE(q.answer(), 10);
        seen.insert({q.first(), q.second()});
    }
    EXPECT_EQ(seen.size(), 7u * 7u - 1u);  // all but 3 x 3
}

// A child tapping keys at random: each tap is one of the ten digits, the tick or the close
// button, until the try ends. The README promises fewer than one pass in 1,000 gates.
TEST(GateQuestion, RandomAnsweringPassesFewerThanOneGateInAThousand) {
    std::mt19937 rng(1717);
    std::uniform_int_distribution<int> key(0, gate::kCloseKey);
    uint64_t seed = 5;
    constexpr int kGates = 100'000;
    int passed = 0;
    for (int i = 0; i < kGates; ++i) {
        shell::GateQuestion q = shell::GateQuestion::pick(seed);
        shell::GateQuestion::Outcome o;
        do o = q.press(key(rng));
        while (o == shell::GateQuestion::Outcome::Going);
        passed += o == shell::GateQuestion::Outcome::Passed;
    }
    EXPECT_LE(passed, kGates / 1000);
    EXPECT_GT(passed, 0) << "a right answer typed at random must still pass";
}

TEST_F(ParentsGate, TheCardAsksInWordsAndShowsTheDigitsTyped) {
    tap("moregames");
    ASSERT_TRUE(gate().showing());
    const shell::GateQuestion q = gate().question();
    EXPECT_EQ(clip(part(gate::wordName(1))).currentFrame(), q.first() + 1);
    EXPECT_EQ(clip(part(gate::wordName(2))).currentFrame(), q.second() + 1);
    EXPECT_EQ(clip(part(gate::answerName(1))).currentFrame(), 1);
    const auto digits = q.answerDigits();
    pressKey(digits[0]);
    EXPECT_EQ(clip(part(gate::answerName(1))).currentFrame(), digits[0] + 2);
    EXPECT_EQ(clip(part(gate::answerName(2))).currentFrame(), 1);
    pressKey(digits[1]);
    EXPECT_EQ(clip(part(gate::answerName(2))).currentFrame(), digits[1] + 2);
    EXPECT_TRUE(opened().empty()) << "nothing opens before the tick";
    pressOk();
    EXPECT_FALSE(gate().showing());
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(ParentsGate, AWrongAnswerLocksTheLinksBehindThePadlock) {
    tap("moregames");
    const shell::GateQuestion q = gate().question();
    pressKey((q.answerDigits()[0] + 1) % gate::kKeys);
    ASSERT_FALSE(gate().showing());
    EXPECT_DOUBLE_EQ(gate().lockedSeconds(), 30);

    // A link tapped inside the lock shows the padlock: no question, no keys, nothing opens.
    ticks(10 * engine::kTicksPerSecond);
    tap("moregames");
    ASSERT_TRUE(gate().showing());
    EXPECT_TRUE(gate().showingLock());
    EXPECT_FALSE(has(part(gate::keyName(q.answerDigits()[0]))));
    EXPECT_FALSE(has(part(gate::kOkName)));
    ASSERT_TRUE(has(part(gate::kLockName)));
    EXPECT_EQ(clip(part(gate::kLockName)).currentFrame(), 8);  // 20 of 30 s left: 8 of 12 steps lit
    tap(engine::Point{gate::keyCentre(1)});
    answerGate(game, true);  // a pass has nothing to pass on the padlock: it closes it
    EXPECT_FALSE(gate().showing());
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(gate().shownCount(), 1);
    EXPECT_EQ(gate().lockShownCount(), 1);
    EXPECT_NEAR(gate().lockedSeconds(), 20, 0.1) << "closing the padlock neither adds to the lock nor ends it";

    // The ring runs down with the lock, and a padlock still up when it ends turns into a question.
    tap("fb");
    ASSERT_TRUE(gate().showingLock());
    ticks(15 * engine::kTicksPerSecond);
    EXPECT_EQ(clip(part(gate::kLockName)).currentFrame(), 2);
    ticks(5 * engine::kTicksPerSecond + 1);
    ASSERT_TRUE(gate().showing());
    EXPECT_FALSE(gate().showingLock());
    answerGate(game, true);
    EXPECT_EQ(opened(), std::vector<std::string>{"fb://profile/" + game.settings().socialProfileId});
}

TEST_F(ParentsGate, EachFailureInARowDoublesTheLockToFourMinutesAndAPassStartsAgain) {
    EXPECT_EQ(shell::ParentsGate::lockTicks(0), 0u);
    const double expected[] = {30, 60, 120, 240, 240};
    for (double seconds : expected) {
        tap("moregames");
        ASSERT_TRUE(gate().showing());
        ASSERT_FALSE(gate().showingLock());
        answerGate(game, false);
        EXPECT_DOUBLE_EQ(gate().lockedSeconds(), seconds);
        waitOutLock();
    }
    tap("moregames");
    answerGate(game, true);
    EXPECT_EQ(gate().passedCount(), 1);
    tap("moregames");
    answerGate(game, false);
    EXPECT_DOUBLE_EQ(gate().lockedSeconds(), 30);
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

TEST_F(ParentsGate, ASceneChangeTakesAnOpenGateAndItsAddressAwayAsAFailure) {
    tap("moregames");
    ASSERT_TRUE(gate().showing());
    pressKey(gate().question().answerDigits()[0]);
    game.gotoScene("instPage");
    EXPECT_FALSE(gate().showing());
    EXPECT_EQ(card(), nullptr);
    EXPECT_FALSE(has(part(gate::kCloseName)));
    EXPECT_DOUBLE_EQ(gate().lockedSeconds(), 30);
    waitOutLock();
    tap("moregames");  // a new gate, from the start: the old taps count for nothing
    ASSERT_TRUE(gate().showing());
    EXPECT_EQ(clip(part(gate::answerName(1))).currentFrame(), 1);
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
    ticks(int(game->gate().lockedSeconds() * engine::kTicksPerSecond) + 1);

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
