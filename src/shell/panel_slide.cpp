/*
 * Restarts a property tween from a fixed offset, keeping the resting value across interrupted
 * starts.
 */
#include "shell/panel_slide.h"

#include "engine/stage.h"

namespace shell {

void PanelSlide::start(engine::Stage& stage, engine::Clip& panel) {
    bool sliding = tween_ && tween_->running();
    // Mid-slide the property holds a passing value, so home_ is read only at rest.
    if (!sliding) home_ = engine::propertyOf(panel, prop_);
    if (tween_) tween_->cancel();
    engine::setProperty(panel, prop_, from_);
    tween_ = stage.tweens().tween(panel, prop_, from_, home_, seconds_);
}

void PanelSlide::forget() {
    if (tween_) tween_->cancel();
    tween_.reset();
}

}  // namespace shell
