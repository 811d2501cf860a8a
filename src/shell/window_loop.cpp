/*
 * Runs the game at a fixed rate: waits for events until the next tick is due, catches up on ticks,
 * then presents and spends spare time preparing art.
 */
#include "shell/window_loop.h"

#include <SDL.h>

#include "shell/window_presenter.h"

namespace shell {

int runLoop(platform::Window& window, SalonGame& game,
            const std::function<void(const platform::PointerInput&)>& onPointer, const std::function<void()>& onTick,
            const std::function<void()>& afterFirstFrame) {
    WindowPresenter presenter(window, game);
    presenter.presentIfChanged(true);
    game.prepareArtWhileIdle();
    if (afterFirstFrame) afterFirstFrame();
    // Set after the first frame and the preparation, so their time does not count as missed ticks.
    Uint32 nextTick = SDL_GetTicks() + kTickMs;
    for (;;) {
        Uint32 now = SDL_GetTicks();
        // Without the test, a deadline already past would make the unsigned subtraction wrap to a
        // huge number.
        int wait = SDL_TICKS_PASSED(now, nextTick) ? 0 : static_cast<int>(nextTick - now);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait)) {
            if (!presenter.handle(e, onPointer)) return 0;
            while (SDL_PollEvent(&e))
                if (!presenter.handle(e, onPointer)) return 0;
        }
        now = SDL_GetTicks();
        int caughtUp = 0;
        // At most five ticks run per pass, so events and drawing still get their turn.
        while (SDL_TICKS_PASSED(now, nextTick) && caughtUp++ < 5) {
            game.tick();
            if (onTick) onTick();
            nextTick += kTickMs;
        }
        if (SDL_TICKS_PASSED(now, nextTick)) nextTick = now + kTickMs;  // far behind: skip, don't spiral
        presenter.presentIfChanged();
        presenter.prepareAheadUntil(nextTick);
    }
}

}  // namespace shell
