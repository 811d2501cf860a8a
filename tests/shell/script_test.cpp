/*
 * Feeds script text to the parser and the line reader and checks the commands, or the error, that
 * come back. Text meant to parse goes through a helper that reports a parse error as a test
 * failure and hands back an empty script, so the tests can look straight at the commands.
 * Malformed text goes to the parser directly, because there the error's line number is the result.
 * The reader gets a stream instead of a string, so that a source failing half-way can be played
 * too.
 */
#include "shell/automation/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <streambuf>

namespace shell::automation {
namespace {

using Kind = Command::Kind;

// An error is reported with EXPECT rather than ASSERT, which cannot be used in a function that
// returns a value. The empty script returned then makes the caller's size check fail instead of
// letting std::get throw.
Script parsed(const std::string& text) {
    auto r = parseScript(text);
    EXPECT_TRUE(std::holds_alternative<Script>(r))
        << (std::holds_alternative<ParseError>(r) ? std::get<ParseError>(r).message : "");
    return std::holds_alternative<Script>(r) ? std::get<Script>(r) : Script{};
}

TEST(ScriptParser, ReadsEveryCommand) {
    Script s = parsed(
        "# a comment line\n"
        "tick 12\n"
        "move 10 20.5   # trailing comment\n"
        "down 1 2\nup 3 4\ntap 5 6\n"
        "move bgMc.modelMc\ntap playBut\n"
        "dialog save out/pic.jpg\ndialog save cancel\n"
        "dialog print out/page.pdf 595\ndialog print cancel\n"
        "ads fill\nads none\n"
        "gate pass\ngate fail\n"
        "expect bgMc.modelMc.faceMc.frame 2\n"
        "expect scene level2\nexpect field hairval010 1\n"
        "expect gate showing\nexpect gate closed\n"
        "dump state.json\nshot a.png\n");
    // The kinds stand in the order of the text. The same word gives two kinds by its arguments:
    // move with two numbers is Move, with a clip path MovePath. ExpectGate stands twice because
    // showing and closed differ only in the command's value.
    const Kind kinds[] = {Kind::Tick,
                          Kind::Move,
                          Kind::Down,
                          Kind::Up,
                          Kind::Tap,
                          Kind::MovePath,
                          Kind::TapPath,
                          Kind::DialogSave,
                          Kind::DialogSaveCancel,
                          Kind::DialogPrint,
                          Kind::DialogPrintCancel,
                          Kind::AdsFill,
                          Kind::AdsNone,
                          Kind::GatePass,
                          Kind::GateFail,
                          Kind::ExpectProp,
                          Kind::ExpectScene,
                          Kind::ExpectField,
                          Kind::ExpectGate,
                          Kind::ExpectGate,
                          Kind::Dump,
                          Kind::Shot};
    // This has to stop the test, since the loop below indexes kinds by command number and would
    // run past its end on a longer script.
    ASSERT_EQ(s.commands.size(), std::size(kinds));
    for (size_t i = 0; i < s.commands.size(); ++i) EXPECT_EQ(s.commands[i].kind, kinds[i]) << "command " << i;
    EXPECT_EQ(s.commands[0].count, 12);
    EXPECT_EQ(s.commands[1].y, 20.5);
    EXPECT_EQ(s.commands[1].line, 3);
    EXPECT_EQ(s.commands[9].width, 595);
    // The last dot splits the clip's path from the property, so three names stay in the path and
    // frame becomes prop.
    EXPECT_EQ(s.commands[15].path, "bgMc.modelMc.faceMc");
    EXPECT_EQ(s.commands[15].prop, "frame");
    EXPECT_EQ(s.commands[15].value, "2");
    EXPECT_EQ(s.commands[17].path, "hairval010");
    EXPECT_EQ(s.commands[18].value, "showing");
    EXPECT_EQ(s.commands[19].value, "closed");
}

TEST(ScriptParser, ExpectValueMayHoldSpaces) {
    Script s = parsed("expect bgMc.modelMc.bounds [1, 2, 3, 4]\n");
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].value, "[1, 2, 3, 4]");
}

TEST(ScriptParser, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"tick\n", 1},
        {"tick -1\n", 1},
        {"tick 2.5\n", 1},
        {"tick 99999999999\n", 1},
        {"tick 1\nmove 1\n", 2},
        {"tick 1\n\nmove x y\n", 3},
        {"down playBut\n", 1},
        {"tap nan 3\n", 1},
        {"tap inf 3\n", 1},
        {"jump 1 2\n", 1},
        {"dialog open x\n", 1},
        {"dialog print a.pdf 0\n", 1},
        {"dialog print a.pdf 14401\n", 1},
        {"dialog print a.pdf 100000\n", 1},
        {"tick 1\n\xEF\xBB\xBFtick 1\n", 2},  // a byte-order mark only starts a file
        {"ads maybe\n", 1},
        {"gate\n", 1},
        {"gate open\n", 1},
        {"expect gate open\n", 1},
        {"expect gate showing now\n", 1},
        {"expect nodot 3\n", 1},
        {"expect a..b.frame 3\n", 1},
        {"dump\n", 1},
        {"move a/b\n", 1},
    };
    for (const Case& c : cases) {
        auto r = parseScript(c.text);
        ASSERT_TRUE(std::holds_alternative<ParseError>(r)) << c.text;
        EXPECT_EQ(std::get<ParseError>(r).line, c.line) << c.text;
        EXPECT_FALSE(std::get<ParseError>(r).message.empty());
    }
}

TEST(ScriptParser, AByteOrderMarkAtTheStartIsSkippedAndTheWidestPrintablePageIsTaken) {
    Script s = parsed("\xEF\xBB\xBFtick 2\ndialog print a.pdf 14400\n");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].count, 2);
    EXPECT_EQ(s.commands[1].width, 14400);
}

TEST(ScriptParser, EmptyAndCommentOnlyScriptsAreFine) {
    EXPECT_TRUE(parsed("").commands.empty());
    EXPECT_TRUE(parsed("# nothing\n   \n\t# more\n").commands.empty());
}

// A disk that gives its first bytes, then fails every read.
class FailingSource : public std::streambuf {
public:
    // The get area points into this object's own string, so the bytes live as long as the buffer
    // does, and a copy or move would leave the pointers aimed at the old one.
    explicit FailingSource(std::string first) : first_(std::move(first)) {
        setg(first_.data(), first_.data(), first_.data() + first_.size());
    }

private:
    // Reached once the first bytes are used up. The standard input functions catch what a buffer
    // throws and set badbit, which tells a failed read from a plain end of input.
    int_type underflow() override { throw std::runtime_error("input/output error"); }
    std::string first_;
};

TEST(ScriptReader, ReadsLineByLineAndStopsAtAFailedReadOrAnOverlongLine) {
    struct Case {
        std::string name, text;
        bool failsReading;  // the source fails after `text`
        size_t commands;    // read before the stop
        std::optional<ParseError> error;
    };
    const Case cases[] = {
        {"a whole script", "tick 1\n\ntap 1 2", false, 2, std::nullopt},
        {"a read that fails", "tick 1\ntick 2\n", true, 2, ParseError{3, kCannotRead}},
        {"a read that fails mid-line", "tick 1\nti", true, 1, ParseError{2, kCannotRead}},
        {"a line longer than 4096 bytes", "tick 1\n# " + std::string(5000, 'x') + "\ntick 2\n", false, 1,
         ParseError{2, "line too long"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingSource failing(c.text);
        std::istringstream whole(c.text);
        std::istream in(c.failsReading ? static_cast<std::streambuf*>(&failing) : whole.rdbuf());
        ScriptReader reader(in);
        size_t read = 0;
        while (reader.next()) ++read;
        EXPECT_EQ(read, c.commands);
        // Stops here if only one side has an error, as the lines below look into both.
        ASSERT_EQ(reader.error().has_value(), c.error.has_value());
        if (c.error) {
            EXPECT_EQ(reader.error()->line, c.error->line);
            EXPECT_EQ(reader.error()->message, c.error->message);
        }
    }
}

}  // namespace
}  // namespace shell::automation
