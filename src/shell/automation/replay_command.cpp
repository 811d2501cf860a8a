/*
 * Reads the command line into a ReplayCommand or an exit code, and opens a script for running only
 * after the whole of it has passed a check. A caller parses first, stops if it gets an int, then
 * hands the script path to openCheckedScript. Messages go to the streams passed in, so neither
 * step writes to the console itself.
 */
#include "shell/automation/replay_command.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "shell/automation/script.h"

namespace shell::automation {

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to this file.
const char* const kReplayUsage =
    "usage: salon-replay [--out DIR] SCRIPT          run a script without a window, as fast as it runs\n"
    "       salon-replay --window [--out DIR] SCRIPT run the same script in a real window, at real speed\n"
    "       salon-replay --window --xdotool ...      the same, with the pointer events sent as real X events\n"
    "       salon-replay --record SCRIPT             play in a window and write the pointer events as a script\n"
    "       salon-replay --help                      this text\n"
    "\n"
    "A script has one command a line; # starts a comment. PATH is a clip's dotted instance names\n"
    "from the root (bgMc.modelMc.faceMc), X Y a point of the 800x600 stage.\n"
    "  tick N                     run N frame-loop ticks (30 a second)\n"
    "  move X Y, down X Y, up X Y one pointer event at the point\n"
    "  tap X Y                    move, down and up there, as a finger taps\n"
    "  move PATH, tap PATH        the same where the clip at PATH takes the pointer's events\n"
    "  dialog save FILE|cancel    how the next save dialog answers\n"
    "  dialog print FILE.pdf WIDTH|cancel\n"
    "                             how the next print dialog answers (WIDTH: the page's printable\n"
    "                             width in points; the page is written as a one-page PDF)\n"
    "  ads fill|none              whether later adverts load\n"
    "  gate pass|fail             how the next parents' gate is answered (default: closed)\n"
    "  expect PATH.PROP VALUE     check a clip's property as the dump shows it; also\n"
    "  expect scene LABEL, expect field NAME VALUE, expect gate showing|locked|closed\n"
    "  dump FILE                  write the game's state as JSON\n"
    "  shot FILE                  write the stage as an 800x600 PNG\n"
    "Relative files named by the script (dump, shot, dialog) are written under DIR (default: .).\n"
    "A parents' gate that comes up is answered before the next tick, as the last gate command said.\n"
    "A failed gate locks the links for 30 s, doubling with each failure in a row: a link tapped then\n"
    "shows the gate's padlock, which is closed, and the answer waits for the next question.\n"
    "\n"
    "Exit codes: 0 the script ran to its end; 1 an expect failed; 2 the script cannot be read, is\n"
    "malformed, names a clip that does not exist, or a file it names cannot be written; 3 the game\n"
    "cannot start (a missing or damaged asset, or a window that cannot be opened). Without a sound\n"
    "device a window run plays on silently. Messages name the script's file and line.\n";

// Arguments are taken from left to right and the first one that settles the outcome ends the
// parse: --help after an unknown option is not reached. If --window and --record are both given,
// the later one sets the mode.
std::variant<ReplayCommand, int> parseReplayCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    ReplayCommand command;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            out << kReplayUsage;
            return 0;
        } else if (a == "--window") {
            command.mode = ReplayCommand::Mode::Window;
        } else if (a == "--xdotool") {
            command.xdotool = true;
        } else if (a == "--record") {
            command.mode = ReplayCommand::Mode::Record;
        } else if (a == "--out" && i + 1 < argc) {
            // Takes the following argument as the folder. When --out comes last there is none, so
            // it falls through to the option branch below and ends with 2.
            command.outDir = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            err << "salon-replay: unknown option " << a << "\n" << kReplayUsage;
            return 2;
        } else if (command.scriptPath.empty()) {
            command.scriptPath = a;
        } else {
            // A second script path: one run plays one script.
            err << kReplayUsage;
            return 2;
        }
    }
    // Also catches an empty argument, which the loop stores as an empty path.
    if (command.scriptPath.empty()) {
        err << kReplayUsage;
        return 2;
    }
    return command;
}

namespace {

// A folder opens, but every read of it fails, which must not pass for an empty script.
std::unique_ptr<std::ifstream> openScript(const std::string& path) {
    // The error_code form does not throw. For a missing path it answers false, and the open below
    // then fails and gives null.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return nullptr;
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in) return nullptr;
    return in;
}

}  // namespace

// The file is opened twice because the check reads its stream to the end or to the first mistake;
// the run needs a fresh one from the first line.
std::unique_ptr<std::istream> openCheckedScript(const std::string& path, std::ostream& err) {
    auto check = openScript(path);
    std::optional<ParseError> error;
    if (check) error = checkScript(*check);
    // A read that fails partway comes back as a ParseError with this message. It is reported like
    // a file that did not open, without a line number.
    if (!check || (error && error->message == kCannotRead)) {
        err << "salon-replay: cannot read " << path << "\n";
        return nullptr;
    }
    if (error) {
        err << path << ":" << error->line << ": " << error->message << "\n";
        return nullptr;
    }
    // The file may have gone since the check, so this open is tested again; the null it leaves is
    // what the caller receives.
    auto script = openScript(path);
    if (!script) err << "salon-replay: cannot read " << path << "\n";
    return script;
}

}  // namespace shell::automation
