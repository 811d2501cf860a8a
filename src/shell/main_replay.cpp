// salon-replay: drives the game from a script the way a player would, for tests, benchmarks,
// the demo and anyone reproducing a bug.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/headless/headless_services.h"
#include "platform/real/asset_dir.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/automation/script.h"
#include "shell/automation/script_recorder.h"
#include "shell/automation/window_replay.h"
#include "shell/salon_game.h"

namespace {

const char* kUsage =
    "usage: salon-replay [--out DIR] SCRIPT          run a script without a window, as fast as it runs\n"
    "       salon-replay --window [--out DIR] SCRIPT run the same script in a real window, at real speed\n"
    "       salon-replay --window --xdotool ...      the same, with the pointer events sent as real X events\n"
    "       salon-replay --record SCRIPT             play in a window and write the pointer events as a script\n"
    "       salon-replay --help                      this text\n"
    "Relative files named by the script (dump, shot, dialog) are written under DIR (default: .).\n"
    "Exit codes: 0 the script ran to its end; 1 an expect failed; 2 the script cannot be read, is\n"
    "malformed, names a clip that does not exist, or a file it names cannot be written; 3 the game\n"
    "cannot start (a missing or damaged asset, no sound device for --window).\n"
    "A parents' gate that comes up is answered before the next tick: 'gate pass' passes the next one,\n"
    "'gate fail' closes it; with no answer given, a gate is closed ('expect gate showing|closed').\n";

// The script, open for reading; null when it cannot be: a folder opens, but every read of it
// fails, which must not pass for an empty script.
std::unique_ptr<std::ifstream> openScript(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return nullptr;
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in) return nullptr;
    return in;
}

}  // namespace

int main(int argc, char** argv) {
    enum class Mode { Headless, Window, Record } mode = Mode::Headless;
    std::string scriptPath, outDir = ".";
    bool xdotool = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--window") {
            mode = Mode::Window;
        } else if (a == "--xdotool") {
            xdotool = true;
        } else if (a == "--record") {
            mode = Mode::Record;
        } else if (a == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::cerr << "salon-replay: unknown option " << a << "\n" << kUsage;
            return 2;
        } else if (scriptPath.empty()) {
            scriptPath = a;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (scriptPath.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        if (mode == Mode::Record) return shell::automation::recordScript(scriptPath);
        // Read twice, never held: once to check every line, so that a malformed script does
        // nothing at all, then again to run it.
        auto check = openScript(scriptPath);
        std::optional<shell::automation::ParseError> error;
        if (check) error = shell::automation::checkScript(*check);
        if (!check || (error && error->message == shell::automation::kCannotRead)) {
            std::cerr << "salon-replay: cannot read " << scriptPath << "\n";
            return 2;
        }
        if (error) {
            std::cerr << scriptPath << ":" << error->line << ": " << error->message << "\n";
            return 2;
        }
        auto script = openScript(scriptPath);
        if (!script) {
            std::cerr << "salon-replay: cannot read " << scriptPath << "\n";
            return 2;
        }
        if (mode == Mode::Window) return shell::automation::runScriptInWindow(*script, outDir, xdotool);
        platform::HeadlessServices services{(platform::gameAssetsDir() / "sounds").string(), shell::kSoundAssets};
        shell::SalonGame game(services.services, platform::gameAssetsDir().string());
        shell::automation::HeadlessHost host(services);
        shell::automation::ScriptRunner runner(game, host, outDir);
        return runner.run(*script, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "salon-replay: " << e.what() << "\n";
        return 3;
    }
}
