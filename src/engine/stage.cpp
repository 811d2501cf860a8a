/*
 * Keeps a clip tree and turns pointer positions and clock ticks into events and frame changes on
 * it. Each pointer call first moves the held clip, then hit-tests, updates the hover, sets
 * push-button frames, and finally sends its event from the target up its ancestors to the stage's
 * own listeners. Only the root is owned here; the hovered, pressed, held and shown clips are weak
 * references, so code that runs handlers takes a shared hold first. A tick advances playheads
 * before tweens.
 */
#include "engine/stage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void collect(Clip* c, std::vector<Clip*>& out) {
    out.push_back(c);
    for (const auto& child : c->children()) collect(child.get(), out);
}

// Target first, outermost ancestor last; a null target gives an empty chain. The walk ends at a
// clip that no shared pointer owns, since it could not be kept alive.
std::vector<std::shared_ptr<Clip>> chainOf(Clip* target) {
    std::vector<std::shared_ptr<Clip>> chain;
    for (Clip* c = target; c; c = c->parent()) {
        auto held = c->weak().lock();
        if (!held) break;
        chain.push_back(std::move(held));
    }
    return chain;
}

}  // namespace

Stage::Stage(Library& library, ArtStore& art) : library_(library), art_(art), tweens_(kTicksPerSecond) {}

// Releasing the root in the body, rather than with the members, lets its clips be destroyed while
// the stage's other members still exist.
Stage::~Stage() {
    tweens_.cancelAll();
    root_.reset();
}

// Frame-1 scripts run before the caller can place the clip in a tree.
std::shared_ptr<Clip> Stage::instantiate(std::string_view symbol, std::string instanceName) {
    const Symbol& s = library_.get(symbol);
    auto clip = Clip::create(*this, s, std::move(instanceName));
    clip->runInitialScripts();
    return clip;
}

void Stage::setRoot(std::shared_ptr<Clip> root) {
    if (root == root_) return;
    root_ = std::move(root);
    hovered_.reset();
    hoverChain_.clear();
    // Forgetting the press keeps a later release from clicking a clip pressed under the former
    // root.
    pressed_.reset();
    buttonShown_.reset();
    markDirty();
    if (!root_) return;
    // Upward walks stop at a null parent, and tick compares where they stop with the root, so the
    // root must have no parent.
    if (root_->parent_) root_->parent_->removeChild(root_.get());
    // chainOf and the weak members get at a clip through self_; without it the root would be left
    // out of bubbling.
    if (root_->self_.expired()) root_->self_ = root_;
    root_->runInitialScripts();  // a root made by instantiate has run them already
}

Clip* Stage::find(std::string_view dottedPath) const { return root_ ? root_->find(dottedPath) : nullptr; }

// --- pointer ----------------------------------------------------------------------------------

Clip* Stage::deepestHit(Clip& clip, Point local, bool (*covers)(const Clip&, Point)) const {
    if (!clip.visible_ || clip.symbol().passesPointerThrough()) return nullptr;
    // A point exactly on the circle counts as inside: with centre (0,0) and radius 10, (6,8) is at
    // distance 10 and passes.
    if (clip.mask_ && std::hypot(local.x - clip.mask_->centre.x, local.y - clip.mask_->centre.y) > clip.mask_->radius)
        return nullptr;
    // A miss here rules out the whole subtree, not just this clip's own art.
    if (!clip.localBounds().contains(local)) return nullptr;
    // Children are drawn above the clip's own art, so they are tested first, topmost first.
    for (auto it = clip.children_.rbegin(); it != clip.children_.rend(); ++it) {
        Clip& c = **it;
        if (Clip* hit = deepestHit(c, c.localTransform().inverted().apply(local), covers)) return hit;
    }
    return covers(clip, local) ? &clip : nullptr;
}

Clip* Stage::targetAt(Point p) const {
    if (!root_) return nullptr;
    // A small control made finger-wide takes the whole of its finger's area, even where other
    // art is drawn over its edges.
    Point local = root_->localTransform().inverted().apply(p);
    Clip* hit = deepestHit(*root_, local, [](const Clip& c, Point q) { return c.fingerArea().contains(q); });
    if (!hit) hit = deepestHit(*root_, local, [](const Clip& c, Point q) { return c.ownArtCovers(q); });
    if (!hit) return nullptr;
    // The outermost ancestor that keeps its children's events (or a push button) takes them.
    Clip* target = hit;
    // The walk goes on to the root and the last match wins: a label in a push button, inside a
    // panel whose childrenClickable_ is false, yields the panel.
    for (Clip* a = hit->parent_; a; a = a->parent_)
        if (!a->childrenClickable_ || a->symbol().buttonKind() == ButtonKind::Push) target = a;
    return target;
}

void Stage::dispatch(EventKind kind, Point p, Clip* target) {
    PointerEvent e{kind, p, target};
    // Holding the chain keeps the target alive for the whole dispatch, whatever handlers do.
    auto chain = chainOf(target);
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i]->listeners_.dispatch(e);
        // A handler moved this clip out of the tree: the event bubbles no further up it.
        if (i + 1 < chain.size() && chain[i]->parent_ != chain[i + 1].get()) break;
    }
    // Stage listeners run last, also over bare stage and when bubbling was cut short.
    listeners_.dispatch(e);
}

void Stage::updateHover(Point p, Clip* target) {
    auto previous = hovered_.lock();
    bool hadTarget = !hoverChain_.empty();
    // A destroyed hovered clip locks to null, just like bare stage. A non-empty hoverChain_ tells
    // them apart, so the stale hover still gets cleared.
    if (previous.get() == target && (target || !hadTarget)) return;

    // The new hover is stored before any handler runs, so handlers that query the stage or send
    // pointer input see the current state.
    std::vector<std::weak_ptr<Clip>> oldChain = std::move(hoverChain_);
    auto chain = chainOf(target);
    hoverChain_.assign(chain.begin(), chain.end());
    hovered_ = chain.empty() ? std::weak_ptr<Clip>() : std::weak_ptr<Clip>(chain.front());

    if (target) dispatch(EventKind::Over, p, target);
    // Roll-over goes to every clip the pointer newly entered, outermost first, without bubbling.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Clip* c = it->get();
        // Moving from A to its sibling B under P compares B, P, root with A, P, root, so only B
        // gets RollOver. Expired entries lock to null and match nothing.
        bool wasIn = std::any_of(oldChain.begin(), oldChain.end(),
                                 [&](const std::weak_ptr<Clip>& w) { return w.lock().get() == c; });
        if (wasIn) continue;
        PointerEvent e{EventKind::RollOver, p, c};
        c->listeners_.dispatch(e);
    }
}

void Stage::updateButtons(Clip* target) {
    Clip* button = target && target->symbol().buttonKind() == ButtonKind::Push ? target : nullptr;
    auto shown = buttonShown_.lock();
    if (shown && shown.get() != button) shown->gotoAndStop(kButtonUp);
    if (!button) {
        buttonShown_.reset();
        return;
    }
    // Down needs the press to have begun on this button: dragging in from elsewhere shows it as
    // over, while leaving and returning with the pointer still down shows it down again.
    bool pressed = pointerDown_ && pressed_.lock().get() == button;
    buttonShown_ = button->self_;
    button->gotoAndStop(pressed ? kButtonDown : kButtonOver);
}

void Stage::followPointer() {
    auto c = attached_.lock();
    if (!c) return;
    // A position is in the parent's units, so the stage point is converted through the parent; a
    // clip without one takes it as it is.
    Point local = c->parent_ ? c->parent_->stageToLocal(pointer_) : pointer_;
    c->setPosition(local.x, local.y);
}

std::pair<Clip*, std::shared_ptr<Clip>> Stage::pointerArrives(Point p) {
    pointer_ = p;
    // Comes before the hit test, which must see the held clip at its new place.
    followPointer();
    Clip* target = targetAt(p);
    // Taken before updateHover, whose handlers may drop the target from the tree; callers keep it
    // until their last dispatch.
    auto hold = target ? target->self_.lock() : nullptr;
    updateHover(p, target);
    return {target, std::move(hold)};
}

void Stage::pointerMove(Point p) {
    auto [target, hold] = pointerArrives(p);
    updateButtons(target);
    dispatch(EventKind::Move, p, target);
}

void Stage::pointerDown(Point p) {
    pointerDown_ = true;
    ++presses_;
    auto [target, hold] = pointerArrives(p);
    // Must precede updateButtons, which reads pressed_ to choose the down frame.
    pressed_ = hold;
    updateButtons(target);
    dispatch(EventKind::Down, p, target);
}

void Stage::pointerUp(Point p) {
    pointerDown_ = false;
    auto [target, hold] = pointerArrives(p);
    auto pressed = pressed_.lock();
    // Cleared before updateButtons so the button returns to its over frame; the local copy remains
    // for the click test.
    pressed_.reset();
    updateButtons(target);
    dispatch(EventKind::Up, p, target);
    // Pressing on A and releasing on B sends Up to B and no Click. The null check keeps a press
    // and release on bare stage from counting as one.
    if (target && pressed.get() == target) dispatch(EventKind::Click, p, target);
}

// --- the held clip ----------------------------------------------------------------------------

void Stage::attach(Clip& clip) {
    attached_ = clip.self_;
    followPointer();
}

void Stage::release(Clip& clip) {
    if (attached_.lock().get() == &clip) attached_.reset();
}

bool Stage::isAttached(const Clip& clip) const { return attached_.lock().get() == &clip; }

Clip* Stage::attached() const { return attached_.lock().get(); }

void Stage::setCursorVisible(bool v) { cursorVisible_ = v; }

bool Stage::handCursor() const {
    auto target = hovered_.lock();
    // A clickable ancestor is enough. The answer follows the last hover update, not later changes
    // under a still pointer.
    for (Clip* c = target.get(); c; c = c->parent_)
        if (c->clickable_) return true;
    return false;
}

// --- time -------------------------------------------------------------------------------------

void Stage::tick() {
    tweens_.beginTick();
    std::vector<std::weak_ptr<Clip>> playing;
    // The list is fixed before any playhead moves, so a clip that starts playing during the tick
    // waits for the next one. Weak entries allow for clips destroyed along the way.
    for (Clip* c : allClips())
        if (c->playing_ && c->totalFrames() > 1) playing.push_back(c->self_);
    for (auto& w : playing) {
        auto c = w.lock();
        // An earlier clip's advance may have destroyed or stopped this one.
        if (!c || !c->playing_) continue;
        const Clip* top = c.get();
        while (top->parent_) top = top->parent_;
        if (top != root_.get()) continue;  // left the tree earlier in this tick
        c->advancePlayhead();
    }
    tweens_.tick();
    ++ticks_;
}

// The raw pointers hold nothing alive and are good only until the tree changes.
std::vector<Clip*> Stage::allClips() const {
    std::vector<Clip*> out;
    if (root_) collect(root_.get(), out);
    return out;
}

// Weak pointers expire by themselves; nothing of a destroyed clip stays reachable from here.
void Stage::forget(Clip*) {}

}  // namespace engine
