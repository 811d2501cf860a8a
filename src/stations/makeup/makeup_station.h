// The make-up station (scene level4): five kinds of make-up chosen from a panel with a page per
// kind. The station is its entry procedure, the stage click handler mouseclick3 and the script
// that slides the panel in.
#pragma once

#include <string_view>

#include "engine/events.h"
#include "engine/tween.h"
#include "model/makeup_scene.h"
#include "shell/panel_slide.h"
#include "shell/salon_game.h"

namespace stations {

class MakeupStation : public shell::Scene {
public:
    explicit MakeupStation(shell::SalonGame& game);

    void enter() override;
    std::vector<shell::EntryChange> entryChanges() const override;
    void mouseclick3(const engine::PointerEvent& e);

    // The running tweens, for tests.
    const engine::TweenHandle& makeupTween() const { return makeupTween_.tween(); }
    const engine::TweenHandle& browTween() const { return browTween_; }

private:
    void panelSlideIn(engine::Clip& carrier);
    void putOnStartingLook();
    void showPage(const model::makeup::Kind& kind);
    void choose(const model::makeup::Kind& kind, int frame, bool withEffect);
    void fadeInEyebrows();
    void leave(std::string_view scene);

    shell::SalonGame& game_;
    shell::PanelSlide makeupTween_{engine::TweenProp::Y, model::makeup::kSlideFromY,
                                   model::makeup::kSlideSeconds};  // the panel's slide-in
    engine::TweenHandle browTween_;                                // the eyebrows' fade-in
};

}  // namespace stations
