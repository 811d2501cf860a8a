// The house interstitial advert: ready a moment after a load, shown over everything, closed by
// its round button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/clip.h"
#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "shell/automation/runner.h"
#include "shell/house_ads.h"
#include "shell/salon_game.h"

namespace {

constexpr int kDelay = 2 * engine::kTicksPerSecond;  // longer than the entry iris

class HouseAdvert : public ::testing::Test {
protected:
    platform::HeadlessServices h{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    std::unique_ptr<shell::SalonGame> game;

    // The services of a game whose adverts are house adverts with `delay`, made for its stage.
    platform::Services servicesWithAds(int delay) {
        return {h.audio, h.urls,        h.dialogs, h.http,  h.images, shell::HouseAds::forEachGame(delay),
                h.log,   h.memoryLooks, h.speech,  h.device};
    }
    platform::Services services = servicesWithAds(kDelay);
    shell::HouseAds& ads() { return dynamic_cast<shell::HouseAds&>(game->ads()); }

    void start() { game = std::make_unique<shell::SalonGame>(services, SALON_ASSETS_DIR); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) game->tick();
    }
    engine::Clip* card() { return game->root().child(shell::HouseAds::kCardName); }
    engine::Point pointOf(engine::Clip& clip) { return shell::automation::ScriptRunner::pointFor(game->stage(), clip); }
    void tap(engine::Point p) {
        game->stage().pointerMove(p);
        game->stage().pointerDown(p);
        game->stage().pointerUp(p);
    }
    void enterFinish() {
        game->gotoScene("instPage");
        game->gotoScene("final");
        ticks(engine::kTicksPerSecond + 5);  // past the entry iris
    }
};

TEST_F(HouseAdvert, TitleLoadIsReadyAfterTheDelayAndShownOverEverythingAtTheNextAdvertEntry) {
    start();
    EXPECT_FALSE(ads().isReady());
    ticks(kDelay);
    EXPECT_TRUE(ads().isReady());
    enterFinish();
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(ads().showing());
    EXPECT_EQ(game->root().children().back().get(), card());
    // Wherever the player taps, the card takes it: the scene's buttons stay untouched.
    for (const char* button : {"saveBut", "replayBut", "moregames", "snd_mc"}) {
        engine::Point p = pointOf(game->clip(button));
        engine::Clip* target = game->stage().targetAt(p);
        ASSERT_NE(target, nullptr) << button;
        EXPECT_TRUE(target == card() || target->parent() == card()) << button;
        tap(p);
    }
    EXPECT_EQ(game->scene(), "final");
    EXPECT_TRUE(h.urls.opened().empty());
    EXPECT_EQ(h.dialogs.saveRequests(), 0);
}

TEST_F(HouseAdvert, CloseButtonGivesTheSceneBackAndTheNextLoadComesLater) {
    start();
    ticks(kDelay);
    enterFinish();
    ASSERT_TRUE(ads().showing());
    tap(pointOf(*card()->child(shell::HouseAds::kCloseName)));
    EXPECT_FALSE(ads().showing());
    h.dialogs.answerSaveCancel();
    tap(pointOf(game->clip("saveBut")));
    EXPECT_EQ(h.dialogs.saveRequests(), 1);
    // The finish entry asked for the next advert: ready after the delay, then shown once.
    EXPECT_FALSE(ads().isReady());
    ticks(kDelay);
    EXPECT_TRUE(ads().isReady());
    ads().show();
    EXPECT_TRUE(ads().showing());
    int cards = 0;
    for (const auto& c : game->root().children()) cards += c->name() == shell::HouseAds::kCardName;
    EXPECT_EQ(cards, 1);  // the closed card went when the new one came
    EXPECT_FALSE(ads().isReady());
}

// A child who cannot read closes the card by its one big round button: a fingertip wide on the
// smallest phone (44 CSS px where the stage is drawn at 0.625), still at first, then beating
// until it is tapped; a tap anywhere on it closes the card, at any beat.
TEST_F(HouseAdvert, TheCloseButtonIsFingerBigAndBeatsAfterAWhile) {
    constexpr double kFingertip = 44 / 0.625;
    start();
    ticks(kDelay);
    enterFinish();
    ASSERT_TRUE(ads().showing());
    engine::Clip& close = *card()->child(shell::HouseAds::kCloseName);
    engine::Rect still = close.stageBounds();
    EXPECT_GE(still.w, kFingertip * 1.3);
    EXPECT_GE(still.h, kFingertip * 1.3);
    std::vector<double> scales;
    for (int i = 0; i < 8 * engine::kTicksPerSecond; ++i) {
        ticks(1);
        scales.push_back(close.scaleX());
    }
    // still for a while, then growing and shrinking back, more than once
    const double rest = scales.front();
    EXPECT_TRUE(
        std::all_of(scales.begin(), scales.begin() + engine::kTicksPerSecond, [rest](double s) { return s == rest; }));
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), rest * 1.1);
    int beats = 0;
    for (size_t i = 1; i + 1 < scales.size(); ++i) beats += scales[i] > scales[i - 1] && scales[i] >= scales[i + 1];
    EXPECT_GE(beats, 4);
    // a tap near the top of the beating button closes the card
    engine::Rect now = close.stageBounds();
    engine::Point edge{now.x + now.w / 2, now.y + now.h * 0.15};
    engine::Clip* target = game->stage().targetAt(edge);
    EXPECT_EQ(target, &close) << (target ? target->path() : std::string("nothing"));
    tap(edge);
    EXPECT_FALSE(ads().showing());
}

TEST_F(HouseAdvert, NothingIsReadyWithoutInitialising) {
    start();
    shell::HouseAds uninitialised{game->stage(), 0};
    uninitialised.load();
    EXPECT_FALSE(uninitialised.isReady());
    uninitialised.show();
    EXPECT_EQ(card(), nullptr);
}

TEST_F(HouseAdvert, EachGameHasAdvertsOfItsOwnOnItsOwnStage) {
    start();
    shell::SalonGame other(services, SALON_ASSETS_DIR);
    EXPECT_NE(&other.ads(), &game->ads());
    ticks(kDelay);  // only the first game's clock moves
    EXPECT_TRUE(game->ads().isReady());
    EXPECT_FALSE(other.ads().isReady());
}

TEST_F(HouseAdvert, WithoutADelayALoadIsReadyAtOnce) {
    platform::Services s = servicesWithAds(0);
    shell::SalonGame g(s, SALON_ASSETS_DIR);
    auto& quick = dynamic_cast<shell::HouseAds&>(g.ads());
    EXPECT_TRUE(quick.isReady());
    g.gotoScene("instPage");
    EXPECT_EQ(g.root().child(shell::HouseAds::kCardName), nullptr);  // the instructions show none
    g.gotoScene("final");
    EXPECT_TRUE(quick.showing());
    EXPECT_FALSE(quick.isReady());  // the finish entry's own load waits until this one is closed
    quick.close();
    EXPECT_TRUE(quick.isReady());
}

}  // namespace
