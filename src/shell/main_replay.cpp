// salon-replay: drives the game from a script the way a player would, for tests, benchmarks,
// the demo and anyone reproducing a bug. Without a window it loads no window, dialog or network
// library: --window and --record are salon-replay-window's, beside it.
#include <iostream>

#include "platform/headless/headless_services.h"
#include "platform/look_folder.h"
#include "platform/real/asset_dir.h"
#include "platform/real/data_dir.h"
#include "platform/real/program_beside.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/replay_command.h"
#include "shell/automation/runner.h"
#include "shell/salon_game.h"

int main(int argc, char** argv) {
    using shell::automation::ReplayCommand;
    auto parsed = shell::automation::parseReplayCommand(argc, argv, std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const ReplayCommand& command = std::get<ReplayCommand>(parsed);
    if (command.mode != ReplayCommand::Mode::Headless) {
        // Only a window program that cannot be started comes back here, with the reason.
        const std::string why = platform::runProgramBeside("salon-replay-window", argv);
        std::cerr << "salon-replay: " << why << "\n";
        return 3;
    }
    try {
        auto script = shell::automation::openCheckedScript(command.scriptPath, std::cerr);
        if (!script) return 2;
        // The look-book is the player's, as in the game: a second run sees the looks of the first.
        auto looks = platform::lookShelfIn(platform::lookBookDir());
        platform::HeadlessServices services{(platform::gameAssetsDir() / "sounds").string(), shell::kSoundAssets,
                                            looks.get()};
        shell::SalonGame game(services.services, platform::gameAssetsDir().string());
        shell::automation::HeadlessHost host(services);
        shell::automation::ScriptRunner runner(game, host, command.outDir);
        runner.nameScript(command.scriptPath);
        return runner.run(*script, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "salon-replay: " << e.what() << "\n";
        return 3;
    }
}
