// The steam station played through the stage: its entry, the four taps with the timings of
// the animations between them, taps on controls that are not armed, silence with the effects
// off, the handler that outlives the scene, and a second visit after a replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/stage.h"
#include "support/game_fixture.h"

namespace {

using engine::EventKind;

// Plays level1 tap by tap and checks the exact tick at which each animation arms the next control.
// The helpers bringSteamer, steam and takeSteamerAway each make one tap and wait out its
// animation, and they work only in that order, since a tap on a control that is not armed does
// nothing. A tap on the towel then leads to level6. Progress is read from clip frames, clickable
// flags and sounds, and a tap by itself advances no clip, so tick counts can be exact.
constexpr const char* kSteamer = "bgMc.steamMc";
// The switch lies inside the steamer. While the steamer's childrenClickable is off, a tap at the
// switch goes to the steamer itself.
constexpr const char* kSwitch = "bgMc.steamMc.steam.onBut";
constexpr const char* kBoil = "bgMc.steamMc.steam.boilMc";
constexpr const char* kTowel = "bgMc.towelMc";
constexpr const char* kModel = "bgMc.modelMc";

// Ticks from each tap to the step its animation ends with.
constexpr int kSteamerComing = 14, kSteaming = 99, kSteamerLeaving = 15, kTowelToWash = 21;
// The entry iris covers the scene for a second; taps land once it has opened.
constexpr int kIrisTicks = engine::kTicksPerSecond + 1;

class SteamStationTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        enterSteam();
        ticks(kIrisTicks);
        effects();  // forget the sounds of the way here
    }
    // Arrives at the steam station the way a new game does.
    void enterSteam() {
        // Also used by tests to enter a second time. The start page is part of the route because
        // an advert is loaded there, ready for the entry to level1.
        game.gotoScene("startPage");
        game.gotoScene("instPage");
        game.gotoScene("level1");
    }

    // A step's animation has ended: the steamer rests on `steamerFrame`, the control of the next
    // tap is armed, and the arrow and the caption show that tap.
    void expectArmedAtRest(int steamerFrame, const char* armed, int arrowFrame, int captionFrame) {
        EXPECT_EQ(clip(kSteamer).currentFrame(), steamerFrame);
        EXPECT_FALSE(clip(kSteamer).isPlaying());
        EXPECT_TRUE(clip(armed).clickable()) << armed;
        EXPECT_EQ(clip("arrowMc").currentFrame(), arrowFrame);
        EXPECT_EQ(clip("txtMc").currentFrame(), captionFrame);
    }

    // Everything a tap could change, to compare before and after.
    using Snapshot = std::tuple<int, int, int, int, int, int, int, bool, bool, bool, std::string>;
    Snapshot snapshot() {
        // The values must follow the order of the Snapshot type: seven frames, three clickable
        // flags, then the scene.
        return {clip(kSteamer).currentFrame(),
                clip(kSwitch).currentFrame(),
                clip(kBoil).currentFrame(),
                clip(kTowel).currentFrame(),
                clip("arrowMc").currentFrame(),
                clip("txtMc").currentFrame(),
                clip("barClip").currentFrame(),
                clip(kSteamer).clickable(),
                clip(kSwitch).clickable(),
                clip(kTowel).clickable(),
                game.scene()};
    }
    void expectTapsChangeNothing(std::initializer_list<const char*> paths) {
        effects();  // the sounds of the taps that led here
        for (const char* path : paths) {
            // Taken anew for each path so that a failure names the tap that caused it. No tick
            // passes between the two snapshots, so even clips that are playing must compare equal.
            Snapshot before = snapshot();
            tap(path);
            EXPECT_EQ(snapshot(), before) << "a tap on " << path;
            // Kept in a variable because reading the effects empties the list, and both the check
            // and its message need it.
            std::vector<std::string> sounds = effects();
            EXPECT_TRUE(sounds.empty()) << "a tap on " << path << ": " << (sounds.empty() ? "" : sounds[0]);
        }
    }
    // Ends with the steamer stopped on frame 16 and the switch armed.
    void bringSteamer() {
        tap(kSteamer);
        ticks(kSteamerComing);
    }
    // Ends with the switch armed again and still on. The next tap on it belongs to
    // takeSteamerAway: the same control does a different thing depending on the step reached.
    void steam() {
        tap(kSwitch);
        ticks(kSteaming);
    }
    // Ends with the steamer stopped on frame 32 and the towel armed.
    void takeSteamerAway() {
        tap(kSwitch);
        ticks(kSteamerLeaving);
    }
};

TEST_F(SteamStationTest, EntryArmsTheSteamerAndHidesTheClientAndTowel) {
    // Enters again because SetUp has already run the ticks in which the client and towel fade in,
    // and their alpha would no longer be 0.
    enterSteam();
    EXPECT_EQ(clip("arrowMc").currentFrame(), 10);
    EXPECT_EQ(clip("txtMc").currentFrame(), 7);
    EXPECT_TRUE(clip(kSteamer).clickable());
    EXPECT_FALSE(clip(kSteamer).childrenClickable());
    EXPECT_FALSE(clip(kSwitch).clickable());
    EXPECT_FALSE(clip(kTowel).clickable());
    EXPECT_EQ(clip(kModel).alpha(), 0);
    EXPECT_EQ(clip(kTowel).alpha(), 0);
    EXPECT_EQ(clip("barClip").currentFrame(), 1);
    EXPECT_TRUE(stage().listeners().has(EventKind::Click, "mouseclick5"));
    EXPECT_EQ(game.sound().musicState().asset, "bg");
}

TEST_F(SteamStationTest, AReadyInterstitialShowsAtTheEntryAndTheStationRunsOnBehindIt) {
    services.ads.fill(true);
    game.gotoScene("startPage");  // loads one
    int loads = services.ads.loads();
    game.gotoScene("instPage");
    game.gotoScene("level1");
    // The plain count of 1 also shows that the entry made by SetUp had no advert to show.
    EXPECT_EQ(services.ads.shown(), 1);
    EXPECT_EQ(services.ads.loads(), loads + 1);
    EXPECT_EQ(clip("maskanim").currentFrame(), 2);
    EXPECT_TRUE(clip(kSteamer).clickable());
    // Nothing closes the advert, yet ten ticks later the fade-in has begun, so the station does
    // not wait for it.
    ticks(10);
    EXPECT_EQ(clip(kModel).alpha(), 0.5);
}

TEST_F(SteamStationTest, ClientAndTowelShowAtHalfOpacityAfterTenTicksAndFullASecondLater) {
    enterSteam();
    ticks(9);
    EXPECT_EQ(clip(kModel).alpha(), 0);
    EXPECT_EQ(clip(kTowel).alpha(), 0);
    ticks(1);
    for (const char* path : {kModel, kTowel}) EXPECT_DOUBLE_EQ(clip(path).alpha(), 0.5) << path;
    ticks(engine::kTicksPerSecond / 2);
    // Halfway through the second an even fade from 0.5 to 1 would be at 0.75, so being above 0.9
    // tells the ease-out from a linear one. The two half-second waits make up the full second only
    // while kTicksPerSecond is even.
    EXPECT_GT(clip(kModel).alpha(), 0.9);  // a strong ease-out
    EXPECT_LT(clip(kModel).alpha(), 1);
    ticks(engine::kTicksPerSecond / 2);
    EXPECT_EQ(clip(kModel).alpha(), 1);
    EXPECT_EQ(clip(kTowel).alpha(), 1);
}

TEST_F(SteamStationTest, FourTapsInOrderEachArmedWhenTheAnimationBeforeItEnds) {
    tap(kSteamer);
    EXPECT_EQ(effects(), std::vector<std::string>{"btn"});
    EXPECT_FALSE(clip(kSteamer).clickable());
    EXPECT_EQ(clip("arrowMc").currentFrame(), 1);
    ticks(kSteamerComing - 1);
    EXPECT_EQ(clip(kSteamer).currentFrame(), 15);
    EXPECT_FALSE(clip(kSwitch).clickable());
    ticks(1);  // step1
    expectArmedAtRest(16, kSwitch, 11, 8);
    EXPECT_TRUE(clip(kSteamer).childrenClickable());

    tap(kSwitch);
    EXPECT_EQ(effects(), std::vector<std::string>{"btn"});
    EXPECT_EQ(clip(kSwitch).currentFrame(), 2);
    EXPECT_EQ(clip(kBoil).currentFrame(), 2);
    EXPECT_EQ(clip("barClip").currentFrame(), 6);
    EXPECT_EQ(clip("arrowMc").currentFrame(), 1);
    ticks(kSteaming - 1);
    EXPECT_EQ(clip("barClip").currentFrame(), 6);
    EXPECT_EQ(clip("barClip.barmc").currentFrame(), 99);
    ticks(1);  // step2
    EXPECT_EQ(clip("barClip").currentFrame(), 1);
    EXPECT_EQ(clip("txtMc").currentFrame(), 9);
    EXPECT_EQ(clip(kBoil).currentFrame(), 1);
    EXPECT_EQ(clip("arrowMc").currentFrame(), 11);
    EXPECT_TRUE(clip(kSwitch).clickable());

    tap(kSwitch);
    EXPECT_EQ(effects(), std::vector<std::string>{"btn"});
    EXPECT_EQ(clip(kSwitch).currentFrame(), 2);  // it leaves with the steamer, still on
    EXPECT_EQ(clip(kSteamer).currentFrame(), 17);
    ticks(kSteamerLeaving - 1);
    EXPECT_FALSE(clip(kTowel).clickable());
    ticks(1);  // step3
    expectArmedAtRest(32, kTowel, 12, 10);

    tap(kTowel);
    EXPECT_EQ(effects(), std::vector<std::string>{"btn"});
    EXPECT_EQ(clip(kTowel).currentFrame(), 2);
    EXPECT_EQ(clip("arrowMc").currentFrame(), 1);
    for (int n = 1; n <= 10; ++n) {
        engine::Clip& fx = clip(std::string(kModel) + ".h" + std::to_string(n));
        EXPECT_EQ(fx.currentFrame(), 2) << "h" << n;
        EXPECT_TRUE(fx.isPlaying()) << "h" << n;
    }
    ticks(kTowelToWash - 1);
    EXPECT_EQ(game.scene(), "level1");
    ticks(1);
    EXPECT_EQ(game.scene(), "level6");
    EXPECT_FALSE(clip(kSteamer).clickable());
    EXPECT_FALSE(clip(kSwitch).clickable());
    EXPECT_FALSE(clip(kTowel).clickable());
}

// The wash's first tool can be taken as soon as its scene shows: by then the towel is off her
// hair, its little effects are over and it lies still on the trolley.
TEST_F(SteamStationTest, TheTowelsLookIsOverWhenTheWashBegins) {
    bringSteamer();
    steam();
    takeSteamerAway();
    tap(kTowel);
    ticks(kTowelToWash);
    ASSERT_EQ(game.scene(), "level6");
    Picture shown = picture();
    std::vector<std::string> towelClips{std::string(kTowel) + ".wrapMc"};
    for (int n = 1; n <= 10; ++n) towelClips.push_back(std::string(kModel) + ".h" + std::to_string(n));
    for (const std::string& path : towelClips) EXPECT_FALSE(clip(path).isPlaying()) << path;
    // The picture was taken with these effects in place. Hiding them must change no pixel, which
    // proves that they stopped on a frame that draws nothing.
    for (int n = 1; n <= 10; ++n) clip(std::string(kModel) + ".h" + std::to_string(n)).setVisible(false);
    EXPECT_EQ(differingPixels(shown, picture()), 0);
}

TEST_F(SteamStationTest, TapsOnControlsThatAreNotArmedChangeNothing) {
    expectTapsChangeNothing({kTowel});  // waiting for the steamer (its switch is part of it yet)
    tap(kSteamer);
    // The step helpers cannot be used here because the checks fall in the middle of the
    // animations. Each wait is split so that its parts still add up: 3 + 11 = 14, 10 + 89 = 99 and
    // 4 + 11 = 15.
    ticks(3);
    expectTapsChangeNothing({kSteamer, kSwitch, kTowel});  // the steamer is coming
    ticks(kSteamerComing - 3);
    expectTapsChangeNothing({kTowel});
    tap(kSwitch);
    ticks(10);
    expectTapsChangeNothing({kSwitch, kSteamer, kTowel});  // steaming
    ticks(kSteaming - 10);
    tap(kSwitch);
    ticks(4);
    expectTapsChangeNothing({kSwitch, kSteamer, kTowel});  // the steamer is leaving
    ticks(kSteamerLeaving - 4);
    // The towel is left out because it is armed now and a tap would start the last step.
    expectTapsChangeNothing({kSwitch, kSteamer});
    tap(kTowel);
    ticks(3);
    expectTapsChangeNothing({kTowel, kSwitch, kSteamer});  // the towel is on
}

TEST_F(SteamStationTest, SwitchTappedWhileSteamingLeavesTheFillRunning) {
    bringSteamer();
    tap(kSwitch);
    ticks(40);
    tap(kSwitch);
    // After 40 ticks the fill is on 1 + 40 = 41, so the second tap neither restarted nor stopped
    // it. The steamer on 16 instead of 17 shows that it was not sent away early either.
    EXPECT_EQ(clip("barClip.barmc").currentFrame(), 41);
    EXPECT_EQ(clip(kSteamer).currentFrame(), 16);
    ticks(kSteaming - 40);
    EXPECT_EQ(clip("txtMc").currentFrame(), 9);  // the steaming still ends on time
}

TEST_F(SteamStationTest, WithTheEffectsOffTheTapsAreSilentAndTheStationRunsTheSame) {
    // Frame 2 of this clip is the state in which the effects are off.
    clip("snd_mc1").gotoAndStop(2);
    bringSteamer();
    steam();
    takeSteamerAway();
    tap(kTowel);
    // Covers all four taps at once, and is read before the wait so that sounds of the next scene
    // cannot enter into it.
    EXPECT_TRUE(effects().empty());
    ticks(kTowelToWash);
    EXPECT_EQ(game.scene(), "level6");
}

TEST_F(SteamStationTest, ClicksInLaterScenesStillReachTheHandlerAndChangeNothing) {
    bringSteamer();
    steam();
    takeSteamerAway();
    tap(kTowel);
    ticks(kTowelToWash);
    ASSERT_EQ(game.scene(), "level6");
    EXPECT_TRUE(stage().listeners().has(EventKind::Click, "mouseclick5"));
    int steamer = clip(kSteamer).currentFrame(), towel = clip(kTowel).currentFrame();
    tap(kSteamer);
    tap(kTowel);
    EXPECT_EQ(clip(kSteamer).currentFrame(), steamer);
    EXPECT_EQ(clip(kTowel).currentFrame(), towel);
    // The frame number alone would miss a clip set playing from where it stood, since no tick has
    // passed.
    EXPECT_FALSE(clip(kSteamer).isPlaying());
}

TEST_F(SteamStationTest, AReplayStartsTheStationAgainFromItsFirstStep) {
    bringSteamer();
    steam();
    // Leaves in the middle of the sequence, with the steamer on frame 16 and the switch on, so the
    // entry has to reset both to frame 1.
    enterSteam();
    EXPECT_EQ(clip(kSteamer).currentFrame(), 1);
    EXPECT_TRUE(clip(kSteamer).clickable());
    EXPECT_FALSE(clip(kSwitch).clickable());
    EXPECT_EQ(clip(kSwitch).currentFrame(), 1);
    EXPECT_EQ(clip("arrowMc").currentFrame(), 10);
    auto clicks = stage().listeners().names(EventKind::Click);
    // The handler of the first visit is still registered at this point, so entering again must not
    // add a second one.
    EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "mouseclick5"), 1);
    ticks(kIrisTicks);
    bringSteamer();
    EXPECT_EQ(clip("arrowMc").currentFrame(), 11);
}

}  // namespace
