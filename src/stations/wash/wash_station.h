// The wash station (scene level6): five steps with four tools carried on the proxy dragClip —
// wet the hair, shampoo it, rinse it, dry it, then cheer the crying client up with the duck.
// Each step ends by itself when its work is done, from a clip's frame script.
#pragma once

#include <string_view>

#include "engine/clip.h"
#include "engine/events.h"
#include "shell/salon_game.h"

namespace stations {

class WashStation : public shell::Scene {
public:
    explicit WashStation(shell::SalonGame& game);
    void enter() override;

    // Stage handlers, registered by the entry and removed together by the exit.
    void downFunc(const engine::PointerEvent& e);  // taking tools, the exit arrow
    void upFunc(const engine::PointerEvent& e);    // shampoo sprays, dropping the duck
    void moveFunc(const engine::PointerEvent& e);  // wetting, rinsing, drying
    void overFun(const engine::PointerEvent& e);   // the tray's hover looks

    // Steps, called only by frame scripts: wet layer on 45, shampoo fill on 27, rinse fill on
    // 178, drying fill on 100, the duck show on its frame 35.
    void stepone1();
    void stepone2();
    void stepone3();
    void stepone4();
    void stepone5();

private:
    void wireFrameScripts();
    void removeHandlers();
    void parkProxy();
    void takeTool(std::string_view toolPath);
    void armNextTool(int hint, std::string_view doneTool, std::string_view nextTool, int caption);
    void advanceBarFill();
    // Whether the held tool's hot spot overlaps the clip's bounding box.
    bool hotSpotOver(std::string_view path);
    int proxyFrame();

    shell::SalonGame& game_;
};

}  // namespace stations
