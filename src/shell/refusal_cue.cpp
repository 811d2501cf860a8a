#include "shell/refusal_cue.h"

#include <algorithm>
#include <cmath>

#include "model/station_widgets.h"
#include "shell/salon_game.h"

namespace shell {

namespace {
constexpr double kCueSeconds = 2.0;  // as long as the style station's spoken reminder shows
constexpr int kBeats = 3;
}  // namespace

bool RefusalCue::showing() const {
    return std::any_of(pulses_.begin(), pulses_.end(), [](const engine::TweenHandle& t) { return t->running(); });
}

void RefusalCue::show(const std::vector<std::string>& pulsing, engine::Point target, double degrees, double gap) {
    if (showing()) return;
    pulses_.clear();
    for (const std::string& path : pulsing)
        if (engine::Clip* c = game_.stage().find(path))
            pulses_.push_back(game_.stage().tweens().pulse(*c, kCueSeconds, kBeats));
    engine::Clip* arrow = game_.stage().find(model::widgets::kRefusalArrowPath);
    if (!arrow) return;
    double r = degrees * M_PI / 180.0;
    arrow->setPosition(target.x - gap * std::cos(r), target.y - gap * std::sin(r));
    arrow->setRotation(degrees - 90);  // the art points down
    arrow->gotoAndStop(model::widgets::kRefusalArrowShown);
    // The arrow's own timer: it goes when the pulses end, and also where nothing could pulse.
    pulses_.push_back(game_.stage().tweens().tween(*arrow, engine::TweenProp::Alpha, 1, 1, kCueSeconds,
                                                   engine::Ease::Linear, [this] { hideArrow(); }));
}

void RefusalCue::hideArrow() {
    if (engine::Clip* arrow = game_.stage().find(model::widgets::kRefusalArrowPath)) arrow->gotoAndStop(1);
}

}  // namespace shell
