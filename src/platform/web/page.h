// The game in a web page: the browser's animation frames drive it, and the page reaches it
// through window.salon (see web/page/salon.js).
#pragma once

#include <functional>
#include <string>

namespace platform::web {

// What window.salon asks of the game. Results are JSON texts.
class PageApi {
public:
    virtual ~PageApi() = default;
    // Runs an automation script on a game of its own, without a window; {"exit", "message", "dump"}.
    // Its look-book is a fresh one, or with `keptLooks` the one kept on the device.
    virtual std::string replay(const std::string& script, bool keptLooks) = 0;
    // The game on screen.
    virtual std::string dump() = 0;
    // Runs script lines on the game on screen (answers for its dialogs, checks); {"exit", "message"}.
    virtual std::string command(const std::string& lines) = 0;
    // The stage point where the clip at `path` takes the pointer, [x, y]; null when there is none.
    virtual std::string pointFor(const std::string& path) = 0;
    // Where the stage lies on the canvas: {"scale", "offsetX", "offsetY"} in canvas pixels.
    virtual std::string mapping() = 0;
    // Held, the game's clock stops and moves on only through advance (tests pace the game so).
    virtual void hold(bool held) = 0;
    virtual void advance(int ticks) = 0;
    // Plays the built-in demo on screen at real speed.
    virtual void playDemo() = 0;
    // Whether the game on screen waits on its title with no check open: nothing of a play is
    // lost if the page starts again now (on a new build, say).
    virtual bool idleOnTitle() = 0;
};

// Hands `api` to the page and calls `frame` at every animation frame with the time in
// milliseconds. Returns at once; the browser runs the frames from then on.
void runInPage(PageApi& api, std::function<void(double nowMs)> frame);

// Whether the page's address asks for `flag` (?scripted, say).
bool pageAsks(const std::string& flag);

// The device's memory in GiB as the browser tells it (navigator.deviceMemory); 0 where it does not.
double deviceMemoryGiB();

// Tells the page how much of the first scene's art is made, 0..1 (its loading bar counts it).
void announceProgress(double done);
// Tells the page the game is drawn and playing (the loading screen goes).
void announceReady();
// Tells the page the game cannot start, and why (a file missing from the site, say).
void announceFailure(const std::string& message);

}  // namespace platform::web
