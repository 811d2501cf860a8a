// The parents' gate: nothing leaves the game until a grown-up has answered a check drawn over
// the scene — three number words ("four, nine, two") to tap in order on a keypad of digits. A
// child who cannot read the words gets a wrong key sooner or later; a wrong key or the close
// button closes the check and nothing is opened. The check is a scene piece like any other, so
// every platform shows the same one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/clip.h"
#include "model/parents_gate_layout.h"

namespace shell {

class SalonGame;

class ParentsGate {
public:
    using Question = std::array<int, model::gate::kDigits>;

    // With `on` false (a build for grown-ups) every address opens at once. Attaches to the root's
    // scene frames, so build it before the root is put on the stage.
    ParentsGate(SalonGame& game, bool on);
    ParentsGate(const ParentsGate&) = delete;
    ParentsGate& operator=(const ParentsGate&) = delete;

    // Opens `address` outside the game once the check is passed. A request while a check shows
    // replaces the address that check stands for.
    void openOutside(const std::string& address);

    bool showing() const;
    // The digits the check on screen asks for, in order.
    const Question& question() const { return question_; }
    int shownCount() const { return shown_; }
    int passedCount() const { return passed_; }

    // Removes a check closed earlier; the frame loop calls it between events, never from inside
    // the tap on the check's own keys.
    void discardClosed();

private:
    void show();
    void press(int digit);
    void close();  // hidden at once, so the next event already reaches the scene
    Question pickQuestion();

    SalonGame& game_;
    bool on_;
    std::string pending_;
    Question question_{};
    int tapped_ = 0;  // digits tapped right so far
    int shown_ = 0, passed_ = 0;
    uint64_t seed_ = 0;
    std::shared_ptr<engine::Clip> card_;
};

}  // namespace shell
