#include "shell/parents_gate.h"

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

}  // namespace

ParentsGate::ParentsGate(SalonGame& game, bool on) : game_(game), on_(on) {
    // A check belongs to the scene that asked for it: a scene change takes it, and its address, away.
    // Scene changes never come from the check's own keys, so it can go at once.
    engine::Symbol& root = game_.library().get("SalonGame");
    for (int frame = 1; frame <= root.frameCount(); ++frame)
        root.script(frame, [this](engine::Clip&) {
            pending_.clear();
            if (card_) card_->setVisible(false);
            discardClosed();
        });
}

void ParentsGate::openOutside(const std::string& address) {
    if (!on_) {
        game_.services().urls.open(address);
        return;
    }
    pending_ = address;
    if (!showing()) show();
}

bool ParentsGate::showing() const { return card_ && card_->parent() && card_->visible(); }

ParentsGate::Question ParentsGate::pickQuestion() {
    // Deterministic for a scripted run, yet never the same twice for a player: the tick the check
    // is asked for on mixes in with the checks shown before it.
    seed_ = mix(seed_ ^ game_.stage().tickCount());
    Question q{};
    bool used[gate::kKeys] = {};
    for (int i = 0; i < gate::kDigits; ++i) {
        int d;
        do {
            seed_ = mix(seed_);
            d = int(seed_ % gate::kKeys);
        } while (used[d]);
        used[d] = true;
        q[i] = d;
    }
    return q;
}

void ParentsGate::show() {
    discardClosed();
    std::shared_ptr<engine::Clip> card = game_.stage().instantiate(gate::kSymbol, gate::kName);
    if (!card) return;
    question_ = pickQuestion();
    tapped_ = 0;
    for (int place = 1; place <= gate::kDigits; ++place)
        if (engine::Clip* word = card->find(gate::wordName(place))) word->gotoAndStop(question_[place - 1] + 1);
    for (int digit = 0; digit < gate::kKeys; ++digit) {
        engine::Clip* key = card->find(gate::keyName(digit));
        if (!key) continue;
        key->setClickable(true);
        key->listeners().add(engine::EventKind::Click, "gateKey",
                             [this, digit](const engine::PointerEvent&) { press(digit); });
    }
    if (engine::Clip* closeButton = card->find(gate::kCloseName)) {
        closeButton->setClickable(true);
        closeButton->listeners().add(engine::EventKind::Click, "closeGate",
                                     [this](const engine::PointerEvent&) { close(); });
    }
    game_.root().addChild(card);  // a runtime child: above every clip of the scene, the advert card too
    card_ = card;
    ++shown_;
}

void ParentsGate::press(int digit) {
    if (!showing()) return;
    if (digit != question_[tapped_]) {
        close();
        return;
    }
    ++tapped_;
    if (engine::Clip* dot = card_->find(gate::dotName(tapped_))) dot->gotoAndStop(2);
    if (tapped_ < gate::kDigits) return;
    std::string address = std::move(pending_);
    close();
    ++passed_;
    game_.services().urls.open(address);
}

void ParentsGate::close() {
    pending_.clear();
    if (card_) card_->setVisible(false);
}

void ParentsGate::discardClosed() {
    if (!card_ || card_->visible()) return;
    if (engine::Clip* parent = card_->parent()) parent->removeChild(card_.get());
    card_.reset();
}

}  // namespace shell
