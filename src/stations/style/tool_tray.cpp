#include "stations/style/tool_tray.h"

#include "model/station_widgets.h"

namespace stations::style {

using namespace model::style;

void ToolTray::attachScripts(engine::Library& lib) {
    // The script sits on the symbol, so it reaches the proxy through the snip's parent; a snip
    // without a parent changes nothing.
    lib.get(kSnipSymbol).script(kSnipFrames, [](engine::Clip& snip) {
        if (engine::Clip* holder = snip.parent()) holder->gotoAndStop(kProxyScissors);
    });
}

void ToolTray::armButtons() {
    for (const Tool& t : kTools) game_.clip(t.button).setClickable(true);
}

// The held tool hangs beside the finger, so a tap on its own button reaches that button: there
// it goes back, as it does with its hot spot over the button, rather than being taken again.
void ToolTray::pickUpOrReturn(std::string_view target, const Tool& tool) {
    if (target == tool.button && !holds(tool))
        pickUp(tool);
    else if (holds(tool) && overReturnPlace(tool))
        putBack(tool);
}

void ToolTray::pickUp(const Tool& tool) {
    game_.sound().rollsound();
    game_.clip(kHint).gotoAndStop(kHintToolHeld);
    game_.clip(tool.button).gotoAndStop(model::widgets::kToolInUse);
    game_.take(proxy(), tool.proxyFrame, true);
}

void ToolTray::putBack(const Tool& tool) {
    game_.sound().rollsound();
    game_.clip(kHint).gotoAndStop(kHintNoTool);
    game_.clip(tool.button).gotoAndStop(model::widgets::kToolIdle);
    game_.park(proxy(), kProxyParked, true);
}

// A tool goes back on its own button or on any of the four wrong-hit zones.
bool ToolTray::overReturnPlace(const Tool& tool) {
    // The proxy's own hot spot is tested here, not the pointer's position.
    engine::Clip& spot = game_.clip(kProxyHotSpotPath);
    if (spot.hitTestObject(game_.clip(tool.button))) return true;
    for (const char* zone : kZones)
        if (spot.hitTestObject(game_.clip(zone))) return true;
    return false;
}

void ToolTray::overFun2(const engine::PointerEvent& e) {
    game_.applyHoverRule(e, {kTools[0].button, kTools[1].button, kTools[2].button, kTools[3].button, kTools[4].button});
}

}  // namespace stations::style
