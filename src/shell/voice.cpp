/*
 * Finds the captions in view by walking the visible clips and says the ones that are new. listen()
 * compares this tick's pairs of clip and line with those of the last tick in shown_, passes a new
 * line to say(), and then tells the sound board when speech starts or ends. The on_ flag is the
 * record of the player's choice; the toggle's frame only shows it.
 */
#include "shell/voice.h"

#include <optional>

#include "engine/clip.h"
#include "engine/symbol.h"
#include "model/language_picker.h"
#include "model/spoken_lines.h"
#include "shell/salon_game.h"

namespace shell {

namespace {

// The line a clip shows now, as its index in spokenLines(); none when it shows none.
std::optional<size_t> lineOf(const engine::Clip& c) {
    // Both frame limits are included, and the first matching entry wins.
    const auto& lines = model::spokenLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const model::SpokenLine& l = lines[i];
        if (c.symbol().name() == l.symbol && c.currentFrame() >= l.firstFrame && c.currentFrame() <= l.lastFrame)
            return i;
    }
    return std::nullopt;
}

void collect(const engine::Clip& c, std::vector<std::pair<const engine::Clip*, size_t>>& out) {
    // A hidden clip hides its whole subtree. Parents are added before their children, which gives
    // the drawing order listen() relies on.
    if (!c.visible()) return;
    if (auto line = lineOf(c)) out.push_back({&c, *line});
    for (const auto& child : c.children()) collect(*child, out);
}

}  // namespace

Voice::Voice(SalonGame& game, platform::Speech& speech) : game_(game), speech_(speech) {
    // A device with no stored choice starts with the voice on; only "off" silences it.
    on_ = game_.services().device.kept(model::kVoiceChoice).value_or("on") != "off";
}

void Voice::say(const std::string& line) {
    // Stored before the check, so sayAgain() has the line even if the voice was off when it came.
    last_ = line;
    if (!on_ || line.empty()) return;
    speech_.say(line, game_.language());
}

void Voice::sayAgain() { say(last_); }

std::vector<std::pair<const engine::Clip*, size_t>> Voice::linesInView() const {
    std::vector<std::pair<const engine::Clip*, size_t>> lines;
    collect(game_.root(), lines);
    return lines;
}

void Voice::listen() {
    auto now = linesInView();
    // While the grown-ups' check shows, it alone speaks: lines that come and go behind it are
    // passed over, not saved up for later.
    if (!game_.gate().showing()) {
        // Of lines that came up together, the one drawn on top is said.
        const model::SpokenLine* newest = nullptr;
        // No break, so the last new line wins: if A was shown and B and C appear, C is said and B
        // is not.
        for (const auto& [clip, index] : now)
            if (!shown_.contains({clip, index})) newest = &model::spokenLines()[index];
        if (newest) {
            std::string line;
            for (std::string_view id : newest->texts) line += (line.empty() ? "" : " ") + game_.texts()(id);
            say(line);
        }
    }
    // Runs behind the gate too, which is how lines there are passed over. A line that leaves the
    // view drops out and is said again on its return.
    shown_ = {now.begin(), now.end()};
    bool speaking = speech_.speaking();
    // The sound board is told only when speaking changes, not at every tick.
    if (speaking != ducked_) {
        ducked_ = speaking;
        game_.sound().duckMusic(speaking);
    }
}

void Voice::setOn(bool on) {
    if (on == on_) return;
    on_ = on;
    // Cuts off the line being said; switching on again does not repeat it.
    if (!on_) speech_.stop();
    game_.services().device.keep(model::kVoiceChoice, on_ ? "on" : "off");
    if (game_.has(model::kVoiceToggle)) game_.clip(model::kVoiceToggle).gotoAndStop(on_ ? 1 : 2);
}

void Voice::toggle(const engine::PointerEvent& e) {
    if (e.targetName() == model::kVoiceToggleIcon)
        setOn(!on_);
    else if (e.targetName() == model::kSayAgainButton)
        sayAgain();
}

void Voice::armToggle() {
    // A scene without the toggle gets no handler.
    if (!game_.has(model::kVoiceToggle)) return;
    engine::Clip& t = game_.clip(model::kVoiceToggle);
    t.gotoAndStop(on_ ? 1 : 2);
    t.setClickable(true);
    game_.root().listeners().add(engine::EventKind::Down, "voice",
                                 [this](const engine::PointerEvent& e) { toggle(e); });
}

}  // namespace shell
