// Automation scripts: one command a line, '#' starts a comment.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace shell::automation {

struct Command {
    enum class Kind {
        Tick,
        Move,
        Down,
        Up,
        Tap,
        MovePath,
        TapPath,
        DialogSave,
        DialogSaveCancel,
        DialogPrint,
        DialogPrintCancel,
        AdsFill,
        AdsNone,
        GatePass,
        GateFail,
        Language,
        ExpectProp,
        ExpectScene,
        ExpectField,
        ExpectGate,
        Dump,
        Shot,
    };
    Kind kind = Kind::Tick;
    int line = 0;
    std::string text;  // the line as written, for messages
    long count = 0;    // tick
    double x = 0, y = 0, width = 0;
    std::string path;   // clip path, file, scene label or field name
    std::string prop;   // expect: property
    std::string value;  // expect: expected value as written ("showing"/"closed" for the gate); language: its code
};

struct Script {
    std::vector<Command> commands;
};

// The message of a script that cannot be read on (a failing disk, a folder).
inline constexpr const char* kCannotRead = "cannot read the script";

struct ParseError {
    int line = 0;
    std::string message;
};

// Reads a script one line at a time: it holds one line (at most 4096 bytes) and its command,
// whatever the script's length, so a script of a million events costs no more than one of ten.
// Every number must be finite and a tick count at most 10 million, so no script can hang.
class ScriptReader {
public:
    explicit ScriptReader(std::istream& in) : in_(in) {}
    // The next command; nothing at the end, on the first malformed line or when the script
    // cannot be read further (error() then says which line and why).
    std::optional<Command> next();
    const std::optional<ParseError>& error() const { return error_; }

private:
    // The next line into `line`; false at the end or on an error.
    bool readLine(std::string& line);

    std::istream& in_;
    int lineNo_ = 0;
    std::optional<ParseError> error_;
};

// The first malformed line of a script, read to its end and kept nowhere; nothing when it is
// fine. A run checks its script this way first, so that a malformed one does nothing at all.
std::optional<ParseError> checkScript(std::istream& in);

// Parses a whole script into memory (a short one: a demo paced by its caller, a page's
// commands); on the first malformed line returns its error instead.
std::variant<Script, ParseError> parseScript(const std::string& text);

}  // namespace shell::automation
