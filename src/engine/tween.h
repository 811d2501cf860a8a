// Tweens and transitions on the stage's deterministic clock, with the strong (quintic) ease-out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Clip;
class Stage;

enum class Ease { Linear, StrongOut };
double ease(Ease e, double t);  // t in 0..1; StrongOut is 1 - (1 - t)^5

enum class TweenProp { X, Y, Alpha, ScaleX, ScaleY };
double propertyOf(const Clip& clip, TweenProp prop);
void setProperty(Clip& clip, TweenProp prop, double value);

// Grid points of a clip's bounds: 1 top left … 5 centre … 9 bottom right.
enum class GridPoint { TopLeft = 1, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// A handle to a running tween; the game keeps some in fields so they run to their end.
// Holding one does not keep the clip alive; a tween of a destroyed clip just ends.
class Tween {
public:
    bool running() const { return running_; }
    void cancel() { running_ = false; }

private:
    friend class Tweens;
    std::weak_ptr<Clip> clip_;
    TweenProp prop_ = TweenProp::X;
    double from_ = 0, to_ = 0, duration_ = 1, elapsed_ = 0;
    Ease ease_ = Ease::StrongOut;
    bool running_ = true;
    std::function<void()> onDone_;
    std::function<void(Clip&, double)> step_;  // transitions: called with eased progress
    uint64_t born_ = 0;  // the tick count of Tweens when made: a tween made during a tick starts with the next
};
using TweenHandle = std::shared_ptr<Tween>;

class Tweens {
public:
    explicit Tweens(double ticksPerSecond) : tickSeconds_(1.0 / ticksPerSecond) {}

    // Tween of one numeric property. Tweens are independent: two on one property both run and
    // the later one wins each tick; a game field that must replace its tween cancels the old one.
    TweenHandle tween(Clip& clip, TweenProp prop, double from, double to, double seconds, Ease e = Ease::StrongOut,
                      std::function<void()> onDone = {});
    // Fades of a whole clip: alpha 0 → 1 (shown at start) or 1 → 0 (hidden at the end).
    TweenHandle fadeIn(Clip& clip, double seconds);
    TweenHandle fadeOut(Clip& clip, double seconds);
    // The clip moves in from outside its grid point `from` of the stage to where it stands.
    TweenHandle flyIn(Clip& clip, GridPoint from, double seconds);
    // Iris: a circular mask centred on the clip's grid point shrinks from covering the whole
    // clip to nothing; the clip is shown at the start and hidden at the end, mask removed.
    TweenHandle irisOut(Clip& clip, GridPoint centre, double seconds);
    // A call for attention: the clip brightens and glows `beats` times over `seconds`, evenly,
    // and ends on the look it had when the pulse began.
    TweenHandle pulse(Clip& clip, double seconds, int beats, std::function<void()> onDone = {});

    // Advances every running tween by one tick; tweens added during the step start next tick.
    void tick();
    bool anyRunning() const;
    void cancelAll();
    size_t runningCount() const;

private:
    friend class Stage;
    // Called by the stage at the start of its tick, so tweens made by the tick's frame scripts
    // show their start value on this tick's frame and take their first step on the next.
    void beginTick();
    TweenHandle add(Clip& clip, TweenProp prop, double from, double to, double seconds, Ease e,
                    std::function<void(Clip&, double)> step, std::function<void()> onDone);
    double tickSeconds_;
    std::vector<TweenHandle> running_;
    uint64_t ticks_ = 0;
    bool tickBegun_ = false;
};

}  // namespace engine
