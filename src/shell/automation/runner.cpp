/*
 * Plays script commands against the game one at a time and stops at the first that does not return
 * kScriptDone. Commands arrive from a stream or a parsed Script, pass through step, which also
 * looks for failed dialog writes, and are carried out in runCommand. Pointer events, the gate's
 * answers included, leave through send, which gives them to a sink if one is set and otherwise to
 * the stage. Ticks answer a waiting gate before the game moves on.
 */
#include "shell/automation/runner.h"

#include <cairo.h>

#include <cmath>
#include <fstream>

#include "engine/clip.h"
#include "engine/stage.h"
#include "shell/automation/dump.h"

namespace shell::automation {

namespace {

using Kind = Command::Kind;

// A script may name files in folders that do not exist yet; a failure shows when the file is written.
void makeParentFolders(const std::filesystem::path& file) {
    std::error_code ec;
    // A bare file name has no parent, and creating an empty path would only give an error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
}

// Booleans count as 1 and 0, so a script may write either form. The whole text must be used up:
// "12px" is not a number. std::stod throws on text without a number or out of range, which also
// ends as nullopt.
std::optional<double> asNumber(const std::string& s) {
    if (s == "true") return 1;
    if (s == "false") return 0;
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        if (used == s.size()) return v;
    } catch (...) {}
    return std::nullopt;
}

// Lets a script write [0,0,10,10] for the dump's [0, 0, 10, 10].
std::string withoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

bool sameValue(const std::string& expected, const std::string& actual) {
    auto e = asNumber(expected), a = asNumber(actual);
    // The tolerance is 1e-6 for values up to 1 and grows with the expected value beyond: 200
    // allows 0.0002. An expected 0.3333333 thus matches the dump's six digits, 0.333333.
    if (e && a) return std::fabs(*e - *a) <= 1e-6 * std::max(1.0, std::fabs(*e));
    return withoutSpaces(expected) == withoutSpaces(actual);
}

}  // namespace

// The game and the host are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(SalonGame& game, AutomationHost& host, std::filesystem::path outputDir)
    : game_(game), host_(host), outputDir_(std::move(outputDir)) {}

std::filesystem::path ScriptRunner::resolve(const std::string& file) const {
    std::filesystem::path p(file);
    return p.is_absolute() ? p : outputDir_ / p;
}

// For files that a dialog service writes later: the folders must exist before the path is handed
// over.
std::filesystem::path ScriptRunner::resolveForWriting(const std::string& file) const {
    std::filesystem::path p = resolve(file);
    makeParentFolders(p);
    return p;
}

// A failed open leaves the stream in its failed state, so the write does nothing and the result is
// false.
bool ScriptRunner::writeFile(const std::filesystem::path& path, const std::string& bytes) {
    makeParentFolders(path);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}

// Finds a point where the stage would give the event to this very clip, since its centre may be
// covered by another clip or lie in a hole of its shape.
engine::Point ScriptRunner::pointFor(engine::Stage& stage, engine::Clip& clip) {
    engine::Rect b = clip.stageBounds();
    engine::Point centre{b.x + b.w / 2, b.y + b.h / 2};
    if (b.empty()) return centre;
    if (stage.targetAt(centre) == &clip) return centre;
    // Scan the bounds from the centre outwards for a point where the clip takes the event.
    constexpr int kSteps = 24;
    // The rings widen in steps of 1/24 of the width and height, so ring 12 lies on the edge of the
    // bounds. For a clip 240 wide the columns are 10 apart.
    for (int ring = 1; ring <= kSteps / 2; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                // Skips the inside of the square, which the smaller rings have already tried.
                if (std::abs(i) != ring && std::abs(j) != ring) continue;
                engine::Point p{centre.x + i * b.w / kSteps, centre.y + j * b.h / kSteps};
                if (stage.targetAt(p) == &clip) return p;
            }
        }
    }
    // No point reaches the clip; an event sent here goes to whatever the stage finds at the
    // centre.
    return centre;
}

std::string ScriptRunner::where(int line) const {
    return scriptName_.empty() ? "line " + std::to_string(line) : scriptName_ + ":" + std::to_string(line);
}

int ScriptRunner::run(std::istream& script, std::ostream& err) {
    // Marks the failures from before this run, so that they are not blamed on its first command.
    failedWrites_ = host_.failedWrites().size();
    ScriptReader reader(script);
    // Commands run as they are read: those before a malformed line have already acted on the game
    // when the mistake is found.
    while (std::optional<Command> c = reader.next())
        if (int rc = step(*c, err); rc != kScriptDone) return rc;
    // An empty result from next means the end or a mistake; the reader's error tells which.
    if (const auto& e = reader.error()) {
        err << where(e->line) << ": " << e->message << "\n";
        return kScriptMalformed;
    }
    return kScriptDone;
}

int ScriptRunner::run(const Script& script, std::ostream& err) {
    failedWrites_ = host_.failedWrites().size();
    for (const Command& c : script.commands)
        if (int rc = step(c, err); rc != kScriptDone) return rc;
    return kScriptDone;
}

int ScriptRunner::step(const Command& c, std::ostream& err) {
    int rc = runCommand(c, err);
    if (rc != kScriptDone) return rc;
    // A dialog the script answered could not write its file (a full disk, say): the game
    // carries on, as a player's would, but the run did not do what the script asked.
    const std::vector<std::string>& failed = host_.failedWrites();
    // The list grows in order, so the old count is the index of the first new failure: with 2
    // known and 3 now, failed[2] is reported.
    if (failed.size() > failedWrites_) {
        err << where(c.line) << ": cannot write " << failed[failedWrites_] << "\n";
        return kScriptMalformed;
    }
    return kScriptDone;
}

int ScriptRunner::runCommand(const Command& c, std::ostream& err) {
    engine::Stage& stage = game_.stage();
    auto fail = [&](const std::string& expected, const std::string& actual) {
        err << where(c.line) << ": " << c.text << "\n  expected: " << expected << "\n  actual:   " << actual << "\n";
        return kExpectFailed;
    };
    auto malformed = [&](const std::string& why) {
        err << where(c.line) << ": " << why << "\n";
        return kScriptMalformed;
    };
    // The member pointer only names the kind of event; it is never called. The delivery is left to
    // send, so a sink sees these events as well.
    auto pointer = [&](void (engine::Stage::*fn)(engine::Point), engine::Point p) {
        send(fn == &engine::Stage::pointerDown ? engine::EventKind::Down
             : fn == &engine::Stage::pointerUp ? engine::EventKind::Up
                                               : engine::EventKind::Move,
             p);
    };
    switch (c.kind) {
        case Kind::Tick:
            played_ = true;
            for (long i = 0; i < c.count; ++i) {
                // Asked before each tick, not once per command, because a gate can come up in the
                // middle of a long tick command.
                answerGate();
                game_.tick();
                if (tickHook_) tickHook_();
            }
            return kScriptDone;
        case Kind::Move: pointer(&engine::Stage::pointerMove, {c.x, c.y}); return kScriptDone;
        case Kind::Down: pointer(&engine::Stage::pointerDown, {c.x, c.y}); return kScriptDone;
        case Kind::Up: pointer(&engine::Stage::pointerUp, {c.x, c.y}); return kScriptDone;
        case Kind::Tap:
            pointer(&engine::Stage::pointerMove, {c.x, c.y});
            pointer(&engine::Stage::pointerDown, {c.x, c.y});
            pointer(&engine::Stage::pointerUp, {c.x, c.y});
            return kScriptDone;
        case Kind::MovePath:
        case Kind::TapPath: {
            engine::Clip* clip = stage.find(c.path);
            if (!clip) return malformed("no clip " + c.path);
            // Worked out once, before the move, so the press and release land on the same point
            // even if the move changes the clip.
            engine::Point p = pointFor(stage, *clip);
            pointer(&engine::Stage::pointerMove, p);
            if (c.kind == Kind::TapPath) {
                pointer(&engine::Stage::pointerDown, p);
                pointer(&engine::Stage::pointerUp, p);
            }
            return kScriptDone;
        }
        case Kind::DialogSave: host_.answerSave(resolveForWriting(c.path).string()); return kScriptDone;
        case Kind::DialogSaveCancel: host_.answerSaveCancel(); return kScriptDone;
        case Kind::DialogPrint: host_.answerPrint(resolveForWriting(c.path).string(), c.width); return kScriptDone;
        case Kind::DialogPrintCancel: host_.answerPrintCancel(); return kScriptDone;
        case Kind::AdsFill: host_.setAdsFill(true); return kScriptDone;
        case Kind::AdsNone: host_.setAdsFill(false); return kScriptDone;
        // Ticks and pointer events set played_; expect, dump and shot do not, so they may come
        // before this command.
        case Kind::Language:
            // The game starts again in it: a script asks for it before it plays.
            if (played_) return malformed("language must come before the first tick and pointer event");
            game_.setLanguage(c.value);
            game_.applyPendingLanguage();
            return kScriptDone;
        // Answers queue up, one per question: two gate commands in a row serve the next two
        // questions.
        case Kind::GatePass: gateAnswers_.push_back(true); return kScriptDone;
        case Kind::GateFail: gateAnswers_.push_back(false); return kScriptDone;
        case Kind::ExpectGate: {
            // "showing" is either card; "locked" asks for the padlock.
            const ParentsGate& gate = game_.gate();
            // The wording depends on what was asked. With the padlock up, expecting "showing" or
            // "locked" both pass; with a question up, expecting "locked" fails with "showing" as
            // the actual value.
            std::string actual = !gate.showing()                             ? "closed"
                                 : c.value == "locked" && gate.showingLock() ? "locked"
                                                                             : "showing";
            return actual == c.value ? kScriptDone : fail(c.value, actual);
        }
        case Kind::ExpectScene: {
            std::string actual = game_.scene();
            return actual == c.value ? kScriptDone : fail(c.value, actual);
        }
        case Kind::ExpectField: {
            std::string actual = fieldValue(game_, c.path);
            // An unknown name is a mistake in the script, so it gives the malformed code, not the
            // one for a failed expectation.
            if (actual.empty()) return malformed("no field " + c.path);
            return sameValue(c.value, actual) ? kScriptDone : fail(c.value, actual);
        }
        case Kind::ExpectProp: {
            engine::Clip* clip = stage.find(c.path);
            if (!clip) return malformed("no clip " + c.path);
            std::string actual = clipProperty(*clip, c.prop);
            if (actual.empty()) return malformed("no property " + c.prop);
            return sameValue(c.value, actual) ? kScriptDone : fail(c.value, actual);
        }
        case Kind::Dump:
            // Set before the write, so it names the last dump asked for.
            lastDump_ = resolve(c.path);
            if (!writeFile(lastDump_, dumpJson(game_, host_))) return malformed("cannot write " + c.path);
            return kScriptDone;
        case Kind::Shot:
            if (!writeStagePng(game_, resolve(c.path))) return malformed("cannot write " + c.path);
            return kScriptDone;
    }
    return kScriptDone;
}

void ScriptRunner::send(engine::EventKind kind, engine::Point p) {
    played_ = true;
    engine::Stage& stage = game_.stage();
    // With a sink, this method does not touch the stage: passing the event on is the sink's task.
    // The event hook runs in both cases.
    if (sink_) {
        sink_(kind, p);
    } else if (kind == engine::EventKind::Down) {
        stage.pointerDown(p);
    } else if (kind == engine::EventKind::Up) {
        stage.pointerUp(p);
    } else {
        stage.pointerMove(p);
    }
    if (eventHook_) eventHook_();
}

void ScriptRunner::answerGate() {
    ParentsGate& gate = game_.gate();
    // A card can still be showing on later ticks. Its serial number makes sure it is answered
    // once, while a new card, with a new number, is answered again.
    if (!gate.showing() || gatesAnswered_ == gate.cardSerial()) return;
    gatesAnswered_ = gate.cardSerial();
    // A padlock is closed, and the scripted answer waits for the next question.
    bool pass = false;
    // With no answer queued, pass stays false and the question is closed, which is also what a
    // scripted fail does.
    if (!gate.showingLock() && !gateAnswers_.empty()) {
        pass = gateAnswers_.front();
        gateAnswers_.pop_front();
    }
    // Answered with taps, as a grown-up would: a windowed run shows them going in.
    for (engine::Point p : gateTaps(game_, pass)) {
        send(engine::EventKind::Move, p);
        send(engine::EventKind::Down, p);
        send(engine::EventKind::Up, p);
    }
}

// A pass gives the answer's digits in order and then OK: digits 1 and 2 make three taps. Otherwise
// the single tap is on the close button. The result is empty when no card is up.
std::vector<engine::Point> ScriptRunner::gateTaps(SalonGame& game, bool pass) {
    namespace gate = model::gate;
    std::vector<engine::Point> taps;
    engine::Clip* card = game.root().child(gate::kName);
    if (!game.gate().showing() || !card) return taps;
    std::vector<std::string> names;
    if (pass && !game.gate().showingLock()) {
        for (int digit : game.gate().question().answerDigits()) names.push_back(gate::keyName(digit));
        names.push_back(gate::kOkName);
    } else {
        names.push_back(gate::kCloseName);
    }
    for (const std::string& name : names)
        if (engine::Clip* c = card->find(name)) taps.push_back(pointFor(game.stage(), *c));
    return taps;
}

// Scale 1.0 gives one pixel per stage unit. The caller owns the rendered surface, so it is
// released whether or not the PNG could be written.
bool writeStagePng(SalonGame& game, const std::filesystem::path& file) {
    makeParentFolders(file);
    cairo_surface_t* s = game.renderer().renderStage(game.root(), 1.0);
    bool ok = s && cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    if (s) cairo_surface_destroy(s);
    return ok;
}

}  // namespace shell::automation
