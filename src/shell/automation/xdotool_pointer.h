// Sends a script's pointer events as real X events, so the windowed run goes through the same
// input path as a player's mouse.
#pragma once

#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"
#include "platform/sdl/window.h"
#include "shell/window_presenter.h"

namespace shell::automation {

class XdotoolPointer {
public:
    XdotoolPointer(platform::Window& window, WindowPresenter& presenter);
    bool available() const { return !windowId_.empty(); }

    void send(engine::EventKind kind, engine::Point p);

private:
    static void run(const std::vector<std::string>& args);
    // Pumps the window's events until the game has received a pointer event of this kind.
    void awaitDelivery(engine::EventKind kind);

    platform::Window& window_;
    WindowPresenter& presenter_;
    std::string windowId_;
    int lastX_ = -1, lastY_ = -1;
    int nudge_ = 1;
};

}  // namespace shell::automation
