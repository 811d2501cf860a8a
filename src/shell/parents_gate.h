// The parents' gate: nothing leaves the game until a grown-up has answered a check drawn over
// the scene — a multiplication of two numbers written in words ("seven times four"), answered as
// a two-digit number on a keypad and handed in with the tick key. A child who reads the words
// still has to know the product; one who taps at random hits three right keys in a row about
// once in 1,700 tries. Any wrong key or the close button ends the try, and the links then stay
// locked for a while that doubles with each failure; a link tapped meanwhile shows the card's
// shut padlock, whose ring runs down with the lock. The check is a scene piece like any other,
// so every platform shows the same one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/clip.h"
#include "model/parents_gate_layout.h"

namespace shell {

class SalonGame;

// One question and the keys pressed for it so far: the check's rules, without its card.
class GateQuestion {
public:
    enum class Outcome { Going, Passed, Failed };

    GateQuestion() = default;
    GateQuestion(int first, int second) : first_(first), second_(second) {}
    // A question of two factors from 3 to 9 whose product has two digits; `seed` moves on.
    static GateQuestion pick(uint64_t& seed);

    int first() const { return first_; }
    int second() const { return second_; }
    int answer() const { return first_ * second_; }
    // The digits the answer is typed as, in order.
    std::array<int, model::gate::kAnswerDigits> answerDigits() const { return {answer() / 10, answer() % 10}; }
    int typedCount() const { return typed_; }

    // A digit key, the tick key (gate::kOkKey) or the close button (gate::kCloseKey). The first
    // key that does not follow the answer ends the try; so does every key after the end.
    Outcome press(int key);

private:
    int first_ = 0, second_ = 0;
    int typed_ = 0;
    bool over_ = false;
};

class ParentsGate {
public:
    // How long the links stay locked after the n-th failure in a row (n from 1), in ticks:
    // 30 s, doubling to at most 4 minutes.
    static uint64_t lockTicks(int failures);

    // With `on` false (a build for grown-ups) everything asked for happens at once. Attaches to
    // the root's scene frames, so build it before the root is put on the stage.
    ParentsGate(SalonGame& game, bool on);
    ParentsGate(const ParentsGate&) = delete;
    ParentsGate& operator=(const ParentsGate&) = delete;

    // Runs `action` once a grown-up has passed the check. A request while a check shows replaces
    // the action that check stands for; a scene change drops it.
    void ask(std::function<void()> action);
    // Opens `address` outside the game once the check is passed.
    void openOutside(const std::string& address);

    bool showing() const;
    // Whether the card on screen is the padlock of the locked links, not a question.
    bool showingLock() const;
    // Seconds until the links take questions again; 0 when they do.
    double lockedSeconds() const;
    const GateQuestion& question() const { return question_; }
    int shownCount() const { return shown_; }          // questions shown
    int lockShownCount() const { return lockShown_; }  // padlocks shown
    int passedCount() const { return passed_; }
    // Counts every card shown, question or padlock: each is answered once.
    int cardSerial() const { return shown_ + lockShown_; }

    // Moves the padlock's ring on, and turns a padlock into a question once the lock is over.
    void tick();
    // Removes a check closed earlier; the frame loop calls it between events, never from inside
    // the tap on the check's own keys.
    void discardClosed();

private:
    bool locked() const;
    void show();
    void showQuestion(engine::Clip& card);
    std::string questionLine() const;
    void showLock(engine::Clip& card);
    void showRunDown(engine::Clip& card) const;
    void press(int key);
    void fail();
    void close();  // hidden at once, so the next event already reaches the scene

    SalonGame& game_;
    bool on_;
    std::function<void()> pending_;
    GateQuestion question_;
    int shown_ = 0, lockShown_ = 0, passed_ = 0;
    int failures_ = 0;         // in a row; a pass starts again from none
    uint64_t unlockTick_ = 0;  // questions are asked again from this tick on
    uint64_t lockLength_ = 0;  // the ticks of the lock in force, for its ring
    uint64_t seed_ = 0;
    std::shared_ptr<engine::Clip> card_;
};

}  // namespace shell
