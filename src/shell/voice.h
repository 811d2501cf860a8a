// The game's voice: each caption, prompt and refusal is said as it comes into view, in the
// game's language, by the platform's speech service. A new line cuts off the one being said;
// while the grown-ups' check shows only its own question is said; the music is quieter while a
// line is said; the speaker button beside the caption says the last line again; a grown-up can
// turn the voice off with its own toggle (kept on the device).
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/events.h"
#include "platform/services.h"

namespace engine {
class Clip;
}

namespace shell {

class SalonGame;

class Voice {
public:
    Voice(SalonGame& game, platform::Speech& speech);

    // Says a line now, cutting off the last (nothing when the voice is off).
    void say(const std::string& line);
    // The last line said (or that would have been, with the voice off) again.
    void sayAgain();
    // Once a tick: the lines that came into view since the last tick are said, and the music
    // follows the speaking.
    void listen();
    // Forgets the lines in view: a scene built anew says what it shows again.
    void forgetShown() { shown_.clear(); }

    bool on() const { return on_; }
    void setOn(bool on);
    // The toggle's handler (on the root, pointer down) and its arming at every title entry.
    void toggle(const engine::PointerEvent& e);
    void armToggle();

private:
    // The lines of the tree in view now, each a clip and the line it shows, in drawing order.
    std::vector<std::pair<const engine::Clip*, size_t>> linesInView() const;

    SalonGame& game_;
    platform::Speech& speech_;
    bool on_ = true;
    bool ducked_ = false;
    std::string last_;
    std::set<std::pair<const engine::Clip*, size_t>> shown_;
};

}  // namespace shell
