// The voice: what a station played through says, in order and in the game's language; the
// grown-ups' check alone speaks while it shows; the speaker button says the line again; the
// voice toggle silences it and is kept; the music ducks while a line is said; and the language
// the game starts in and switches to.
#include "shell/voice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/language_picker.h"
#include "model/screens_layout.h"
#include "platform/headless/headless_services.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "support/game_fixture.h"

namespace {

using platform::Utterance;

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> textsOf(const std::vector<Utterance>& said) {
    std::vector<std::string> out;
    for (const Utterance& u : said) out.push_back(u.text);
    return out;
}

// A game on headless services, with the device's choices and languages set before it starts.
struct Played {
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    std::unique_ptr<shell::SalonGame> game;
    explicit Played(std::vector<std::string> languages = {}, std::map<std::string, std::string> kept = {}) {
        services.device.setLanguages(std::move(languages));
        for (const auto& [k, v] : kept) services.device.keep(k, v);
        game =
            std::make_unique<shell::SalonGame>(services.services, SALON_ASSETS_DIR, testing_support::stockSettings());
    }
    int play(const std::string& script) {
        shell::automation::HeadlessHost host(services);
        shell::automation::ScriptRunner runner(*game, host, std::filesystem::temp_directory_path());
        std::stringstream in(script), err;
        int rc = runner.run(in, err);
        EXPECT_EQ(err.str(), "");
        return rc;
    }
    int playReplay(const std::string& name, const std::string& before = "") {
        return play(before + readFile(std::filesystem::path(SALON_TEST_DIR) / "replays" / (name + ".txt")));
    }
};

const std::vector<std::string> kSteam = {"Tap the steamer!", "Switch it on!", "All steamy! Switch it off.",
                                         "Now the warm towel!"};
const std::vector<std::string> kWash = {"Shower the hair with water!", "Spray on the shampoo!",
                                        "Shower the hair with water!", "Dry the hair!",
                                        "Oh no, tears! Cheer her up!", "All clean! Tap the arrow!"};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Each station's replay plays from the title through that station: the lines said are each
// station's captions and prompts as they came up, in order.
TEST(Voice, EachStationPlayedThroughSaysItsLinesInOrder) {
    struct Case {
        const char* replay;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"steam_pass", joined({kSteam, {"Shower the hair with water!"}})},
        {"wash_pass", joined({kSteam, kWash})},
        {"style_station",
         joined({kSteam, kWash, {"Pick a tool!", "Tap the hair!", "Let the hair down first! Tap the pink bows."}})},
        {"colour_station", joined({kSteam,
                                   kWash,
                                   {"Pick a tool!", "Tap the hair!", "Pick a colour, then paint the hair!",
                                    "Pick a colour, then paint the hair!", "Tap a drawer!"}})},
        {"dress_station", joined({kSteam,
                                  kWash,
                                  {"Pick a tool!", "Pick a colour, then paint the hair!", "Tap a drawer!",
                                   "Tap a drawer!", "Tap a drawer!"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        Played p;
        ASSERT_EQ(p.playReplay(c.replay), 0);
        EXPECT_EQ(textsOf(p.services.speech.said()), c.said);
        for (const Utterance& u : p.services.speech.said()) EXPECT_EQ(u.language, "en");
    }
}

// In another language the same play says the same lines in that language's words, tagged with it.
TEST(Voice, AnotherLanguageSaysItsOwnWordsTaggedWithIt) {
    Played english, german;
    ASSERT_EQ(english.playReplay("wash_pass"), 0);
    ASSERT_EQ(german.playReplay("wash_pass", "language de\n"), 0);
    EXPECT_EQ(german.game->language(), "de");
    model::Texts de("de", model::Catalogue::parse(readFile(SALON_ASSETS_DIR "/lang/de.po")));
    std::vector<std::string> expected;
    const std::vector<std::string> ids = {"caption.steamer", "caption.switch_on", "caption.switch_off", "caption.towel",
                                          "caption.shower",  "caption.shampoo",   "caption.shower",     "caption.dry",
                                          "caption.tears",   "caption.clean"};
    for (const auto& id : ids) expected.push_back(de(id));
    EXPECT_EQ(textsOf(german.services.speech.said()), expected);
    ASSERT_EQ(german.services.speech.said().size(), english.services.speech.said().size());
    for (const Utterance& u : german.services.speech.said()) EXPECT_EQ(u.language, "de");
    EXPECT_EQ(german.services.speech.said().front().text, "Tipp auf das Dampfgerät!");
}

TEST(Voice, TurnedOffItSaysNothingAndTheChoiceIsKept) {
    Played off({}, {{model::kVoiceChoice, "off"}});
    ASSERT_EQ(off.playReplay("wash_pass"), 0);
    EXPECT_TRUE(off.services.speech.said().empty());
    EXPECT_FALSE(off.game->voice().on());

    // On the toggle: the voice stops and stays off for the next game on this device.
    Played p;
    ASSERT_EQ(p.play("tick 50\ntap snd_mc2.snd1_mc2\ntick 1\n"), 0);
    EXPECT_FALSE(p.game->voice().on());
    EXPECT_EQ(p.game->clip(model::kVoiceToggle).currentFrame(), 2);
    EXPECT_EQ(p.services.device.kept(model::kVoiceChoice), "off");
    EXPECT_EQ(p.services.speech.stops(), 1);
    ASSERT_EQ(p.play("tap playBut\ntick 50\ntap goBut\ntick 60\n"), 0);
    EXPECT_EQ(p.game->scene(), "level1");
    EXPECT_TRUE(p.services.speech.said().empty());
    // The sound effects toggle is another thing: the voice stays as it is.
    ASSERT_EQ(p.play("tap snd_mc2.snd1_mc2\ntick 1\ntap snd_mc1.snd1_mc1\ntick 1\n"), 0);
    EXPECT_TRUE(p.game->voice().on());
    EXPECT_FALSE(p.game->sound().effectsOn());
}

TEST(Voice, TheSpeakerButtonSaysTheCaptionAgain) {
    Played p;
    ASSERT_EQ(p.play("tick 50\ntap playBut\ntick 50\ntap goBut\ntick 60\ntap txtMc.sayAgainBut\ntick 1\n"), 0);
    EXPECT_EQ(textsOf(p.services.speech.said()), (std::vector<std::string>{"Tap the steamer!", "Tap the steamer!"}));
}

// While the grown-ups' check shows it alone speaks; what appears behind it is not said later.
TEST(Voice, TheGrownUpsCheckAloneSpeaksWhileItShows) {
    Played p;
    ASSERT_EQ(p.play("tick 40\n"), 0);
    // The steam scene's caption comes up behind a check: it is passed over, then and later.
    p.game->gotoScene("instPage");
    p.game->gotoScene("level1");
    p.game->gate().openOutside("https://example.org/");
    ASSERT_TRUE(p.game->gate().showing());
    for (int i = 0; i < 60; ++i) p.game->tick();
    ASSERT_TRUE(p.game->gate().showing());
    ASSERT_EQ(p.services.speech.said().size(), 1u);
    const auto& q = p.game->gate().question();
    EXPECT_EQ(p.services.speech.said()[0].text,
              "To leave the game, work this out: " + p.game->texts()(model::gate::kDigitWords[q.first()]) + " times " +
                  p.game->texts()(model::gate::kDigitWords[q.second()]));
    testing_support::answerGate(*p.game, false);
    for (int i = 0; i < 5; ++i) p.game->tick();
    EXPECT_EQ(p.services.speech.said().size(), 1u);
}

// A speech service that says it is speaking until told otherwise.
class TalkingSpeech final : public platform::Speech {
public:
    void say(const std::string&, const std::string&) override { talking = true; }
    void stop() override { talking = false; }
    bool speaking() const override { return talking; }
    bool talking = false;
};

TEST(Voice, TheMusicIsQuieterWhileALineIsSaid) {
    platform::HeadlessServices h{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    TalkingSpeech speech;
    platform::Services services{h.audio, h.urls, h.dialogs,     h.http, h.images,
                                h.ads,   h.log,  h.memoryLooks, speech, h.device};
    shell::SalonGame game(services, SALON_ASSETS_DIR, testing_support::stockSettings());
    // The title's music is the one sound playing.
    auto music = [&] {
        auto playing = h.audio.playingChannels();
        return playing.size() == 1 ? h.audio.volumeOf(playing.front()) : -1.0;
    };
    game.tick();
    double full = music();
    ASSERT_GT(full, 0);
    game.voice().say("Hello!");
    game.tick();
    EXPECT_NEAR(music(), full * 0.35, 1e-9);
    speech.talking = false;
    game.tick();
    EXPECT_DOUBLE_EQ(music(), full);
}

TEST(Language, TheGameStartsInThePickedLanguageElseTheDevicesElseEnglish) {
    struct Case {
        std::vector<std::string> device;
        std::map<std::string, std::string> kept;
        const char* expected;
    };
    const Case cases[] = {
        {{}, {}, "en"},
        {{"pt_BR.UTF-8"}, {}, "pt"},
        {{"ja_JP", "nl-BE"}, {}, "nl"},
        {{"pt_BR.UTF-8"}, {{model::kLanguageChoice, "pl"}}, "pl"},
        {{"fr"}, {{model::kLanguageChoice, "xx"}}, "fr"},  // a kept choice the game does not speak
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Played p(c.device, c.kept);
        EXPECT_EQ(p.game->language(), c.expected);
        EXPECT_EQ(p.game->clip(model::screens::kPlayButton).symbol().name(), "PlayButton");
    }
    Played ru({"ru_RU.UTF-8"});
    ASSERT_EQ(ru.play("tick 50\ntap playBut\ntick 50\ntap goBut\ntick 60\ndump ru.json\n"), 0);
    EXPECT_EQ(ru.services.speech.said().at(0).text, "Нажми на аппарат с паром!");
}

// The globe asks the grown-ups' check, then shows the languages; a pick starts the game again
// on its title in that language, the sound toggles as they were, and the device keeps it.
TEST(Language, AGrownUpPicksAnotherOnTheTitle) {
    Played p;
    ASSERT_EQ(p.play("tick 40\ntap snd_mc.snd1_mc\ntick 1\ntap globeBut\ngate pass\ntick 1\n"), 0);
    ASSERT_EQ(p.game->clip(model::kLanguagePanel).currentFrame(), model::kPanelOpen);
    ASSERT_EQ(p.play("tap " + model::languageButtonPath("it") + "\ntick 1\n"), 0);
    EXPECT_EQ(p.game->language(), "it");
    EXPECT_EQ(p.game->scene(), "startPage");
    EXPECT_EQ(p.services.device.kept(model::kLanguageChoice), "it");
    EXPECT_FALSE(p.game->sound().musicOn());
    EXPECT_FALSE(p.game->sound().musicState().playing);
    ASSERT_EQ(p.play("tick 50\ntap playBut\ntick 50\ntap goBut\ntick 60\n"), 0);
    EXPECT_EQ(p.services.speech.said().back().text, "Tocca il vaporizzatore!");
    EXPECT_EQ(p.services.speech.said().back().language, "it");

    // Without the check passed the card stays shut.
    Played child;
    ASSERT_EQ(child.play("tick 40\ntap globeBut\ngate fail\ntick 1\n"), 0);
    EXPECT_EQ(child.game->clip(model::kLanguagePanel).currentFrame(), model::kPanelClosed);
}

TEST(Language, AScriptSetsItBeforeItPlaysAndNamesOnlyLanguagesTheGameSpeaks) {
    Played p;
    shell::automation::HeadlessHost host(p.services);
    shell::automation::ScriptRunner runner(*p.game, host, std::filesystem::temp_directory_path());
    std::stringstream late("tick 1\nlanguage es\n"), err;
    EXPECT_EQ(runner.run(late, err), shell::automation::kScriptMalformed);
    EXPECT_NE(err.str().find("line 2"), std::string::npos);
    std::stringstream unknown("language xx\n"), err2;
    EXPECT_EQ(runner.run(unknown, err2), shell::automation::kScriptMalformed);
    EXPECT_NE(err2.str().find("en, es, fr, de, it, pt, nl, pl, tr, ru"), std::string::npos);
}

// A language's file that is missing leaves its words to English and says which file.
TEST(Language, AMissingLanguageFileFallsBackToEnglish) {
    namespace fs = std::filesystem;
    fs::path assets = fs::temp_directory_path() / "salon-assets-no-lang";
    fs::remove_all(assets);
    fs::create_directories(assets);
    for (const auto& entry : fs::directory_iterator(SALON_ASSETS_DIR))
        if (entry.path().filename() != "lang")
            fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    platform::HeadlessServices h{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    h.device.setLanguages({"de"});
    shell::SalonGame game(h.services, assets.string(), testing_support::stockSettings());
    EXPECT_EQ(game.language(), "de");
    EXPECT_EQ(game.texts()("button.play"), "Play");
    ASSERT_FALSE(h.log.lines().empty());
    EXPECT_EQ(h.log.lines().front(), "cannot read assets/lang/de.po: its words are shown in English");
    fs::remove_all(assets);
}

}  // namespace
