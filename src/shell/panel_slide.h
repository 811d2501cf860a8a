// A station's panel sliding in from off one side of the stage to where it is laid out: the
// make-up panel comes down from above, the wardrobe's panel back in from the right.
#pragma once

#include "engine/tween.h"

namespace engine {
class Clip;
class Stage;
}  // namespace engine

namespace shell {

class PanelSlide {
public:
    PanelSlide(engine::TweenProp prop, double from, double seconds) : prop_(prop), from_(from), seconds_(seconds) {}

    // Jumps the panel to the slide's start and slides it to where it stood. A slide started
    // while another runs takes its place and still ends where the panel is laid out, so quick
    // presses never leave the panel short of its place.
    void start(engine::Stage& stage, engine::Clip& panel);
    // A slide of an earlier visit belonged to a panel that is gone.
    void forget();
    const engine::TweenHandle& tween() const { return tween_; }

private:
    engine::TweenProp prop_;
    double from_, seconds_;
    double home_ = 0;  // where every slide ends
    engine::TweenHandle tween_;
};

}  // namespace shell
