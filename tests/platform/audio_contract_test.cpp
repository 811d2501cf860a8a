// One contract for both mixers: the real one (SDL2_mixer on SDL's dummy driver, and on a driver
// that does not exist, so its device stays shut) and the headless twin the tests and automation
// play through, open and silent. Every case runs on each; a device that did not open plays
// nothing, but loads and answers as an open one does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "support/tone.h"
#include "temp_dir.h"

namespace {

using platform::Audio;
using platform::SoundChannel;

constexpr int kLong = 1000;  // loops: the sound outlasts the test

using testing_support::writeTone;

// One mixer under test, with what only its own class can tell.
struct Subject {
    std::string name;
    std::unique_ptr<Audio> audio;
    std::function<void(const std::string&, const std::vector<std::string>&)> loadAll;
    std::function<double(SoundChannel)> volumeOf;
    bool silent = false;
};

Subject sdl(const char* name, const char* driver, bool expectSilent) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    const std::string before = was ? was : "";
    ::setenv("SDL_AUDIODRIVER", driver, 1);
    auto audio = std::make_unique<platform::SdlAudio>();
    if (was)
        ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(audio->silent(), expectSilent) << name;
    platform::SdlAudio& a = *audio;
    return {name, std::move(audio), [&a](const std::string& d, const std::vector<std::string>& n) { a.loadAll(d, n); },
            [&a](SoundChannel ch) { return a.volumeOf(ch); }, a.silent()};
}

Subject headless(const char* name, platform::HeadlessAudio::Device device) {
    // As many channels as the real mixer, so both run out at the same play.
    auto audio = std::make_unique<platform::HeadlessAudio>(platform::SdlAudio::kChannels, device);
    platform::HeadlessAudio& a = *audio;
    return {name, std::move(audio), [&a](const std::string& d, const std::vector<std::string>& n) { a.loadAll(d, n); },
            [&a](SoundChannel ch) { return a.volumeOf(ch); }, a.silent()};
}

std::vector<Subject> everyMixer() {
    std::vector<Subject> all;
    // The shut one first: a second SdlAudio would share the device the first one opened.
    all.push_back(sdl("sdl without a device", "no-such-driver", true));
    all.push_back(sdl("sdl on the dummy driver", "dummy", false));
    all.push_back(headless("headless", platform::HeadlessAudio::Device::kOpen));
    all.push_back(headless("headless, silent", platform::HeadlessAudio::Device::kSilent));
    return all;
}

// What a case leaves on the handle it returns.
struct Seen {
    bool valid;
    bool playing;
    double volume;
};

struct ContractCase {
    const char* name;
    // Runs on a mixer with "hum" loaded ("quiet" has a file but is not loaded); the handle to check.
    std::function<SoundChannel(Audio&)> run;
    Seen open;  // on a device that opened; one that did not gives {false, false, 0} whatever the case
};

void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }

const ContractCase kCases[] = {
    {"a_loaded_sound_plays_at_full_volume", [](Audio& a) { return a.play("hum", kLong); }, {true, true, 1}},
    {"an_unknown_sound_is_refused", [](Audio& a) { return a.play("nothing", kLong); }, {false, false, 0}},
    {"a_sound_with_a_file_but_not_loaded_is_refused",
     [](Audio& a) { return a.play("quiet", kLong); },
     {false, false, 0}},
    {"stop_ends_it",
     [](Audio& a) {
         SoundChannel h = a.play("hum", kLong);
         a.stop(h);
         return h;
     },
     {true, false, 0}},
    {"stop_all_ends_it",
     [](Audio& a) {
         SoundChannel h = a.play("hum", kLong);
         a.play("hum", kLong);
         a.stopAll();
         return h;
     },
     {true, false, 0}},
    {"stopping_invalid_or_foreign_channels_leaves_it",
     [](Audio& a) {
         SoundChannel h = a.play("hum", kLong);
         a.stop(SoundChannel{});
         a.stop(SoundChannel{99, h.serial});
         a.stop(SoundChannel{h.channel, h.serial + 1});
         a.setVolume(SoundChannel{99, h.serial}, 0.5);
         return h;
     },
     {true, true, 1}},
    {"volume_is_set",
     [](Audio& a) {
         SoundChannel h = a.play("hum", kLong);
         a.setVolume(h, 0.25);
         return h;
     },
     {true, true, 0.25}},
    {"volume_above_one_is_full",
     [](Audio& a) {
         SoundChannel h = a.play("hum", kLong);
         a.setVolume(h, 0.25);
         a.setVolume(h, 1.7);
         return h;
     },
     {true, true, 1}},
    {"volume_below_zero_is_mute_but_playing",
     [](Audio& a) {
         SoundChannel h = a.play("hum", kLong);
         a.setVolume(h, -0.5);
         return h;
     },
     {true, true, 0}},
    {"volume_of_a_stopped_sound_changes_nothing",
     [](Audio& a) {
         SoundChannel h = a.play("hum", kLong);
         a.stop(h);
         a.setVolume(h, 0.5);
         return h;
     },
     {true, false, 0}},
    {"the_next_sound_on_a_turned_down_channel_starts_at_full_volume",
     [](Audio& a) {
         SoundChannel old = a.play("hum", kLong);
         a.setVolume(old, 0.25);
         a.stop(old);
         SoundChannel fresh = a.play("hum", kLong);
         EXPECT_EQ(fresh.channel, old.channel) << "the first free channel is taken";
         return fresh;
     },
     {true, true, 1}},
    {"a_stale_handle_leaves_the_next_sound_on_its_channel_alone",
     [](Audio& a) {
         SoundChannel old = a.play("hum", kLong);
         a.stop(old);
         SoundChannel fresh = a.play("hum", kLong);
         a.setVolume(old, 0.25);
         a.stop(old);
         return fresh;
     },
     {true, true, 1}},
    {"loops_on_every_channel_refuse_an_effect",
     [](Audio& a) {
         for (int i = 0; i < platform::SdlAudio::kChannels; ++i) a.play("hum", kLong);
         return a.play("hum", 0);
     },
     {false, false, 0}},
};

class AudioContract : public testing::TestWithParam<ContractCase> {
protected:
    void SetUp() override {
        writeTone(dir.file("hum.wav"));
        writeTone(dir.file("quiet.wav"));
    }
    platform_test::TempDir dir;
};

TEST_P(AudioContract, EveryMixerAnswersAlike) {
    const ContractCase& c = GetParam();
    for (Subject& s : everyMixer()) {
        SCOPED_TRACE(s.name);
        s.loadAll(dir.path().string(), {"hum"});
        SoundChannel h = c.run(*s.audio);
        const Seen want = s.silent ? Seen{false, false, 0} : c.open;
        EXPECT_EQ(h.valid(), want.valid);
        EXPECT_EQ(s.audio->isPlaying(h), want.playing);
        EXPECT_NEAR(s.volumeOf(h), want.volume, 0.5 / 128);  // the real mixer's steps
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioContract, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ContractCase>& test) { return std::string(test.param.name); });

// Silent or not, a start-up with a sound missing stops, naming it.
TEST(AudioContractLoading, AMissingSoundStopsEveryMixerNamingIt) {
    platform_test::TempDir dir;
    writeTone(dir.file("hum.wav"));
    for (Subject& s : everyMixer()) {
        SCOPED_TRACE(s.name);
        try {
            s.loadAll(dir.path().string(), {"hum", "clap"});
            ADD_FAILURE() << "a missing sound must stop the start-up";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("clap.ogg (or .wav)"), std::string::npos) << e.what();
        }
        EXPECT_FALSE(s.audio->isPlaying(s.audio->play("clap", 0)));
    }
}

}  // namespace
