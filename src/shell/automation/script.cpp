/*
 * Turns script text into Commands, one line at a time. ScriptReader::next takes a line from
 * readLine, cuts its comment, splits it into words and has parseLine fill a Command or return a
 * message. The first error is kept in error_ and ends the reading for good. checkScript and
 * parseScript drive this same reader, so they accept the same scripts.
 */
#include "shell/automation/script.h"

#include <cmath>
#include <sstream>

#include "model/catalogue.h"
#include "platform/pdf_page.h"

namespace shell::automation {

namespace {

// parseLine compares the count with this as a double before casting, so the cast to long always
// fits.
constexpr long kMaxTicks = 10'000'000;
// Counts the bytes before the newline: a line of exactly 4096 still passes.
constexpr size_t kMaxLine = 4096;

// Splits at runs of whitespace, so no word is empty; the carriage return of a CRLF file vanishes
// here too.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts a word only when all of it is a number: for "12px" stod stops after 2 of 4 characters,
// so it is refused. "nan" and "inf" do parse and fall to isfinite, while "1e400" makes stod throw.
std::optional<double> number(const std::string& s) {
    if (s.empty() || s.size() > 32) return std::nullopt;
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(s, &used);
    } catch (...) {
        return std::nullopt;
    }
    if (used != s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The cast is needed: isalnum is undefined for a negative char, which a byte above 127 is where
// char is signed.
bool isPathChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }
// Dot-joined instance names; each name starts with a letter or an underscore.
bool isPath(const std::string& s) {
    if (s.empty() || s.front() == '.' || s.back() == '.' || s.find("..") != std::string::npos) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!isPathChar(s[i])) return false;
        bool startsName = i == 0 || s[i - 1] == '.';
        if (startsName && std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

using Kind = Command::Kind;

// Fills `c` from the words of one line; returns an error message or "".
std::string parseLine(const std::vector<std::string>& w, Command& c) {
    // Needs at least one word; next() skips blank lines before calling. Words are counted before
    // they are indexed, here and in each branch below.
    const std::string& op = w[0];
    auto need = [&](size_t n) { return w.size() == n; };
    if (op == "tick") {
        if (!need(2)) return "tick takes one count";
        auto n = number(w[1]);
        // The floor test lets "1e3" through as 1000 and refuses "1.5".
        if (!n || *n < 0 || *n != std::floor(*n) || *n > kMaxTicks)
            return "tick count must be a whole number 0.." + std::to_string(kMaxTicks);
        c.kind = Kind::Tick;
        c.count = static_cast<long>(*n);
        return "";
    }
    if (op == "move" || op == "down" || op == "up" || op == "tap") {
        if (w.size() == 3) {
            auto x = number(w[1]), y = number(w[2]);
            if (!x || !y) return op + " takes X Y";
            c.kind = op == "move" ? Kind::Move : op == "down" ? Kind::Down : op == "up" ? Kind::Up : Kind::Tap;
            c.x = *x;
            c.y = *y;
            return "";
        }
        if (w.size() == 2 && (op == "move" || op == "tap")) {
            if (!isPath(w[1])) return "not a clip path: " + w[1];
            c.kind = op == "move" ? Kind::MovePath : Kind::TapPath;
            c.path = w[1];
            return "";
        }
        return op + " takes X Y" + std::string(op == "move" || op == "tap" ? " or a clip path" : "");
    }
    if (op == "dialog") {
        if (w.size() == 3 && w[1] == "save") {
            // The word "cancel" is taken as the answer, so a file of that name has to be written
            // another way, such as "./cancel".
            c.kind = w[2] == "cancel" ? Kind::DialogSaveCancel : Kind::DialogSave;
            c.path = w[2];
            return "";
        }
        if (w.size() == 3 && w[1] == "print" && w[2] == "cancel") {
            c.kind = Kind::DialogPrintCancel;
            return "";
        }
        if (w.size() == 4 && w[1] == "print") {
            auto width = number(w[3]);
            // Only widths the page writer can print: a script asking for more could never pass.
            if (!width || *width <= 0 || *width > platform::kMaxPageWidthPoints)
                return "dialog print takes FILE.pdf WIDTH, a page width of more than 0 and at most " +
                       std::to_string(int(platform::kMaxPageWidthPoints)) + " points";
            c.kind = Kind::DialogPrint;
            c.path = w[2];
            c.width = *width;
            return "";
        }
        return "dialog takes 'save FILE', 'save cancel', 'print FILE.pdf WIDTH' or 'print cancel'";
    }
    if (op == "ads") {
        if (need(2) && w[1] == "fill") {
            c.kind = Kind::AdsFill;
            return "";
        }
        if (need(2) && w[1] == "none") {
            c.kind = Kind::AdsNone;
            return "";
        }
        return "ads takes 'fill' or 'none'";
    }
    if (op == "language") {
        if (!need(2) || !model::speaksLanguage(w[1])) {
            std::string codes;
            for (const model::Language& l : model::kLanguages) codes += std::string(codes.empty() ? "" : ", ") + l.code;
            return "language takes the code of a language the game speaks: " + codes;
        }
        c.kind = Kind::Language;
        c.value = w[1];
        return "";
    }
    if (op == "gate") {
        if (need(2) && w[1] == "pass") {
            c.kind = Kind::GatePass;
            return "";
        }
        if (need(2) && w[1] == "fail") {
            c.kind = Kind::GateFail;
            return "";
        }
        return "gate takes 'pass' or 'fail'";
    }
    if (op == "expect") {
        // Guards the reads of w[1] and w[2] in the forms below.
        if (w.size() < 3)
            return "expect takes PATH.PROP VALUE, 'scene LABEL', 'field NAME VALUE' or 'gate showing|locked|closed'";
        if (w[1] == "gate") {
            if (!need(3) || (w[2] != "showing" && w[2] != "locked" && w[2] != "closed"))
                return "expect gate takes 'showing', 'locked' or 'closed'";
            c.kind = Kind::ExpectGate;
            c.value = w[2];
            return "";
        }
        // With the wrong number of words, "scene" and "field" fall through to the property form,
        // which refuses them because they hold no dot.
        if (w[1] == "scene" && need(3)) {
            c.kind = Kind::ExpectScene;
            c.value = w[2];
            return "";
        }
        if (w[1] == "field" && need(4)) {
            c.kind = Kind::ExpectField;
            c.path = w[2];
            c.value = w[3];
            return "";
        }
        // The last dot parts clip from property: "a.b.alpha" gives path "a.b" and prop "alpha".
        // isPath has ruled out a dot at either end, so neither part is empty.
        size_t dot = w[1].rfind('.');
        if (dot == std::string::npos || !isPath(w[1])) return "expect takes PATH.PROP VALUE";
        c.kind = Kind::ExpectProp;
        c.path = w[1].substr(0, dot);
        c.prop = w[1].substr(dot + 1);
        std::string v;
        // Joins the remaining words with single spaces, so a run of spaces in the expected value
        // is reduced to one.
        for (size_t i = 2; i < w.size(); ++i) v += (i > 2 ? " " : "") + w[i];
        c.value = v;
        return "";
    }
    if (op == "dump" || op == "shot") {
        if (!need(2)) return op + " takes FILE";
        c.kind = op == "dump" ? Kind::Dump : Kind::Shot;
        c.path = w[1];
        return "";
    }
    return "unknown command '" + op + "'";
}

}  // namespace

bool ScriptReader::readLine(std::string& line) {
    line.clear();
    // Peeking before the line is counted keeps a final newline from adding an empty line: "tick 1"
    // and a newline make one line. The error names lineNo_ + 1 because the line that failed has
    // not been counted yet.
    if (in_.peek() == std::char_traits<char>::eof()) {
        if (in_.bad()) error_ = ParseError{lineNo_ + 1, kCannotRead};
        return false;
    }
    ++lineNo_;
    // Read by hand rather than with getline: a line of a gigabyte is refused at its 4097th byte
    // instead of being held whole.
    for (char ch; in_.get(ch) && ch != '\n';) {
        if (line.size() == kMaxLine) {
            error_ = ParseError{lineNo_, "line too long"};
            return false;
        }
        line += ch;
    }
    // A read that fails midway ends the loop just as the end of the file does. Without this test
    // the part already read would pass for a whole command, "tick 100" perhaps as "tick 1".
    if (in_.bad()) {
        error_ = ParseError{lineNo_, kCannotRead};
        return false;
    }
    return true;
}

std::optional<Command> ScriptReader::next() {
    std::string raw;
    // Testing error_ first means that a call after a failure reads nothing more and returns
    // nothing again.
    while (!error_ && readLine(raw)) {
        // Editors on some systems start a text file with a byte-order mark.
        if (lineNo_ == 1 && raw.starts_with("\xEF\xBB\xBF")) raw.erase(0, 3);
        // A '#' anywhere starts the comment, even inside a file name or an expected value. Without
        // one, find returns npos and substr keeps the whole line.
        auto w = words(raw.substr(0, raw.find('#')));
        if (w.empty()) continue;
        Command c;
        c.line = lineNo_;
        std::string err = parseLine(w, c);
        if (!err.empty()) {
            error_ = ParseError{lineNo_, err};
            return std::nullopt;
        }
        // Moved only now, when the words have been copied out; the text keeps the comment that
        // parsing dropped.
        c.text = std::move(raw);
        return c;
    }
    return std::nullopt;
}

// Uses up the stream, so a caller that goes on to run the script has to rewind or reopen it.
std::optional<ParseError> checkScript(std::istream& in) {
    ScriptReader reader(in);
    while (reader.next()) {}
    return reader.error();
}

std::variant<Script, ParseError> parseScript(const std::string& text) {
    std::istringstream in(text);
    ScriptReader reader(in);
    Script script;
    while (auto c = reader.next()) script.commands.push_back(std::move(*c));
    // next() returns nothing both at the end and on an error, so only error() tells a complete
    // script from a broken one; the commands gathered before the error are dropped.
    if (reader.error()) return *reader.error();
    return script;
}

}  // namespace shell::automation
