// The window's side of the game: draws the stage when it changed, mirrors the cursor, and feeds
// the window's pointer events to the stage. Shared by every windowed run, desktop and browser.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdl/window.h"
#include "shell/salon_game.h"

union SDL_Event;

namespace shell {

class WindowPresenter {
public:
    // While it lives, a dialog that holds up the game keeps the window drawn (and its input
    // dropped) from the dialog's own loop.
    WindowPresenter(platform::Window& window, SalonGame& game);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    void presentIfChanged(bool force = false);

    // Spends the frame's spare time, until SDL's tick count reaches `deadline`, rasterising the
    // art of the scenes that can come next, a piece at a time (see SalonGame::prepareAhead).
    void prepareAheadUntil(uint32_t deadline);

    // The device's memory in GiB that the raster budget is sized to (0: not known); the window's
    // own figure until set.
    void setDeviceMemory(double gib);

    // A tick of a scripted run: the window's events are taken (the script drives the game; the
    // real mouse is ignored) and the frame presented if it changed.
    void presentScriptedTick();

    // Feeds one SDL event to the game; false when the window is being closed. `onPointer` sees
    // each pointer event before the stage does.
    bool handle(const SDL_Event& e, const std::function<void(const platform::PointerInput&)>& onPointer);

    void deliver(const platform::PointerInput& p);

private:
    platform::Window& window_;
    SalonGame& game_;
    std::vector<engine::PixelRect> damage_;
    double deviceMemoryGiB_ = 0;
    double budgetScale_ = 0;  // the device scale the raster budget was last sized for
};

}  // namespace shell
