// Automation scripts: one command a line, '#' starts a comment.
#pragma once

#include <optional>
#include <variant>
#include <string>
#include <vector>

namespace shell::automation {

struct Command {
    enum class Kind {
        Tick, Move, Down, Up, Tap, MovePath, TapPath,
        DialogSave, DialogSaveCancel, DialogPrint, DialogPrintCancel,
        AdsFill, AdsNone, GatePass, GateFail, ExpectProp, ExpectScene, ExpectField, ExpectGate, Dump, Shot,
    };
    Kind kind = Kind::Tick;
    int line = 0;
    std::string text;   // the line as written, for messages
    long count = 0;     // tick
    double x = 0, y = 0, width = 0;
    std::string path;   // clip path, file, scene label or field name
    std::string prop;   // expect: property
    std::string value;  // expect: expected value as written ("showing"/"closed" for the gate)
};

struct Script {
    std::vector<Command> commands;
};

struct ParseError {
    int line = 0;
    std::string message;
};

// Parses a whole script; on the first malformed line returns its error instead.
// Every number must be finite and a tick count at most 10 million, so no script can hang.
std::variant<Script, ParseError> parseScript(const std::string& text);

}  // namespace shell::automation
