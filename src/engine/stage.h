// The stage: the root of the display tree, the clock, pointer dispatch and the held clip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/art.h"
#include "engine/clip.h"
#include "engine/events.h"
#include "engine/symbol.h"
#include "engine/tween.h"

namespace engine {

// Ticks of the frame loop per second: clip timings are in ticks, tweens in seconds of this clock.
inline constexpr int kTicksPerSecond = 30;

class Stage {
public:
    Stage(Library& library, ArtStore& art);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Library& library() { return library_; }
    ArtStore& art() { return art_; }
    Tweens& tweens() { return tweens_; }

    // Makes an instance of a symbol (its frame 1 built and its frame-1 scripts run).
    std::shared_ptr<Clip> instantiate(std::string_view symbol, std::string instanceName = {});
    // The root clip; its frame-1 scripts run when it is set.
    void setRoot(std::shared_ptr<Clip> root);
    Clip* root() const { return root_.get(); }
    Clip* find(std::string_view dottedPath) const;  // from the root

    // --- listeners on the stage ("stage handlers") -------------------------------------------
    ListenerList& listeners() { return listeners_; }

    // --- pointer input, in stage coordinates -------------------------------------------------
    // A move sends its events even when the pointer is already there.
    void pointerMove(Point p);
    void pointerDown(Point p);
    void pointerUp(Point p);
    Point pointer() const { return pointer_; }
    // How many presses the stage has had; a press's handlers already see it counted.
    uint64_t pressCount() const { return presses_; }
    // The clip that would be the target of an event at p (null: bare stage).
    Clip* targetAt(Point p) const;

    // --- the held clip -------------------------------------------------------------------------
    // Attach: the clip follows the pointer with its origin on it (set at once, then on each move).
    void attach(Clip& clip);
    void release(Clip& clip);  // ends the attachment where the clip stands; others: no-op
    bool isAttached(const Clip& clip) const;
    Clip* attached() const;

    void setCursorVisible(bool v);
    bool cursorVisible() const { return cursorVisible_; }
    // The hand cursor shows over a clickable clip (for the window's cursor shape).
    bool handCursor() const;

    // --- time ------------------------------------------------------------------------------
    // One tick: every clip that was playing at the start of the tick advances one frame, in tree
    // order (parents before children), then tweens advance.
    void tick();
    uint64_t tickCount() const { return ticks_; }
    double seconds() const { return double(ticks_) / kTicksPerSecond; }

    // --- redraw bookkeeping ------------------------------------------------------------------
    void markDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }

    // Every clip of the current tree, in tree order (for dumps and invariant checks).
    std::vector<Clip*> allClips() const;

private:
    friend class Clip;
    void dispatch(EventKind kind, Point p, Clip* target);
    void updateHover(Point p, Clip* target);
    void followPointer();
    // The pointer arrives at p: the held clip follows, the hover moves to the clip under p.
    // Returns that clip and a hold that keeps it alive while its events are dispatched.
    std::pair<Clip*, std::shared_ptr<Clip>> pointerArrives(Point p);
    void forget(Clip* clip);  // a clip is being destroyed
    // The innermost visible clip below `clip` (or itself) whose own area, as `covers` tells,
    // holds `local`: its drawing (ownArtCovers), or a finger-wide clip's finger area alone.
    Clip* deepestHit(Clip& clip, Point local, bool (*covers)(const Clip&, Point)) const;
    // Shows each push button the frame of the pointer's state over it.
    void updateButtons(Clip* target);

    Library& library_;
    ArtStore& art_;
    Tweens tweens_;
    std::shared_ptr<Clip> root_;
    ListenerList listeners_;
    Point pointer_{-1, -1};
    std::weak_ptr<Clip> hovered_;
    std::weak_ptr<Clip> pressed_;
    std::weak_ptr<Clip> attached_;
    std::vector<std::weak_ptr<Clip>> hoverChain_;  // the hovered target and its ancestors
    std::weak_ptr<Clip> buttonShown_;              // the push button last shown over or down
    bool pointerDown_ = false;
    uint64_t presses_ = 0;
    bool cursorVisible_ = true;
    uint64_t ticks_ = 0;
    bool dirty_ = true;
};

}  // namespace engine
