// The title and instructions screens, the shared push buttons and the overlays as a player meets
// them: each control is what a tap on it reaches, big enough for a finger, and the sound
// toggles' icons take the press in every scene, switched on or off.
#include <gtest/gtest.h>

#include <string>

#include "engine/stage.h"
#include "model/screens_layout.h"
#include "support/game_fixture.h"

namespace {

constexpr int kSettle = 40;  // ticks for an entry's iris to end

// A point where nothing takes the tap gives the name "<stage>" in place of a null clip, so a
// missed control fails with a readable mismatch between two names.
class Screens : public testing_support::GameFixture {
protected:
    std::string targetNameAt(engine::Point p) {
        engine::Clip* c = stage().targetAt(p);
        return c ? c->name() : std::string("<stage>");
    }
};

TEST_F(Screens, TitleControlsAreWhereATapReachesThem) {
    // The fixture opens on startPage, so no scene change comes first. The wait lets the iris
    // finish, and the points are then tried on the settled screen.
    ticks(kSettle);
    EXPECT_EQ(game.scene(), "startPage");
    EXPECT_EQ(targetNameAt(model::screens::kPlay), "playBut");
    EXPECT_EQ(targetNameAt(model::screens::kSocial), "fb");
    EXPECT_EQ(targetNameAt(model::screens::kTitleMoreGames), "moregames");
    EXPECT_TRUE(has("cross"));
}

TEST_F(Screens, InstructionsControlsAreWhereATapReachesThem) {
    game.gotoScene("instPage");
    ticks(kSettle);
    EXPECT_EQ(targetNameAt(model::screens::kGo), "goBut");
    EXPECT_EQ(targetNameAt(model::screens::kInstMoreGames), "moregames");
    // The title's play button must be gone, which shows that the scene change removed the old
    // controls and did not just lay new ones over them.
    EXPECT_FALSE(has("playBut"));
}

TEST_F(Screens, SharedButtonsAreRoundPushButtonsBigEnoughForAFinger) {
    for (const char* name : {"ResetButton", "NextButton", "BackButton", "FinishButton", "MoreGamesButton",
                             "ReplayButton", "SaveButton", "PrintButton", "PlayButton", "GoButton", "SocialButton"}) {
        SCOPED_TRACE(name);
        const engine::Symbol* s = game.library().find(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->buttonKind(), engine::ButtonKind::Push);
        EXPECT_EQ(s->frameCount(), 3);
        auto button = stage().instantiate(name, "probe");
        // Every frame is measured, because a button that shrank on one of them could lose the
        // finger that is pressing it.
        for (int f = 1; f <= 3; ++f) {
            button->gotoAndStop(f);
            engine::Rect b = button->localBounds();
            EXPECT_GE(b.w, 60) << "frame " << f;
            EXPECT_GE(b.h, 60) << "frame " << f;
            EXPECT_TRUE(button->ownArtCovers({0, 0})) << "frame " << f;  // centred on its origin
        }
    }
}

TEST_F(Screens, SoundToggleIconsTakeThePressInEverySceneOnOrOff) {
    const char* order[] = {"startPage", "instPage", "level1", "level6", "level2",
                           "level3",    "level4",   "level5", "final"};
    for (const char* label : order) {
        // Only startPage, where the game already stands, skips the change. No ticks follow an
        // entry, so the toggles have to answer at once, even while the cover still shows.
        if (game.scene() != label) game.gotoScene(label);
        SCOPED_TRACE(label);
        // Going back to frame 1 after 2 checks that switching off and on again leaves the icon
        // pressable. The frame is set on the outer clip, while the tap must land on its
        // differently named icon.
        for (int frame : {1, 2, 1}) {
            clip("snd_mc").gotoAndStop(frame);
            clip("snd_mc1").gotoAndStop(frame);
            EXPECT_EQ(targetNameAt(model::screens::kMusicToggle), "snd1_mc") << "frame " << frame;
            EXPECT_EQ(targetNameAt(model::screens::kEffectsToggle), "snd1_mc1") << "frame " << frame;
        }
        EXPECT_TRUE(clip("snd_mc").childrenClickable());
    }
}

TEST_F(Screens, TheCoverCoversTheWholeStageUntilTheIrisHidesIt) {
    game.gotoScene("instPage");
    engine::Clip& cover = clip("maskAnim");
    EXPECT_TRUE(cover.visible());
    engine::Rect b = cover.stageBounds();
    // The cover may overhang the 800 by 600 stage but not fall short of it. One starting at -10,
    // for example, has to be at least 810 wide to reach the right edge.
    EXPECT_LE(b.x, 0);
    EXPECT_LE(b.y, 0);
    EXPECT_GE(b.x + b.w, 800);
    EXPECT_GE(b.y + b.h, 600);
    ticks(kSettle);
    EXPECT_FALSE(cover.visible());
}

TEST_F(Screens, MakeUpAndFinishIntroPlaysOnceAndEndsClear) {
    game.gotoScene("instPage");
    game.gotoScene("level1");
    game.gotoScene("level3");
    for (const char* label : {"level4", "final"}) {
        SCOPED_TRACE(label);
        game.gotoScene(label);
        engine::Clip& intro = clip("maskanim");
        EXPECT_EQ(intro.currentFrame(), 2);
        EXPECT_TRUE(intro.isPlaying());
        // Frame 12 is ten frames on from 2, so twenty ticks leave time to spare: a clip that
        // looped or ran past its end would not be found stopped there.
        ticks(20);
        EXPECT_EQ(intro.currentFrame(), 12);
        EXPECT_FALSE(intro.isPlaying());
        EXPECT_TRUE(intro.localBounds().empty());
    }
}

}  // namespace
