#include "shell/parents_gate.h"

#include <algorithm>

#include "engine/stage.h"
#include "engine/symbol.h"
#include "shell/salon_game.h"

namespace shell {

namespace gate = model::gate;

namespace {

// SplitMix64: a well-mixed number from a seed, so neighbouring ticks give unrelated questions.
uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr uint64_t kFirstLockTicks = 30 * engine::kTicksPerSecond;
constexpr uint64_t kLongestLockTicks = 4 * 60 * engine::kTicksPerSecond;

}  // namespace

GateQuestion GateQuestion::pick(uint64_t& seed) {
    constexpr int kChoices = gate::kLargestFactor - gate::kSmallestFactor + 1;
    for (;;) {
        seed = mix(seed);
        const int first = gate::kSmallestFactor + int(seed % kChoices);
        const int second = gate::kSmallestFactor + int((seed >> 32) % kChoices);
        if (first * second >= 10) return {first, second};
    }
}

GateQuestion::Outcome GateQuestion::press(int key) {
    if (over_) return Outcome::Failed;
    const auto digits = answerDigits();
    if (key == gate::kOkKey && typed_ == gate::kAnswerDigits) {
        over_ = true;
        return Outcome::Passed;
    }
    if (key >= 0 && key < gate::kKeys && typed_ < gate::kAnswerDigits && key == digits[typed_]) {
        ++typed_;
        return Outcome::Going;
    }
    over_ = true;
    return Outcome::Failed;
}

uint64_t ParentsGate::lockTicks(int failures) {
    if (failures <= 0) return 0;
    uint64_t ticks = kFirstLockTicks;
    for (int i = 1; i < failures && ticks < kLongestLockTicks; ++i) ticks *= 2;
    return std::min(ticks, kLongestLockTicks);
}

ParentsGate::ParentsGate(SalonGame& game, bool on) : game_(game), on_(on) {
    // A check belongs to the scene that asked for it: a scene change takes it, and its action,
    // away. A question taken away unanswered counts as failed. Scene changes never come from the
    // check's own keys, so it can go at once.
    engine::Symbol& root = game_.library().get("SalonGame");
    for (int frame = 1; frame <= root.frameCount(); ++frame)
        root.script(frame, [this](engine::Clip&) {
            if (showing() && !showingLock()) fail();
            pending_ = nullptr;
            if (card_) card_->setVisible(false);
            discardClosed();
        });
}

void ParentsGate::ask(std::function<void()> action) {
    if (!on_) {
        if (action) action();
        return;
    }
    pending_ = std::move(action);
    if (!showing()) show();
}

void ParentsGate::openOutside(const std::string& address) {
    ask([this, address] { game_.services().urls.open(address); });
}

bool ParentsGate::showing() const { return card_ && card_->parent() && card_->visible(); }

bool ParentsGate::showingLock() const { return showing() && card_->currentFrame() == gate::kLockedFrame; }

bool ParentsGate::locked() const { return game_.stage().tickCount() < unlockTick_; }

double ParentsGate::lockedSeconds() const {
    const uint64_t now = game_.stage().tickCount();
    return now < unlockTick_ ? double(unlockTick_ - now) / engine::kTicksPerSecond : 0.0;
}

void ParentsGate::show() {
    discardClosed();
    std::shared_ptr<engine::Clip> card = game_.stage().instantiate(gate::kSymbol, gate::kName);
    if (!card) return;
    if (engine::Clip* closeButton = card->find(gate::kCloseName)) {
        closeButton->setClickable(true);
        closeButton->listeners().add(engine::EventKind::Click, "closeGate",
                                     [this](const engine::PointerEvent&) { press(gate::kCloseKey); });
    }
    if (locked())
        showLock(*card);
    else
        showQuestion(*card);
    game_.root().addChild(card);  // a runtime child: above every clip of the scene, the advert card too
    card_ = card;
}

void ParentsGate::showQuestion(engine::Clip& card) {
    // Deterministic for a scripted run, yet never the same twice for a player: the tick the check
    // is asked for on mixes in with the checks shown before it.
    seed_ ^= game_.stage().tickCount();
    question_ = GateQuestion::pick(seed_);
    card.gotoAndStop(gate::kAskFrame);  // the keys are made afresh with the face
    if (engine::Clip* word = card.find(gate::wordName(1))) word->gotoAndStop(question_.first() + 1);
    if (engine::Clip* word = card.find(gate::wordName(2))) word->gotoAndStop(question_.second() + 1);
    auto listen = [this](engine::Clip* key, int number) {
        if (!key) return;
        key->setClickable(true);
        key->listeners().add(engine::EventKind::Click, "gateKey",
                             [this, number](const engine::PointerEvent&) { press(number); });
    };
    for (int digit = 0; digit < gate::kKeys; ++digit) listen(card.find(gate::keyName(digit)), digit);
    listen(card.find(gate::kOkName), gate::kOkKey);
    ++shown_;
    game_.voice().say(questionLine());
}

// The question as it is said: the sentence, then the two factors in words.
std::string ParentsGate::questionLine() const {
    const model::Texts& t = game_.texts();
    return t("gate.question") + " " + t(gate::kDigitWords[question_.first()]) + " " + t("gate.times") + " " +
           t(gate::kDigitWords[question_.second()]);
}

void ParentsGate::showLock(engine::Clip& card) {
    card.gotoAndStop(gate::kLockedFrame);
    showRunDown(card);
    ++lockShown_;
}

void ParentsGate::showRunDown(engine::Clip& card) const {
    engine::Clip* lock = card.find(gate::kLockName);
    if (!lock || lockLength_ == 0) return;
    const uint64_t now = game_.stage().tickCount();
    const uint64_t left = now < unlockTick_ ? unlockTick_ - now : 0;
    // Lit steps round up, so the last one goes out just as the lock ends.
    const int lit = int((left * gate::kLockSteps + lockLength_ - 1) / lockLength_);
    lock->gotoAndStop(std::clamp(lit, 1, gate::kLockSteps));
}

void ParentsGate::tick() {
    if (!showingLock()) return;
    if (locked())
        showRunDown(*card_);
    else
        showQuestion(*card_);  // a grown-up who waited with the padlock gets the question there
}

void ParentsGate::press(int key) {
    if (!showing()) return;
    if (showingLock()) {  // the padlock's only key is its close button, and closing it costs nothing
        if (key == gate::kCloseKey) close();
        return;
    }
    switch (question_.press(key)) {
        case GateQuestion::Outcome::Going: {
            const int place = question_.typedCount();
            if (engine::Clip* box = card_->find(gate::answerName(place))) box->gotoAndStop(key + 2);
            return;
        }
        case GateQuestion::Outcome::Failed:
            fail();
            close();
            return;
        case GateQuestion::Outcome::Passed: {
            std::function<void()> action = std::move(pending_);
            close();
            failures_ = 0;
            ++passed_;
            if (action) action();
            return;
        }
    }
}

void ParentsGate::fail() {
    ++failures_;
    lockLength_ = lockTicks(failures_);
    unlockTick_ = game_.stage().tickCount() + lockLength_;
}

void ParentsGate::close() {
    pending_ = nullptr;
    if (card_) card_->setVisible(false);
}

void ParentsGate::discardClosed() {
    if (!card_ || card_->visible()) return;
    if (engine::Clip* parent = card_->parent()) parent->removeChild(card_.get());
    card_.reset();
}

}  // namespace shell
