/*
 * Drives a headless game with short text scripts and checks what the runner reports through its
 * exit code, its messages and the files it writes. A script usually goes through the syntax check
 * first and then into a fresh ScriptRunner, which acts on the fixture's game; answers for dialogs
 * and adverts reach the same headless services through the host. Game, services and error stream
 * last for the whole test, so tick counts, gate counts and messages carry over from one run to the
 * next. Scripts that need a name, a syntax error or a generated source are handed to a runner
 * directly.
 */
#include "shell/automation/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <streambuf>

#include "shell/automation/headless_host.h"
#include "shell/automation/script.h"
#include "support/heap.h"
#include "support/game_fixture.h"

namespace {

using shell::automation::HeadlessHost;
using shell::automation::ScriptRunner;

class ReplayRunner : public testing_support::GameFixture {
protected:
    // Named after the running test, so tests run side by side keep their files apart. Relative
    // paths in a script's dump, shot and dialog commands end up below it.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("salon-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    HeadlessHost host{services};
    std::ostringstream err;

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Streamed, as salon-replay runs a script.
    int run(const std::string& text) {
        std::istringstream script(text);
        // A script passed here must be free of syntax errors. The check reads the stream to its
        // end, so the state flags are cleared before seeking back; with the fail bit still set the
        // seek would do nothing and the runner would see no script.
        EXPECT_EQ(shell::automation::checkScript(script), std::nullopt) << text;
        script.clear();
        script.seekg(0);
        ScriptRunner runner(game, host, dir);
        return runner.run(script, err);
    }
    std::string read(const std::string& file) {
        std::ifstream in(dir / file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(ReplayRunner, TapsByPathTickAndCheckState) {
    EXPECT_EQ(run("tick 50\nexpect scene startPage\ntap playBut\nexpect scene instPage\n"
                  "expect field bool true\nexpect snd_mc.frame 1\nexpect snd_mc.visible true\n"),
              shell::automation::kScriptDone);
    EXPECT_EQ(game.stage().tickCount(), 50u);
    // the title's play button went with the title: its path no longer names a clip
    EXPECT_EQ(run("expect playBut.visible true\n"), shell::automation::kScriptMalformed);
}

TEST_F(ReplayRunner, AFailingExpectNamesItsLineAndBothValues) {
    EXPECT_EQ(run("tick 2\nexpect field waterCount 3\n"), shell::automation::kExpectFailed);
    EXPECT_NE(err.str().find("line 2"), std::string::npos);
    EXPECT_NE(err.str().find("expected: 3"), std::string::npos);
    EXPECT_NE(err.str().find("actual:   0"), std::string::npos);
}

TEST_F(ReplayRunner, AScriptWithANameIsNamedWithTheLineInItsMessages) {
    std::istringstream script("tick 2\nexpect field waterCount 3\n");
    ScriptRunner runner(game, host, dir);
    runner.nameScript("tests/replays/wash.txt");
    EXPECT_EQ(runner.run(script, err), shell::automation::kExpectFailed);
    EXPECT_EQ(err.str().rfind("tests/replays/wash.txt:2: expect field waterCount 3\n", 0), 0u) << err.str();
}

TEST_F(ReplayRunner, UnknownClipsFieldsAndPropertiesAreMalformed) {
    // Each line is good syntax, which run() checks first; the names are looked up only when the
    // command is carried out, and that is where it turns out malformed.
    const char* scripts[] = {"tap noSuchButton\n", "expect noSuch.frame 1\n", "expect field noSuchField 1\n",
                             "expect snd_mc.colour 1\n", "move nobody.here\n"};
    for (const char* s : scripts) {
        err.str("");
        EXPECT_EQ(run(s), shell::automation::kScriptMalformed) << s;
        EXPECT_NE(err.str().find("line 1"), std::string::npos) << s;
    }
}

TEST_F(ReplayRunner, DumpHoldsTheStableKeysAndTheEffectsSinceTheLastDump) {
    // Moving onto the button sets off its roll-over effect. The first dump takes that effect with
    // it, so the second, made with no tick between, lists none.
    ASSERT_EQ(run("tick 40\nmove playBut\ndump a.json\ndump b.json\n"), 0);
    std::string a = read("a.json"), b = read("b.json");
    for (const char* key :
         {"\"scene\": \"startPage\"", "\"tick\": 40", "\"cursorVisible\": true", "\"pointer\": [", "\"fields\": {",
          "\"bool\": true", "\"hairval010\": 0", "\"adsloaded\": true", "\"clips\": {", "\"snd_mc.snd1_mc\": {",
          "\"totalFrames\"", "\"colorTransform\": [1, 1, 1, 1, 0, 0, 0, 0]",
          "\"music\": {\"asset\": \"bg1\", \"volume\": 0.8}", "\"loops\": {\"shower\": false", "\"opened\": []",
          "\"ads\": {\"initialised\": 1, \"loads\": 1, \"shown\": 0}", "\"log\": ["})
        EXPECT_NE(a.find(key), std::string::npos) << key;
    EXPECT_NE(a.find("\"effects\": [\"btns\"]"), std::string::npos);  // the roll-over on play
    EXPECT_NE(b.find("\"effects\": []"), std::string::npos);
}

TEST_F(ReplayRunner, EachGateTakesTheNextScriptedAnswerBeforeTheNextTickAndFailsWithoutOne) {
    const struct {
        const char* answers;
        std::vector<bool> opens;  // per gate, in order
    } cases[] = {
        {"", {false, false}},
        {"gate pass\n", {true, false}},
        {"gate fail\ngate pass\n", {false, true}},
        {"gate pass\ngate pass\n", {true, true}},
    };
    ASSERT_EQ(run("tick 40\n"), 0);
    // Runs on across the cases as the game's own count does: after the case with one pass, the
    // fail-then-pass case dumps 1 and then 2.
    int passed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answers);
        std::string script = c.answers;
        for (size_t i = 0; i < c.opens.size(); ++i)
            script += "tap moregames\nexpect gate showing\ndump showing.json\ntick 1\nexpect gate closed\ndump gate" +
                      std::to_string(i) + ".json\ntick 7201\n";  // past the longest lock
        ASSERT_EQ(run(script), 0) << err.str();
        EXPECT_NE(read("showing.json").find("\"gate\": {\"showing\": true"), std::string::npos);
        for (size_t i = 0; i < c.opens.size(); ++i) {
            passed += c.opens[i];
            // shownCount() is read after the whole script, but dump i was made earlier, so the
            // gates shown since are taken off: with two gates, the first dump is one behind (2 - 1
            // - 0) and the second is level (2 - 1 - 1).
            EXPECT_NE(read("gate" + std::to_string(i) + ".json")
                          .find("\"shown\": " + std::to_string(game.gate().shownCount() - int(c.opens.size() - 1 - i)) +
                                ", \"passed\": " + std::to_string(passed)),
                      std::string::npos)
                << "gate " << i;
        }
        EXPECT_EQ(int(services.urls.opened().size()), passed);
    }
    EXPECT_EQ(services.urls.opened().back(), game.settings().storePage);
    EXPECT_EQ(run("expect gate showing\n"), shell::automation::kExpectFailed);
}

TEST_F(ReplayRunner, ALockedGateShowsItsPadlockAndTheScriptedAnswerWaitsForTheNextQuestion) {
    // Two answers are queued for three taps. The first tap uses up the fail and locks the gate,
    // the second meets the padlock and takes no answer, and after 900 ticks the third gets the
    // pass, which opens the single address.
    ASSERT_EQ(
        run("tick 40\ngate fail\ngate pass\ntap moregames\ntick 1\n"
            "tap moregames\nexpect gate showing\nexpect gate locked\ndump locked.json\ntick 1\nexpect gate closed\n"
            "tick 900\ntap moregames\nexpect gate showing\ntick 1\n"),
        0)
        << err.str();
    EXPECT_NE(read("locked.json").find("\"gate\": {\"showing\": true, \"locked\": true"), std::string::npos);
    EXPECT_EQ(services.urls.opened(), std::vector<std::string>{game.settings().storePage});
    EXPECT_EQ(run("tap moregames\nexpect gate locked\n"), shell::automation::kExpectFailed);
}

// Whatever bytes an address handed to the opener holds, the dump stays valid JSON (ASCII): UTF-8
// (the game's words in every language) as the characters it spells, any other byte as itself.
TEST_F(ReplayRunner, DumpEscapesEveryByteOutsidePrintableAscii) {
    services.services.urls.open("http://x.example/caf\xc3\xa9\x01\x7f\"q\"\\");
    // A stray byte, a cut-off sequence, an over-long form, a surrogate, then Cyrillic and an emoji.
    services.services.urls.open("\xe9|\xd0|\xc0\xaf|\xed\xa0\x80|\xd0\x9f\xf0\x9f\x98\x80");
    ASSERT_EQ(run("dump a.json\n"), 0);
    std::string a = read("a.json");
    for (unsigned char c : a) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
    // F0 9F 98 80 spells U+1F600, which does not fit in one escape: less 0x10000 it is 0xF600,
    // whose upper ten bits give d83d and lower ten de00. The broken sequences come out as one
    // escape per byte.
    EXPECT_NE(a.find("\"opened\": [\"http://x.example/caf\\u00e9\\u0001\\u007f\\\"q\\\"\\\\\", "
                     "\"\\u00e9|\\u00d0|\\u00c0\\u00af|\\u00ed\\u00a0\\u0080|\\u041f\\ud83d\\ude00\"]"),
              std::string::npos)
        << a.substr(a.find("\"opened\""), 200);
}

// The game says nothing of a save or print that failed, but the script asked for the file: the
// run stops with exit 2 and the line that made the dialog write.
TEST_F(ReplayRunner, ADialogFileThatCannotBeWrittenStopsTheRun) {
    std::ofstream(dir / "blocked") << "a file where a folder should be";
    for (const char* answer : {"dialog save blocked/quillaby.jpg", "dialog print blocked/page.pdf 400"}) {
        SCOPED_TRACE(answer);
        err.str("");
        game.gotoScene("instPage");
        game.gotoScene("final");
        std::string button = std::string(answer).find("save") != std::string::npos ? "saveBut" : "printBut";
        EXPECT_EQ(run("tick 40\n" + std::string(answer) + "\ntap " + button + "\ntick 1\n"), 2);
        EXPECT_NE(err.str().find("line 3: cannot write"), std::string::npos) << err.str();
        EXPECT_EQ(game.scene(), "final");
    }
}

TEST_F(ReplayRunner, ShotsAreStagePictures) {
    ASSERT_EQ(run("shot pics/title.png\n"), 0);
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir / "pics/title.png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(s), 800);
    EXPECT_EQ(cairo_image_surface_get_height(s), 600);
    cairo_surface_destroy(s);
}

TEST_F(ReplayRunner, DialogAndAdvertAnswersReachTheHeadlessServices) {
    ASSERT_EQ(run("ads fill\ndialog save out/a.jpg\n"), 0);
    services.ads.load();
    EXPECT_TRUE(services.ads.isReady());
    std::vector<uint8_t> bytes{1, 2, 3};
    // The file goes where the script said, not under the name given here. One answer serves one
    // dialog, so the same call a second time is cancelled.
    EXPECT_EQ(services.dialogs.saveFile("quillaby.jpg", bytes), platform::SaveOutcome::Saved);
    EXPECT_EQ(std::filesystem::file_size(dir / "out/a.jpg"), 3u);
    EXPECT_EQ(services.dialogs.saveFile("quillaby.jpg", bytes), platform::SaveOutcome::Cancelled);  // no answer left
}

TEST_F(ReplayRunner, AStreamedScriptStopsAtItsFirstMalformedLineAfterRunningTheLinesBefore) {
    EXPECT_EQ(run("tick 3\n"), 0);
    // Not passed through run(), whose check would report the unknown command beforehand. The two
    // ticks before it still count, on top of the three above: 5.
    std::istringstream script("tick 2\ndump before.json\nwobble\ndump after.json\n");
    ScriptRunner runner(game, host, dir);
    EXPECT_EQ(runner.run(script, err), shell::automation::kScriptMalformed);
    EXPECT_NE(err.str().find("line 3: unknown command 'wobble'"), std::string::npos) << err.str();
    EXPECT_EQ(game.stage().tickCount(), 5u);
    EXPECT_EQ(runner.lastDump(), dir / "before.json");
    EXPECT_FALSE(std::filesystem::exists(dir / "after.json"));
}

// `repeats` times the same few lines, made as they are read: the text takes no memory either.
class RepeatedScript : public std::streambuf {
public:
    RepeatedScript(std::string lines, long repeats) : lines_(std::move(lines)), left_(repeats) {}

private:
    // Called when the reader has used up the buffer. It offers the same text again from the start
    // and counts down: with 2 repeats it does so twice, and the third call reports the end. The
    // text must not be empty, as its first character is returned.
    int_type underflow() override {
        if (left_-- <= 0) return traits_type::eof();
        setg(lines_.data(), lines_.data(), lines_.data() + lines_.size());
        return traits_type::to_int_type(lines_[0]);
    }
    std::string lines_;
    long left_;
};

using testing_support::heapInUse;

// The script is read as it runs: running 100 times as many commands takes no more memory.
// (A parsed copy of a script costs about 200 bytes a command, 40 MB for the long one here.)
TEST_F(ReplayRunner, AStreamedScriptsMemoryDoesNotGrowWithItsLength) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps its own heap, which mallinfo2 does not see";
#endif
    // Four commands and a comment, so 50,000 repeats make 200,000 commands against 2,000 for the
    // short run.
    const std::string lines = "move 400 300\nads none\nexpect scene startPage\n# a comment\ntick 1\n";
    // The most heap in use beyond what was in use before, sampled after every tick and event.
    auto peakGrowth = [&](long repeats) {
        RepeatedScript source(lines, repeats);
        std::istream script(&source);
        ScriptRunner runner(game, host, dir);
        // The baseline is taken once the runner exists, so only what the run itself adds counts.
        // peak starts there too, which keeps the unsigned difference from wrapping below zero.
        size_t before = heapInUse(), peak = before;
        runner.setTickHook([&] { peak = std::max(peak, heapInUse()); });
        runner.setEventHook([&] { peak = std::max(peak, heapInUse()); });
        EXPECT_EQ(runner.run(script, err), shell::automation::kScriptDone) << err.str();
        return peak - before;
    };
    peakGrowth(500);  // the title's first moments fill caches once
    size_t shortRun = peakGrowth(500), longRun = peakGrowth(50'000);
    // One MiB leaves room for noise but is far below the 40 MB or so that keeping the commands
    // would add.
    EXPECT_LE(longRun, shortRun + 1024 * 1024) << "500 repeats: " << shortRun << " bytes; 50000: " << longRun;
}

}  // namespace
