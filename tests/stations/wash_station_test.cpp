// The wash station played through the stage: the entry, the tray's hover looks, the five steps
// and the exact moment each ends, the drying tests, a pointer held still, the sound loops, the
// effects toggle and the exit arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <variant>
#include <vector>

#include "engine/stage.h"
#include "support/game_fixture.h"

namespace {

using engine::EventKind;
using engine::Point;

constexpr const char* kProxy = "dragClip";
constexpr const char* kHead = "bgMc.modelMc.headMc";

std::string hair(const std::string& layer) { return "bgMc.modelMc.hairMc." + layer; }
std::string tool(int n) { return "bgMc.toolMc" + std::to_string(n); }

class WashStationTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        newGameAtTheWash();
        effects();  // forget the sounds of the way here
    }
    // The wash scene opens with no iris of its own; the steam scene's must have opened.
    void newGameAtTheWash() {
        game.gotoScene("startPage");
        game.gotoScene("instPage");
        game.gotoScene("level1");
        game.gotoScene("level6");
        ticks(engine::kTicksPerSecond + 1);
    }

    int frame(const std::string& path) { return clip(path).currentFrame(); }
    int fill() { return has("barClip.barmc") ? frame("barClip.barmc") : 0; }

    void take(int n) { tap(tool(n)); }
    // Pointer moves over a hair layer: each move is one unit of work.
    void moveOver(const std::string& layer, int moves) {
        Point p = centreOf(hair(layer));
        for (int i = 0; i < moves; ++i) move(p);
    }
    // Releases over a lather layer: each is one spray.
    void sprayOn(const std::string& layer, int sprays) {
        Point p = centreOf(hair(layer));
        move(p);
        for (int i = 0; i < sprays; ++i) stage().pointerUp(p);
    }
    bool parked() {
        engine::Clip& proxy = clip(kProxy);
        return proxy.currentFrame() == 1 && proxy.x() == 1000 && !stage().isAttached(proxy);
    }

    // The shortest way through each step: straight sweeps over the three parts of the hair.
    void wet() {
        take(1);
        for (const char* w : {"w1", "w2", "w3"}) moveOver(w, 44);
    }
    void shampoo() {
        take(2);
        sprayOn("b1", 9);
        sprayOn("b2", 9);
        sprayOn("b3", 8);
    }
    void rinse() {
        take(1);
        for (const char* b : {"b1", "b2", "b3"}) moveOver(b, 59);
    }
    void reachDrying() {
        wet();
        shampoo();
        rinse();
    }
    void dryOver(const std::string& section, int moves) { moveOver(section, moves); }
    void reachCrying() {
        reachDrying();
        take(3);
        dryOver("h4", 99);
    }
};

TEST_F(WashStationTest, EntryPutsOnTheWashLookAndArmsTheShower) {
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(frame(hair("h" + std::to_string(n))), 2) << "h" << n;
    EXPECT_EQ(frame(hair("h9")), 1);  // only eight of the nine sections
    EXPECT_TRUE(clip(tool(1)).clickable());
    for (int n = 2; n <= 4; ++n) EXPECT_FALSE(clip(tool(n)).clickable()) << "tool " << n;
    EXPECT_EQ(frame("arrowMc"), 2);
    EXPECT_EQ(frame("txtMc"), 1);
    EXPECT_FALSE(clip("bgMc.modelMc.hitMc").visible());
    EXPECT_TRUE(parked());
    const std::pair<EventKind, const char*> handlers[] = {{EventKind::Down, "downFunc"},
                                                          {EventKind::Up, "upFunc"},
                                                          {EventKind::Over, "overFun"},
                                                          {EventKind::Move, "moveFunc"}};
    for (const auto& [kind, name] : handlers) EXPECT_TRUE(stage().listeners().has(kind, name)) << name;
}

TEST_F(WashStationTest, OnlyTheArmedIdleToolTakesTheHoverLook) {
    move(pointOf(tool(2)));
    EXPECT_EQ(frame(tool(2)), 1);
    EXPECT_TRUE(effects().empty());
    move(pointOf(tool(1)));
    EXPECT_EQ(frame(tool(1)), 2);
    EXPECT_EQ(effects(), std::vector<std::string>{"btns"});
    move(pointOf(tool(3)));
    EXPECT_EQ(frame(tool(1)), 1);
    EXPECT_EQ(frame(tool(3)), 1);
    take(1);
    move(pointOf(tool(1)));
    EXPECT_EQ(frame(tool(1)), 3);  // in use, whatever the pointer does
}

TEST_F(WashStationTest, TakingTheShowerStartsTheWettingAndItsLoop) {
    move(pointOf(tool(1)));
    effects();  // the hover's sound
    take(1);
    EXPECT_EQ(frame(tool(1)), 3);
    EXPECT_FALSE(clip(tool(1)).clickable());
    EXPECT_EQ(frame(kProxy), 2);
    EXPECT_TRUE(stage().isAttached(clip(kProxy)));
    EXPECT_FALSE(stage().cursorVisible());
    EXPECT_EQ(frame("barClip"), 2);
    EXPECT_EQ(frame("arrowMc"), 3);
    EXPECT_TRUE(game.sound().showerLooping());
    EXPECT_EQ(effects(), std::vector<std::string>{"shower"});  // taking a tool makes no sound of its own
}

TEST_F(WashStationTest, WettingEndsExactlyWhenTheThirdLayerReachesItsPeak) {
    take(1);
    moveOver("w1", 43);
    EXPECT_EQ(frame(hair("w1")), 44);
    EXPECT_EQ(game.state().waterCount, 0);
    moveOver("w1", 1);
    EXPECT_EQ(frame(hair("w1")), 45);
    EXPECT_EQ(game.state().waterCount, 1);
    EXPECT_EQ(fill(), 45);  // the wetting goes on: this hit still counts on the bar
    moveOver("w1", 5);
    EXPECT_EQ(frame(hair("w1")), 45);  // a wet layer takes no more water
    EXPECT_EQ(fill(), 45);
    moveOver("w3", 44);
    EXPECT_EQ(game.state().waterCount, 2);
    moveOver("w2", 43);
    EXPECT_EQ(frame(kProxy), 2);
    EXPECT_TRUE(game.sound().showerLooping());
    moveOver("w2", 1);
    EXPECT_EQ(game.state().waterCount, 10);
    EXPECT_TRUE(parked());
    EXPECT_TRUE(stage().cursorVisible());
    EXPECT_FALSE(game.sound().showerLooping());
    EXPECT_EQ(frame("barClip"), 1);
    EXPECT_EQ(frame(tool(1)), 1);
    EXPECT_TRUE(clip(tool(2)).clickable());
    EXPECT_EQ(frame("arrowMc"), 4);
    EXPECT_EQ(frame("txtMc"), 2);
}

TEST_F(WashStationTest, ShampooEndsOnThe26thLandedSprayWithALayerStillOnNine) {
    wet();
    effects();
    take(2);
    EXPECT_EQ(frame(kProxy), 3);
    EXPECT_EQ(frame("barClip"), 3);
    effects();                      // the hover's sound
    stage().pointerUp({700, 560});  // a spray that misses the lather
    EXPECT_TRUE(effects().empty());
    sprayOn("b1", 10);
    EXPECT_EQ(frame(hair("b1")), 10);
    EXPECT_EQ(count(effects(), "spray"), 9);  // the tenth found the layer full
    sprayOn("b2", 9);
    sprayOn("b3", 7);
    EXPECT_EQ(fill(), 26);
    EXPECT_EQ(frame(kProxy), 3);
    sprayOn("b3", 1);
    EXPECT_EQ(frame(hair("b3")), 9);
    EXPECT_TRUE(parked());
    EXPECT_EQ(frame("barClip"), 1);
    EXPECT_EQ(frame(tool(2)), 1);
    EXPECT_TRUE(clip(tool(1)).clickable());
    EXPECT_EQ(frame("arrowMc"), 2);
    EXPECT_EQ(frame("txtMc"), 1);
    sprayOn("b3", 1);
    EXPECT_EQ(frame(hair("b3")), 9);  // parked: nothing sprays any more
}

TEST_F(WashStationTest, TheSecondShowerIsTheRinse) {
    wet();
    shampoo();
    take(1);
    EXPECT_EQ(frame(kProxy), 6);
    EXPECT_EQ(frame("barClip"), 4);
    EXPECT_TRUE(game.sound().showerLooping());
    moveOver("w1", 3);
    EXPECT_EQ(frame(hair("w1")), 45);  // rinsing is not wetting
    moveOver("b1", 59);
    moveOver("b2", 59);
    moveOver("b3", 58);
    EXPECT_EQ(fill(), 177);
    EXPECT_EQ(frame(kProxy), 6);
    moveOver("b3", 1);
    // The fill ends the rinse: the layer the shampoo left on 9 is one advance short of clean.
    EXPECT_EQ(frame(hair("b3")), 68);
    EXPECT_TRUE(parked());
    EXPECT_FALSE(game.sound().showerLooping());
    EXPECT_EQ(frame(tool(1)), 1);
    EXPECT_TRUE(clip(tool(3)).clickable());
    EXPECT_EQ(frame("arrowMc"), 5);
    EXPECT_EQ(frame("txtMc"), 3);
}

// One caption serves both showers, so its words must hold while the hair is dry and while it
// is full of lather.
TEST_F(WashStationTest, TheShowerCaptionIsTrueForTheWettingAndTheRinse) {
    auto words = [&] {
        std::string out;
        for (const engine::ArtItem& item : game.library().get("Caption").artOn(frame("txtMc")))
            if (auto* text = std::get_if<engine::TextArt>(&item.kind)) out += text->text;
        std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
        return out;
    };
    take(1);
    const std::string wetting = words();
    for (const char* w : {"w1", "w2", "w3"}) moveOver(w, 44);
    shampoo();
    take(1);
    ASSERT_EQ(frame(kProxy), 6);  // the rinse
    EXPECT_EQ(words(), wetting);
    EXPECT_NE(wetting.find("shower"), std::string::npos) << wetting;
    for (const char* onlyOneStep : {"wet", "dry", "rinse", "lather", "shampoo", "soap", "foam"})
        EXPECT_EQ(wetting.find(onlyOneStep), std::string::npos) << wetting;
}

// Each drying test blows its own sections; whichever ends the drying, all nine rest afterwards.
struct DryingCase {
    const char* over;
    std::vector<int> blown;
};

TEST_F(WashStationTest, EveryDryingTestBlowsItsSectionsAndEndsWithAllNineAtRest) {
    const DryingCase cases[] = {{"h4", {2, 3, 4, 5}}, {"h5", {6, 7, 8, 9}}, {"h1", {1}}};
    for (const DryingCase& c : cases) {
        SCOPED_TRACE(c.over);
        newGameAtTheWash();
        reachDrying();
        effects();
        take(3);
        EXPECT_EQ(frame(kProxy), 4);
        EXPECT_EQ(frame("barClip"), 5);
        EXPECT_TRUE(game.sound().dryerLooping());
        dryOver(c.over, 98);
        for (int n = 1; n <= 9; ++n) {
            bool blown = std::find(c.blown.begin(), c.blown.end(), n) != c.blown.end();
            EXPECT_EQ(frame(hair("h" + std::to_string(n))), blown ? 3 : (n == 9 ? 1 : 2)) << "h" << n;
        }
        for (const char* w : {"w1", "w2", "w3"}) EXPECT_EQ(frame(hair(w)), 70) << w;  // dry, and staying so
        EXPECT_EQ(fill(), 99);
        dryOver(c.over, 1);
        for (int n = 1; n <= 9; ++n) EXPECT_EQ(frame(hair("h" + std::to_string(n))), 2) << "h" << n;
        EXPECT_TRUE(parked());
        EXPECT_FALSE(game.sound().dryerLooping());
        EXPECT_EQ(frame(kHead), 5);
        EXPECT_EQ(count(effects(), "cry"), 1);
        EXPECT_EQ(frame(tool(3)), 1);
        EXPECT_TRUE(clip(tool(4)).clickable());
        EXPECT_EQ(frame("arrowMc"), 8);
        EXPECT_EQ(frame("txtMc"), 4);
    }
}

TEST_F(WashStationTest, BlownSectionsSettleBackByThemselves) {
    reachDrying();
    take(3);
    dryOver("h4", 1);
    EXPECT_EQ(frame(hair("h3")), 3);
    ticks(30);
    EXPECT_EQ(frame(hair("h3")), 2);
}

TEST_F(WashStationTest, APointerHeldStillAdvancesNothing) {
    take(1);
    moveOver("w1", 1);
    ticks(90);
    EXPECT_EQ(frame(hair("w1")), 2);
    EXPECT_EQ(fill(), 2);
    moveOver("w1", 43);
    moveOver("w2", 44);
    moveOver("w3", 44);
    take(2);
    sprayOn("b1", 1);
    ticks(90);
    EXPECT_EQ(frame(hair("b1")), 2);
    EXPECT_EQ(fill(), 2);
}

TEST_F(WashStationTest, LoopsPlayOnWithTheEffectsSwitchedOffUntilTheProxyParks) {
    take(1);
    clip("snd_mc1").gotoAndStop(2);
    EXPECT_TRUE(game.sound().showerLooping());
    for (const char* w : {"w1", "w2", "w3"}) moveOver(w, 44);
    EXPECT_FALSE(game.sound().showerLooping());
}

TEST_F(WashStationTest, WithTheEffectsOffEveryStepRunsTheSameInSilence) {
    clip("snd_mc1").gotoAndStop(2);
    reachCrying();
    take(4);
    move(centreOf("bgMc.modelMc.hitMc"));
    stage().pointerUp(centreOf("bgMc.modelMc.hitMc"));
    ticks(34);
    EXPECT_EQ(frame("arrowMc"), 6);
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(game.sound().showerLooping());
    EXPECT_FALSE(game.sound().dryerLooping());
}

TEST_F(WashStationTest, TheDuckCheersHerUpOnlyWhenDroppedOnHer) {
    reachCrying();
    effects();
    take(4);
    EXPECT_EQ(frame(kProxy), 5);
    EXPECT_EQ(frame("arrowMc"), 7);
    EXPECT_EQ(frame("barClip"), 1);
    stage().pointerUp({740, 560});  // beside her: still held
    EXPECT_EQ(frame(kProxy), 5);
    EXPECT_TRUE(stage().isAttached(clip(kProxy)));
    Point her = centreOf("bgMc.modelMc.hitMc");
    move(her);
    stage().pointerUp(her);
    EXPECT_EQ(frame(kHead), 7);
    EXPECT_TRUE(parked());
    EXPECT_EQ(frame("arrowMc"), 1);
    EXPECT_EQ(frame(tool(4)), 3);
    ticks(33);
    EXPECT_EQ(frame(kHead), 7);
    EXPECT_FALSE(clip("arrowMc").clickable());
    ticks(1);  // the duck show's frame 35: stepone5
    EXPECT_EQ(frame("arrowMc"), 6);
    EXPECT_TRUE(clip("arrowMc").clickable());
    EXPECT_EQ(frame(kHead), 6);
    EXPECT_EQ(frame("txtMc"), 5);
    EXPECT_EQ(count(effects(), "laugh"), 1);
    ticks(60);
    // Her laugh ends clear: the head keeps this frame in every later scene.
    engine::Clip& laugh = clip(std::string(kHead) + ".laughMc");
    EXPECT_FALSE(laugh.isPlaying());
    EXPECT_TRUE(laugh.localBounds().empty());
}

// The wash layers keep their last frames for the rest of the game, over the hair the later
// stations style and colour: once the wash is done they draw nothing.
TEST_F(WashStationTest, NothingOfTheWashShowsInTheLaterScenes) {
    reachCrying();
    take(4);
    Point her = centreOf("bgMc.modelMc.hitMc");
    move(her);
    stage().pointerUp(her);
    ticks(34);
    tap("arrowMc");
    ASSERT_EQ(game.scene(), "level2");
    std::vector<int> lather;
    for (const char* b : {"b1", "b2", "b3"}) lather.push_back(frame(hair(b)));
    EXPECT_EQ(lather, (std::vector<int>{69, 69, 68}));  // the rinse ends one advance short
    for (const char* w : {"w1", "w2", "w3"}) EXPECT_EQ(frame(hair(w)), 70) << w;
    game.gotoScene("level3");
    ticks(40);
    clip("bgMc.modelMc").setAlpha(1);  // the steam station's fade-in, which the way here skips
    Picture shown = picture();
    clip("bgMc.modelMc.hairMc").setVisible(false);
    EXPECT_EQ(differingPixels(shown, picture()), 0);
}

TEST_F(WashStationTest, TheExitArrowLeadsOnOnlyOnceItShowsTheWayOut) {
    reachCrying();
    press("arrowMc");
    EXPECT_EQ(game.scene(), "level6");
    take(4);
    Point her = centreOf("bgMc.modelMc.hitMc");
    move(her);
    stage().pointerUp(her);
    ticks(34);
    effects();
    tap("arrowMc");
    EXPECT_EQ(game.scene(), "level2");
    EXPECT_EQ(count(effects(), "btn"), 1);
    for (const char* name : {"downFunc", "upFunc", "overFun", "moveFunc"}) {
        bool found = false;
        for (EventKind k : {EventKind::Down, EventKind::Up, EventKind::Over, EventKind::Move})
            found = found || stage().listeners().has(k, name);
        EXPECT_FALSE(found) << name;
    }
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(frame(tool(n)), 1) << "tool " << n;
    EXPECT_EQ(frame(tool(4)), 3);  // the only tool still in use when the station is left
}

}  // namespace
