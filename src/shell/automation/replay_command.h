// salon-replay's command line, shared by the headless program and the windowed one it hands
// --window and --record over to.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <variant>

namespace shell::automation {

extern const char* const kReplayUsage;

struct ReplayCommand {
    enum class Mode { Headless, Window, Record } mode = Mode::Headless;
    std::string scriptPath;
    std::string outDir = ".";
    bool xdotool = false;
};

// The command a command line asks for, or the exit code when there is nothing to run: 0 for
// --help (the usage on `out`), 2 for a mistake (a message and the usage on `err`).
std::variant<ReplayCommand, int> parseReplayCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

// The script, checked line by line and opened again to be run, so that a malformed script does
// nothing at all; it is never held in memory whole. Null, with a message on `err`, when it cannot
// be read or has a mistake (exit code 2).
std::unique_ptr<std::istream> openCheckedScript(const std::string& path, std::ostream& err);

}  // namespace shell::automation
