/*
 * Checks which sounds play, and at what volume, as scenes change and the two sound toggles are
 * pressed. The tests change scenes, tap the stage or call the sound board directly, then read the
 * board's music state, a toggle's frame (1 on, 2 off) and the audio service's record of plays.
 * That record grows through a test, so a test compares counts, takes the last entry or collects
 * the whole.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace {

using testing_support::GameFixture;

class SoundBoardTest : public GameFixture {
protected:
    // The child's name picks the parent: "snd1_mc" gives snd_mc.snd1_mc, the music, and "snd1_mc1"
    // gives snd_mc1.snd1_mc1, the effects. Wrapping one side in std::string compares the text, not
    // the pointers.
    void pressToggle(const char* child) {
        ticks(50);  // let the entry iris finish so the toggle is not covered, and the way out open
        tap(std::string(child == std::string("snd1_mc") ? "snd_mc." : "snd_mc1.") + child);
    }
    shell::SoundBoard::MusicState music() { return game.sound().musicState(); }
};

TEST_F(SoundBoardTest, TitleMusicPlaysAtItsVolumeAndCarriesOnThroughTheInstructions) {
    EXPECT_EQ(music().asset, "bg1");
    EXPECT_DOUBLE_EQ(music().volume, 0.8);
    // Counted before the scene change, because the asset name alone could not tell carrying on
    // from a restart.
    size_t plays = services.audio.plays().size();
    game.gotoScene("instPage");
    EXPECT_EQ(music().asset, "bg1");
    EXPECT_EQ(services.audio.plays().size(), plays);  // not restarted
    game.gotoScene("level1");
    EXPECT_EQ(music().asset, "bg");
    EXPECT_DOUBLE_EQ(music().volume, 0.6);
}

TEST_F(SoundBoardTest, MusicSwitchedOffStaysOffUntilSwitchedOnAndThenStartsTheSceneGroupsMusic) {
    pressToggle("snd1_mc");
    EXPECT_EQ(clip("snd_mc").currentFrame(), 2);
    EXPECT_FALSE(music().playing);
    testing_support::jumpTo(game, {"instPage", "level1", "level6", "level2"});
    EXPECT_FALSE(music().playing);
    pressToggle("snd1_mc");
    EXPECT_EQ(clip("snd_mc").currentFrame(), 1);
    // The music follows the scene it is switched on in, level2, not the bg1 that was playing when
    // it was switched off.
    EXPECT_EQ(music().asset, "bg");
    EXPECT_DOUBLE_EQ(music().volume, 0.6);
}

TEST_F(SoundBoardTest, MusicSwitchedOnInTheInstructionsStartsTheTitleMusicFromItsStart) {
    pressToggle("snd1_mc");
    game.gotoScene("instPage");
    pressToggle("snd1_mc");
    ASSERT_FALSE(services.audio.plays().empty());
    EXPECT_EQ(services.audio.plays().back().asset, "bg1");
    EXPECT_DOUBLE_EQ(music().volume, 0.8);
}

TEST_F(SoundBoardTest, MusicOffSurvivesAReplayAndEachPressFlipsOnce) {
    pressToggle("snd1_mc");
    // Goes back through the title several times, so that a press handled once more per title entry
    // would show: a double flip below would leave the frame at 2, not 1.
    for (int i = 0; i < 3; ++i) {
        game.gotoScene("instPage");
        game.gotoScene("level1");
        game.gotoScene("final");
        game.gotoScene("startPage");
        EXPECT_EQ(clip("snd_mc").currentFrame(), 2);
        EXPECT_FALSE(music().playing);
    }
    pressToggle("snd1_mc");
    EXPECT_EQ(clip("snd_mc").currentFrame(), 1);
    pressToggle("snd1_mc");
    EXPECT_EQ(clip("snd_mc").currentFrame(), 2);
}

TEST_F(SoundBoardTest, EffectsOffSilencesNewEffectsOnly) {
    game.sound().rollsound();
    EXPECT_EQ(effects(), std::vector<std::string>{"btns"});
    pressToggle("snd1_mc1");
    EXPECT_EQ(clip("snd_mc1").currentFrame(), 2);
    // effects() returns what was played since its last call; this call drops anything left from
    // the press, so the next one sees only later sounds.
    effects();
    game.sound().rollsound1();
    game.sound().clapsound();
    tap("playBut");
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(game.scene(), "instPage");
    pressToggle("snd1_mc1");
    game.sound().clapsound();
    EXPECT_EQ(effects(), std::vector<std::string>{"clap"});
}

TEST_F(SoundBoardTest, LoopsRunUntilStoppedEvenWithEffectsSwitchedOff) {
    game.sound().showersound();
    EXPECT_TRUE(game.sound().showerLooping());
    pressToggle("snd1_mc1");
    game.sound().dryersound();
    EXPECT_FALSE(game.sound().dryerLooping());
    EXPECT_TRUE(game.sound().showerLooping());
    game.sound().stopLoops();
    EXPECT_FALSE(game.sound().showerLooping());
}

TEST_F(SoundBoardTest, TitleEntrySilencesEverythingBeforeTheTitleMusic) {
    game.gotoScene("instPage");
    game.gotoScene("level1");
    game.sound().showersound();
    game.gotoScene("final");
    game.gotoScene("startPage");
    EXPECT_FALSE(game.sound().showerLooping());
    EXPECT_EQ(music().asset, "bg1");
    // The one channel left is the title music; a shower loop or level music still running would
    // raise the count.
    EXPECT_EQ(services.audio.playingChannels().size(), 1u);
}

TEST_F(SoundBoardTest, APressOutsideTheToggleChildChangesNothing) {
    ticks(40);
    engine::Rect b = clip("snd_mc").stageBounds();
    engine::Rect child = clip("snd_mc.snd1_mc").stageBounds();
    // a point of the toggle's bounds outside its child's bounds, if the art leaves one
    for (double x = b.x + 1; x < b.x + b.w; x += 2) {
        engine::Point p{x, b.y + 1};
        // The hit test is asked as well as the bounds, so the tap cannot reach the child. It taps
        // once, since a second flip would hide the first.
        if (!child.contains(p) && stage().targetAt(p) != &clip("snd_mc.snd1_mc")) {
            tap(p);
            break;
        }
    }
    EXPECT_EQ(clip("snd_mc").currentFrame(), 1);
    EXPECT_TRUE(music().playing);
}

// The board and the loaders share one list: everything the board plays is on it and loaded, and
// nothing on it goes unplayed.
TEST_F(SoundBoardTest, TheBoardPlaysEverySoundOfTheListAndNothingElse) {
    ASSERT_EQ(shell::kSoundAssets.size(), shell::kSoundCount) << "one Sound for each name of the list";
    // The start on the title has already recorded bg1; this adds bg, so both tracks are in the
    // comparison.
    game.gotoScene("level1");  // the level music
    shell::SoundBoard& board = game.sound();
    for (void (shell::SoundBoard::*effect)() :
         {&shell::SoundBoard::cuttingsound, &shell::SoundBoard::spraysound, &shell::SoundBoard::crysound,
          &shell::SoundBoard::laughsound, &shell::SoundBoard::clapsound, &shell::SoundBoard::showersound,
          &shell::SoundBoard::dryersound, &shell::SoundBoard::finishsound, &shell::SoundBoard::towelsound,
          &shell::SoundBoard::dropsound})
        (board.*effect)();
    board.rollsound();
    board.rollsound1();
    // A set, so repeated plays count once and equality fails both for a listed sound left unplayed
    // and for a played one not listed.
    std::set<std::string> played;
    for (const auto& play : services.audio.plays()) {
        EXPECT_TRUE(play.channel.valid()) << play.asset << " was refused";
        played.insert(play.asset);
    }
    EXPECT_EQ(played, std::set<std::string>(shell::kSoundAssets.begin(), shell::kSoundAssets.end()));
}

}  // namespace
