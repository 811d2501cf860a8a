/*
 * Maps stage points to window pixels, runs xdotool to move the pointer or work its button, then
 * pumps the window's events through the presenter until the matching kind arrives. Each send
 * therefore waits for delivery, up to a time limit, before the script goes on.
 */
#include "shell/automation/xdotool_pointer.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include "shell/automation/x11_window.h"

extern char** environ;

namespace shell::automation {

XdotoolPointer::XdotoolPointer(platform::Window& window, WindowPresenter& presenter)
    : window_(window), presenter_(presenter) {
    windowId_ = automation::x11WindowId(window.sdlWindow());
}

void XdotoolPointer::send(engine::EventKind kind, engine::Point p) {
    const platform::StageMapping& m = window_.mapping();
    int wx = static_cast<int>(m.offsetX + p.x * m.scale), wy = static_cast<int>(m.offsetY + p.y * m.scale);
    bool samePixel = wx == lastX_ && wy == lastY_;
    // From x = 100, a move to 100 goes to 101 and is remembered as such, so asking for 100 again
    // is a real motion back. The sign flips each time, so the next nudge goes to 99.
    if (kind == engine::EventKind::Move && samePixel) {
        // X reports no motion to where the pointer already is: step one pixel aside instead.
        wx += nudge_;
        nudge_ = -nudge_;
        samePixel = false;
    }
    // A press or release on the pixel already reached skips this: no motion would be reported, and
    // the wait would run to its limit.
    if (!samePixel) {
        run({"xdotool", "mousemove", "--window", windowId_, std::to_string(wx), std::to_string(wy)});
        awaitDelivery(engine::EventKind::Move);
        lastX_ = wx;
        lastY_ = wy;
    }
    // The button command names no position, so the pointer must already be in place.
    if (kind == engine::EventKind::Down) run({"xdotool", "mousedown", "1"});
    if (kind == engine::EventKind::Up) run({"xdotool", "mouseup", "1"});
    if (kind != engine::EventKind::Move) awaitDelivery(kind);
}

void XdotoolPointer::run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Waiting for the process to end keeps the commands in order and reaps the child.
        waitpid(pid, &status, 0);
    }
}

void XdotoolPointer::awaitDelivery(engine::EventKind kind) {
    bool got = false;
    Uint32 until = SDL_GetTicks() + 2000;  // a lost event would show as a failed expect
    while (!got && !SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
        SDL_Event e;
        // The short wait lets the loop look at its deadline again even when no events come.
        if (!SDL_WaitEventTimeout(&e, 20)) continue;
        presenter_.handle(e, [&](const platform::PointerInput& in) { got |= in.kind == kind; });
    }
}

}  // namespace shell::automation
