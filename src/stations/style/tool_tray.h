// The tool tray of the cut-and-style station, the held-tool proxy and the hint arrow: taking a
// tool, putting it back, the tray's hover look and the snip that ends on the scissors again.
#pragma once

#include <string_view>

#include "engine/clip.h"
#include "engine/events.h"
#include "engine/symbol.h"
#include "model/style_scene.h"
#include "shell/salon_game.h"

namespace stations::style {

class ToolTray {
public:
    explicit ToolTray(shell::SalonGame& game) : game_(game) {}

    // The snip on the proxy ends by handing the scissors back (proxy frame 6).
    static void attachScripts(engine::Library& lib);

    engine::Clip& proxy() { return game_.clip(model::style::kProxy); }
    bool holds(const model::style::Tool& tool) { return proxy().currentFrame() == tool.proxyFrame; }

    // All five buttons armed for the visit.
    void armButtons();
    // The pick-up rule, or else the return rule, of one tool for a click on `target`.
    void pickUpOrReturn(std::string_view target, const model::style::Tool& tool);
    // overFun2: the hover rule over the five buttons.
    void overFun2(const engine::PointerEvent& e);

private:
    void pickUp(const model::style::Tool& tool);
    void putBack(const model::style::Tool& tool);
    bool overReturnPlace(const model::style::Tool& tool);

    shell::SalonGame& game_;
};

}  // namespace stations::style
