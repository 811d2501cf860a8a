// salon-replay-window: salon-replay's --window and --record, which salon-replay hands over to
// it; a program of its own so that a headless run never loads the desktop's libraries.
#include <iostream>

#include "shell/automation/replay_command.h"
#include "shell/automation/script_recorder.h"
#include "shell/automation/window_replay.h"

int main(int argc, char** argv) {
    using shell::automation::ReplayCommand;
    auto parsed = shell::automation::parseReplayCommand(argc, argv, std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const ReplayCommand& command = std::get<ReplayCommand>(parsed);
    try {
        if (command.mode == ReplayCommand::Mode::Record) return shell::automation::recordScript(command.scriptPath);
        auto script = shell::automation::openCheckedScript(command.scriptPath, std::cerr);
        if (!script) return 2;
        return shell::automation::runScriptInWindow(*script, command.scriptPath, command.outDir, command.xdotool);
    } catch (const std::exception& e) {
        std::cerr << "salon-replay: " << e.what() << "\n";
        return 3;
    }
}
