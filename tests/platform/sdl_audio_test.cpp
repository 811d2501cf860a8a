/*
 * Exercises the SDL sound player from loading to stopping, through the handles that play()
 * returns. The fixture fills a fresh temporary directory with short tones and one undecodable
 * file; each of its tests then builds its own player, loads sounds by bare name and asks
 * isPlaying() what became of them. The environment must name the audio driver before a player is
 * built, so that step comes first everywhere. The last test runs over the game's real sound files
 * instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/sdl/sdl_audio.h"
#include "platform/sound_files.h"
#include "shell/sound_board.h"
#include "support/tone.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using platform_test::TempDir;

using testing_support::writeTone;

class SdlAudioTest : public ::testing::Test {
protected:
    // The final 0 keeps a driver already set in the environment, so a run can choose another one.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        writeTone(dir.file("blip.wav"), 0.05);
        writeTone(dir.file("hum.wav"), 0.05);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a test loads the file.
        std::ofstream(dir.file("broken.ogg")) << "not a sound";
    }
    // Waits, within a deadline, until `pred` holds; true when it did.
    template <class Pred>
    static bool eventually(Pred pred) {
        auto deadline = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (pred()) return true;
            std::this_thread::sleep_for(10ms);
        }
        // A last look after the deadline counts a condition that came true during the final sleep.
        return pred();
    }
    TempDir dir;
};

TEST_F(SdlAudioTest, LoadingNamesTheMissingOrUnreadableFile) {
    platform::SdlAudio audio;
    ASSERT_FALSE(audio.silent()) << "the dummy audio driver should open";
    EXPECT_NO_THROW(audio.loadAll(dir.path().string(), {"blip", "hum"}));
    try {
        // "blip" exists as a .wav and "clap" in no form, so the message has to pick out the one
        // that failed. Any exception other than a runtime_error escapes the catch and fails the
        // test too.
        audio.loadAll(dir.path().string(), {"blip", "clap"});
        ADD_FAILURE() << "a missing sound must stop the start-up";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("clap"), std::string::npos) << e.what();
    }
    try {
        audio.loadAll(dir.path().string(), {"broken"});
        ADD_FAILURE() << "an undecodable sound must stop the start-up";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken.ogg"), std::string::npos) << e.what();
    }
}

// A sound file cut short (a broken download or copy) still decodes as far as it goes, so it is
// told by its Ogg pages: every page whole, the last one the stream's end.
TEST_F(SdlAudioTest, ASoundCutShortStopsTheStartUpNamingItsFile) {
    std::ifstream in(std::string(SALON_ASSETS_DIR) + "/sounds/clap.ogg", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An asset that could not be opened reads as an empty string and stops here, before the cuts
    // below are made from it.
    ASSERT_GT(whole.size(), 4096u);
    EXPECT_TRUE(platform::isWholeOggStream(whole));
    const struct {
        const char* what;
        std::string bytes;
    } cut[] = {
        {"cut in the middle", whole.substr(0, whole.size() / 2)},
        {"its last byte gone", whole.substr(0, whole.size() - 1)},
        {"a page too many", whole + whole.substr(0, 200)},
        {"nothing", ""},
    };
    for (const auto& c : cut) {
        EXPECT_FALSE(platform::isWholeOggStream(c.bytes)) << c.what;
        // Truncating replaces the previous round's file; "blip" stays intact, so only "clap" can
        // stop the load.
        std::ofstream(dir.file("clap.ogg"), std::ios::binary | std::ios::trunc) << c.bytes;
        platform::SdlAudio audio;
        try {
            audio.loadAll(dir.path().string(), {"blip", "clap"});
            ADD_FAILURE() << c.what << ": a damaged sound must stop the start-up";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("clap.ogg"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SdlAudioTest, ALoopKeepsItsChannelUntilStoppedWhileAOneShotEnds) {
    platform::SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    audio.loadAll(dir.path().string(), {"blip", "hum"});
    // Some thousand rounds of 50 ms last about 50 s, far longer than the 3 s eventually() waits,
    // so the loop cannot run out during the test.
    platform::SoundChannel loop = audio.play("hum", 1000);
    platform::SoundChannel once = audio.play("blip", 0);
    ASSERT_TRUE(loop.valid());
    ASSERT_TRUE(once.valid());
    EXPECT_NE(loop.channel, once.channel);
    EXPECT_TRUE(eventually([&] { return !audio.isPlaying(once); })) << "a 50 ms sound ends by itself";
    EXPECT_TRUE(audio.isPlaying(loop));
    audio.setVolume(loop, 0.6);
    audio.stop(loop);
    EXPECT_FALSE(audio.isPlaying(loop));
}

TEST_F(SdlAudioTest, StopAllSilencesEveryChannel) {
    platform::SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    audio.loadAll(dir.path().string(), {"blip", "hum"});
    platform::SoundChannel a = audio.play("hum", 1000), b = audio.play("hum", 10), c = audio.play("blip", 1000);
    ASSERT_TRUE(a.valid() && b.valid() && c.valid());
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying(a));
    EXPECT_FALSE(audio.isPlaying(b));
    EXPECT_FALSE(audio.isPlaying(c));
}

TEST_F(SdlAudioTest, AStaleHandleNeverStopsANewerSoundOnTheSameChannel) {
    platform::SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    audio.loadAll(dir.path().string(), {"blip", "hum"});
    platform::SoundChannel old = audio.play("blip", 0);
    ASSERT_TRUE(eventually([&] { return !audio.isPlaying(old); }));
    platform::SoundChannel fresh = audio.play("hum", 1000);
    // Without the same channel number on both handles the checks below would show nothing. With
    // it, the player must tell them apart by more than that number.
    ASSERT_EQ(fresh.channel, old.channel) << "the first free channel is reused";
    audio.stop(old);
    audio.setVolume(old, 0);
    EXPECT_TRUE(audio.isPlaying(fresh));
    EXPECT_FALSE(audio.isPlaying(old));
    // A default-made handle stands for no sound, and stopping it must leave the others alone.
    audio.stop(platform::SoundChannel{});
    EXPECT_TRUE(audio.isPlaying(fresh));
}

TEST_F(SdlAudioTest, UnknownAssetsAndFullChannelsOfLoopsGiveInvalidChannels) {
    platform::SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    audio.loadAll(dir.path().string(), {"blip", "hum"});
    EXPECT_FALSE(audio.play("nothing", 0).valid());
    // Each loop outlasts the test, so no channel falls free before the next play().
    for (int i = 0; i < platform::SdlAudio::kChannels; ++i) ASSERT_TRUE(audio.play("hum", 1000).valid());
    EXPECT_FALSE(audio.play("blip", 0).valid()) << "loops are never cut off for an effect";
}

}  // namespace

namespace {

TEST(SoundAssets, EverySoundOfTheGameDecodesAndPlays) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    ASSERT_NO_THROW(audio.loadAll(std::string(SALON_ASSETS_DIR) + "/sounds", shell::kSoundAssets));
    for (const std::string& name : shell::kSoundAssets) {
        platform::SoundChannel ch = audio.play(name, 0);
        EXPECT_TRUE(audio.isPlaying(ch)) << name;
        // Frees the channel, so a list longer than kChannels still finds room for every sound.
        audio.stop(ch);
    }
}

}  // namespace
