// A refusal a pre-reader can see: the controls to use first pulse, and an arrow points at one.
#pragma once

#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/tween.h"

namespace shell {

class SalonGame;

class RefusalCue {
public:
    explicit RefusalCue(SalonGame& game) : game_(game) {}

    // The clips at `pulsing` (paths from the root) pulse for a while and the scene's refusal
    // arrow points at `target` (stage), travelling in direction `degrees` (0 right, 90 down) with
    // its tip `gap` short of it. A cue already showing goes on as it is.
    void show(const std::vector<std::string>& pulsing, engine::Point target, double degrees, double gap);
    bool showing() const;

private:
    void hideArrow();

    SalonGame& game_;
    std::vector<engine::TweenHandle> pulses_;
};

}  // namespace shell
