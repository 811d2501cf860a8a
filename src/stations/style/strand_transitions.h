// The rest-frame scripts of the style and put-up layers and the one-shot strand transition
// clips: the hair fades out and in while a restyle plays, the loose hair goes when a put-up
// starts, and each clip ends by resting its layer, which brings the other layers into step.
#pragma once

#include <memory>
#include <vector>

#include "engine/clip.h"
#include "engine/symbol.h"
#include "engine/tween.h"

namespace stations::style {

class StrandTransitions {
public:
    explicit StrandTransitions(engine::Stage& stage) : stage_(stage) {}
    StrandTransitions(const StrandTransitions&) = delete;
    StrandTransitions& operator=(const StrandTransitions&) = delete;

    // Attaches every script to the hair symbols of the library.
    void attachScripts(engine::Library& lib);

    // Ends every hair fade still running; the reset then shows each hair layer opaque, also
    // one whose restyle was cut off between its fade-out and its fade-in.
    void cancelFades();

    static constexpr double kFadeSeconds = 0.5;

private:
    void fade(engine::Clip& hair, double from, double to);

    struct Fade {
        std::weak_ptr<engine::Clip> hair;
        engine::TweenHandle tween;
    };
    engine::Stage& stage_;
    std::vector<Fade> fades_;
};

}  // namespace stations::style
