// Runs an automation script against the game, the way a player's pointer would drive it.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "shell/automation/host.h"
#include "shell/automation/script.h"
#include "shell/salon_game.h"

namespace shell::automation {

enum ExitCode { kScriptDone = 0, kExpectFailed = 1, kScriptMalformed = 2 };

class ScriptRunner {
public:
    // Relative FILE arguments of dialog, dump and shot resolve against `outputDir`.
    ScriptRunner(SalonGame& game, AutomationHost& host, std::filesystem::path outputDir = ".");

    // Called for each tick (a windowed run paces and presents here); default: none.
    void setTickHook(std::function<void()> hook) { tickHook_ = std::move(hook); }
    // Called after each pointer event (a windowed run presents here).
    void setEventHook(std::function<void()> hook) { eventHook_ = std::move(hook); }

    // The script's file, which the run's messages name with the line ("demo.txt:12: …");
    // without it they say "line 12: …".
    void nameScript(std::string file) { scriptName_ = std::move(file); }

    // Where pointer events go; default: straight to the stage.
    void setPointerSink(std::function<void(engine::EventKind, engine::Point)> sink) { sink_ = std::move(sink); }

    // Reads and runs the script line by line, so memory does not grow with its length; a
    // malformed line stops the run there (check the script first for it to do nothing at all).
    int run(std::istream& script, std::ostream& err);
    int run(const Script& script, std::ostream& err);
    // One command, for a caller that paces the script itself (a demo played on screen).
    int runCommand(const Command& c, std::ostream& err);

    // The file of the latest dump the script wrote, empty before its first.
    const std::filesystem::path& lastDump() const { return lastDump_; }

    // The point where the clip at `path` is the event target, or the centre of its stage bounds.
    static engine::Point pointFor(engine::Stage& stage, engine::Clip& clip);
    // Where a grown-up taps to answer the parents' gate on screen: the answer's keys and the tick
    // to pass it, the close button to fail it or to close its padlock. Empty when no gate shows.
    static std::vector<engine::Point> gateTaps(SalonGame& game, bool pass);

private:
    // runCommand, then whether a dialog it answered failed to write its file.
    int step(const Command& c, std::ostream& err);
    void send(engine::EventKind kind, engine::Point p);
    std::string where(int line) const;
    // A gate that has come up is answered before the next tick, as scripted (default: failed).
    void answerGate();
    bool writeFile(const std::filesystem::path& path, const std::string& bytes);
    std::filesystem::path resolve(const std::string& file) const;
    // The same, with the folders it needs made (a dialog answered with a path writes there).
    std::filesystem::path resolveForWriting(const std::string& file) const;

    SalonGame& game_;
    AutomationHost& host_;
    std::filesystem::path outputDir_;
    std::string scriptName_;
    std::function<void()> tickHook_, eventHook_;
    std::function<void(engine::EventKind, engine::Point)> sink_;
    std::deque<bool> gateAnswers_;  // true: pass; each answers one gate, in order
    int gatesAnswered_ = 0;         // the gates shown so far that have had their answer
    size_t failedWrites_ = 0;       // the host's failed writes already reported
    bool played_ = false;           // a tick or a pointer event has run
    std::filesystem::path lastDump_;
};

// Writes the stage as an 800x600 PNG; false when the file cannot be written.
bool writeStagePng(SalonGame& game, const std::filesystem::path& file);

}  // namespace shell::automation
