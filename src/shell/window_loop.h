// The game in a real window: the fixed-rate frame loop.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/stage.h"
#include "platform/sdl/window.h"
#include "shell/salon_game.h"

namespace shell {

inline constexpr uint32_t kTickMs = 1000 / engine::kTicksPerSecond;

// The fixed-rate loop: one tick every kTickMs, events handled one at a time in between, a frame
// presented only when something changed. Between ticks the loop sleeps in SDL_WaitEventTimeout.
int runLoop(platform::Window& window, SalonGame& game,
            const std::function<void(const platform::PointerInput&)>& onPointer = {},
            const std::function<void()>& onTick = {}, const std::function<void()>& afterFirstFrame = {});

}  // namespace shell
