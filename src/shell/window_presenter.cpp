#include "shell/window_presenter.h"

#include <SDL.h>
#include <cairo.h>

namespace shell {

namespace {
// A scripted tick in the window gives preparation ahead this much time.
constexpr uint32_t kScriptedSliceMs = 12;
}  // namespace

WindowPresenter::WindowPresenter(platform::Window& window, SalonGame& game)
    : window_(window), game_(game), deviceMemoryGiB_(platform::Window::deviceMemoryGiB()) {
    game_.services().dialogs.setWhileOpen([this] { window_.keepWhileAway(); });
}

// The callback captures this, so it has to be withdrawn before the presenter is gone.
WindowPresenter::~WindowPresenter() { game_.services().dialogs.setWhileOpen({}); }

void WindowPresenter::setDeviceMemory(double gib) {
    deviceMemoryGiB_ = gib;
    budgetScale_ = 0;
}

void WindowPresenter::presentIfChanged(bool force) {
    engine::Stage& stage = game_.stage();
    // The raster cache is sized to the stage's pixels on this screen (full screen or not).
    if (window_.deviceScale() != budgetScale_) {
        budgetScale_ = window_.deviceScale();
        stage.art().setRasterBudget(engine::rasterBudgetFor(budgetScale_, deviceMemoryGiB_));
    }
    window_.setCursorVisible(stage.cursorVisible());
    window_.setHandCursor(stage.handCursor());
    if (!stage.dirty() && !force) return;
    // The renderer keeps the frame and draws again only what changed; the window then uploads
    // only those pixels. Nothing changed and nothing lost: nothing to present.
    cairo_surface_t* frame = game_.renderer().updateStage(game_.root(), window_.deviceScale(), damage_);
    stage.clearDirty();
    if (!frame || (damage_.empty() && !force)) return;
    window_.present(frame, force ? nullptr : &damage_);
}

void WindowPresenter::prepareAheadUntil(uint32_t deadline) {
    // A rasterisation is not cut short: one of a stage frame's pixels at most is begun once the
    // first is made, and none in the last few milliseconds.
    constexpr uint32_t kMarginMs = 4;
    double scale = window_.deviceScale();
    auto outOfTime = [deadline] { return SDL_TICKS_PASSED(SDL_GetTicks() + kMarginMs, deadline); };
    if (outOfTime()) return;
    game_.prepareAhead(PrepareSlice{scale, 8, int64_t(800 * 600 * scale * scale), outOfTime});
}

void WindowPresenter::presentScriptedTick() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) window_.handle(e);
    presentIfChanged();
    prepareAheadUntil(SDL_GetTicks() + kScriptedSliceMs);
}

bool WindowPresenter::handle(const SDL_Event& e, const std::function<void(const platform::PointerInput&)>& onPointer) {
    platform::Window::Input in = window_.handle(e);
    // Pointer input is delivered before the redraw, so a forced frame already shows its effect.
    for (const auto& p : in.pointer) {
        if (onPointer) onPointer(p);
        deliver(p);
    }
    if (in.redraw) presentIfChanged(true);
    return !in.quit;
}

void WindowPresenter::deliver(const platform::PointerInput& p) {
    engine::Stage& stage = game_.stage();
    switch (p.kind) {
        case engine::EventKind::Down: stage.pointerDown(p.stagePoint); break;
        case engine::EventKind::Up: stage.pointerUp(p.stagePoint); break;
        default: stage.pointerMove(p.stagePoint); break;
    }
}

}  // namespace shell
