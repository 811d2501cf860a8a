/*
 * Moves clip properties over time, one fixed step per tick. Each transition goes through add,
 * which shows the start value at once and queues the tween; tick then advances the queue, writes
 * the eased value and calls onDone at the end. A tween either drives one property between two
 * numbers or hands its eased progress to a step function, which is how the fly-in, iris and pulse
 * change several things together. Tweens hold their clips weakly, and a tick counter keeps a new
 * tween from moving in the tick that made it.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/clip.h"
#include "engine/geometry.h"

namespace engine {

double ease(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (e == Ease::Linear) return t;
    double u = 1 - t;
    // Fast at first, then slow: halfway through the time, t = 0.5 gives 1 - 0.03125 = 0.96875 of
    // the way.
    return 1 - u * u * u * u * u;
}

double propertyOf(const Clip& c, TweenProp prop) {
    switch (prop) {
        case TweenProp::X: return c.x();
        case TweenProp::Y: return c.y();
        case TweenProp::Alpha: return c.alpha();
        case TweenProp::ScaleX: return c.scaleX();
        case TweenProp::ScaleY: return c.scaleY();
    }
    return 0;
}

void setProperty(Clip& c, TweenProp prop, double v) {
    switch (prop) {
        case TweenProp::X: c.setX(v); break;
        case TweenProp::Y: c.setY(v); break;
        case TweenProp::Alpha: c.setAlpha(v); break;
        case TweenProp::ScaleX: c.setScaleX(v); break;
        case TweenProp::ScaleY: c.setScaleY(v); break;
    }
}

namespace {

Point gridPoint(const Rect& r, GridPoint g) {
    int i = int(g) - 1;
    // Column and row run from 0 to 2 and are halved into 0, 0.5 or 1 of the size: Right is 6, so i
    // = 5, column 2, row 1, the middle of the right edge.
    return Point{r.x + r.w * (i % 3) / 2.0, r.y + r.h * (i / 3) / 2.0};
}

}  // namespace

TweenHandle Tweens::add(Clip& clip, TweenProp prop, double from, double to, double seconds, Ease e,
                        std::function<void(Clip&, double)> step, std::function<void()> onDone) {
    auto t = std::make_shared<Tween>();
    t->clip_ = clip.weak();
    t->prop_ = prop;
    t->from_ = from;
    t->to_ = to;
    // A negative, infinite or NaN duration becomes 0, which tick treats as finished on the tween's
    // first step.
    t->duration_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    t->ease_ = e;
    t->step_ = std::move(step);
    t->onDone_ = std::move(onDone);
    t->born_ = ticks_;
    // The start value shows at once, as the tween is made.
    if (t->step_)
        t->step_(clip, 0);
    else
        setProperty(clip, prop, from);
    running_.push_back(t);
    return t;
}

TweenHandle Tweens::tween(Clip& clip, TweenProp prop, double from, double to, double seconds, Ease e,
                          std::function<void()> onDone) {
    return add(clip, prop, from, to, seconds, e, {}, std::move(onDone));
}

TweenHandle Tweens::fadeIn(Clip& clip, double seconds) {
    // Undoes the hiding that fadeOut leaves behind; alpha alone would not show the clip.
    clip.setVisible(true);
    return add(clip, TweenProp::Alpha, 0, 1, seconds, Ease::StrongOut, {}, {});
}

TweenHandle Tweens::fadeOut(Clip& clip, double seconds) {
    std::weak_ptr<Clip> weak = clip.weak();
    return add(clip, TweenProp::Alpha, 1, 0, seconds, Ease::StrongOut, {}, [weak] {
        if (auto c = weak.lock()) c->setVisible(false);
    });
}

TweenHandle Tweens::flyIn(Clip& clip, GridPoint from, double seconds) {
    // The bounds must be read before add, whose first step already moves the clip to its start.
    Rect b = clip.stageBounds();
    double dx = 0, dy = 0;
    // The middle column or row leaves its offset at 0, so Top moves straight down. For a clip at x
    // 100, 50 wide, Left gives dx = -150, which puts its right edge on 0.
    int i = int(from) - 1, col = i % 3, row = i / 3;
    if (col == 0) dx = -(b.x + b.w);       // right edge on the stage's left edge
    if (col == 2) dx = kStageWidth - b.x;  // left edge on the stage's right edge
    if (row == 0) dy = -(b.y + b.h);
    if (row == 2) dy = kStageHeight - b.y;
    if (from == GridPoint::Centre) {  // from the middle of the stage
        dx = kStageWidth / 2 - (b.x + b.w / 2);
        dy = kStageHeight / 2 - (b.y + b.h / 2);
    }
    Point end{clip.x(), clip.y()};
    Affine parentToStage = clip.parent() ? clip.parent()->stageTransform() : Affine{};
    Point endStage = parentToStage.apply(end);
    // The offset is in stage units but a clip's position is in its parent's, so the start is
    // worked out on the stage and taken back. Under a parent scaled by 2, a dx of -150 becomes
    // -75.
    Point start = parentToStage.inverted().apply(Point{endStage.x + dx, endStage.y + dy});
    return add(clip, TweenProp::X, 0, 1, seconds, Ease::StrongOut,
               [start, end](Clip& c, double p) {
                   c.setPosition(start.x + (end.x - start.x) * p, start.y + (end.y - start.y) * p);
               },
               {});
}

TweenHandle Tweens::irisOut(Clip& clip, GridPoint centre, double seconds) {
    clip.setVisible(true);
    Rect b = clip.localBounds();
    Point c = gridPoint(b, centre);
    // The distance to the farthest corner, so that the first circle covers the whole clip: a 60 by
    // 80 box needs 50 from its centre but 100 from a corner.
    double radius = 0;
    for (Point corner : {Point{b.x, b.y}, Point{b.x + b.w, b.y}, Point{b.x, b.y + b.h}, Point{b.x + b.w, b.y + b.h}})
        radius = std::max(radius, std::hypot(corner.x - c.x, corner.y - c.y));
    std::weak_ptr<Clip> weak = clip.weak();
    return add(
        clip, TweenProp::X, 0, 1, seconds, Ease::StrongOut,
        [c, radius](Clip& masked, double p) {
            masked.setMask(CircleMask{c, radius * (1 - p)});
        },
        [weak] {
            if (auto shown = weak.lock()) {
                shown->setMask(std::nullopt);
                shown->setVisible(false);
            }
        });
}

TweenHandle Tweens::pulse(Clip& clip, double seconds, int beats, std::function<void()> onDone) {
    // Every step starts again from these copies, so the glow and brightness do not pile up from
    // tick to tick. Filters or colours set on the clip by others meanwhile are overwritten.
    const FilterList ownFilters = clip.filters();
    const ColorTransform ownColour = clip.colorTransform();
    return add(
        clip, TweenProp::X, 0, 1, seconds, Ease::Linear,
        [ownFilters, ownColour, beats](Clip& c, double p) {
            double beat = 0.5 - 0.5 * std::cos(2 * M_PI * beats * p);  // 0 at each end, 1 at each beat's top
            if (p >= 1 || beat < 0.02) {
                c.setFilters(ownFilters);
                c.setColorTransform(ownColour);
                return;
            }
            ColorTransform lit = ownColour;
            lit.redOffset += 70 * beat;
            lit.greenOffset += 70 * beat;
            lit.blueOffset += 70 * beat;
            c.setColorTransform(lit);
            FilterList glowing = ownFilters;
            GlowFilter glow;
            glow.color = 0xFFF3A0;
            glow.blurX = glow.blurY = 4 + 10 * beat;
            glow.strength = 1 + 2 * beat;
            glowing.push_back(glow);
            c.setFilters(glowing);
        },
        std::move(onDone));
}

void Tweens::beginTick() {
    // Tweens made from here until the next beginTick are born with this count, and tick passes
    // over them. If the count goes from 4 to 5, a tween made by a frame script is born at 5 and
    // first moves at 6.
    ++ticks_;
    tickBegun_ = true;
}

void Tweens::tick() {
    // Counts the tick only if beginTick has not already done so, so that one tick never counts
    // twice.
    if (!tickBegun_) beginTick();
    tickBegun_ = false;
    // Tweens made during this tick (by frame scripts, a step or an onDone) start with the next.
    std::vector<TweenHandle> snapshot = running_;
    for (const TweenHandle& t : snapshot) {
        if (!t->running_ || t->born_ >= ticks_) continue;
        auto clip = t->clip_.lock();
        // A tween whose clip is gone ends without calling onDone.
        if (!clip) {
            t->running_ = false;
            continue;
        }
        t->elapsed_ += tickSeconds_;
        double progress = t->duration_ > 0 ? t->elapsed_ / t->duration_ : 1.0;
        // The margin absorbs rounding in the summed time: ten steps of 0.1 add up to slightly less
        // than 1, and would otherwise need an eleventh tick.
        bool done = progress >= 1 - 1e-9;
        double eased = done ? 1.0 : ease(t->ease_, progress);
        if (t->step_)
            t->step_(*clip, eased);
        else
            setProperty(*clip, t->prop_, done ? t->to_ : t->from_ + (t->to_ - t->from_) * eased);
        // The step may have cancelled its own tween, in which case onDone is not called. The flag
        // is cleared first, so onDone already sees the tween as finished.
        if (done && t->running_) {
            t->running_ = false;
            if (t->onDone_) t->onDone_();
        }
    }
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const TweenHandle& t) { return !t->running_; }),
                   running_.end());
}

bool Tweens::anyRunning() const {
    // The flag is tested because a cancelled tween stays in the list until the next tick removes
    // it.
    return std::any_of(running_.begin(), running_.end(), [](const TweenHandle& t) { return t->running_; });
}

void Tweens::cancelAll() {
    // Clearing the list alone would not stop a tick in progress, which works on its own copy.
    // onDone is not called, so clips keep the state of their last step.
    for (auto& t : running_) t->running_ = false;
    running_.clear();
}

size_t Tweens::runningCount() const {
    return size_t(std::count_if(running_.begin(), running_.end(), [](const TweenHandle& t) { return t->running_; }));
}

}  // namespace engine
