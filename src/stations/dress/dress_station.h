// The dress-up station (scene level5): a wardrobe panel of five categories whose items are
// dragged onto the client. The station is its entry procedure, the stage handlers mousedown4
// and mouseup4, and the script that slides the panel in.
#pragma once

#include <string_view>

#include "engine/events.h"
#include "engine/tween.h"
#include "model/dress_scene.h"
#include "shell/panel_slide.h"
#include "shell/salon_game.h"

namespace stations {

class DressStation : public shell::Scene {
public:
    explicit DressStation(shell::SalonGame& game);

    void enter() override;
    std::vector<shell::EntryChange> entryChanges() const override;
    void mousedown4(const engine::PointerEvent& e);
    void mouseup4(const engine::PointerEvent& e);

    // The panel's running slide, for tests.
    const engine::TweenHandle& pannelTween() const { return pannelTween_.tween(); }

private:
    void panelSlideIn(engine::Clip& carrier);
    void slidePanel();
    void openCategory(int panelFrame);
    void takeItem(int proxyFrame);
    void resetClothes();
    void putOn(std::string_view layer, int frame);
    void putProxyToRest();
    void showDragHint();
    bool proxyOver(std::string_view path);
    void leave(std::string_view scene);

    shell::SalonGame& game_;
    shell::PanelSlide pannelTween_{engine::TweenProp::X, model::dress::kSlideFromX, model::dress::kSlideSeconds};
    bool dressedThisVisit_ = false;  // once an item is on, the drag hint has done its job
};

}  // namespace stations
