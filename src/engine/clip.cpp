/*
 * Runs the clip tree: each clip holds a playhead over its symbol's timeline, and moving it drops,
 * builds and re-places child clips before the frame's scripts run. Playhead moves pass through
 * arriveOn, which calls syncChildren and then the scripts; because a script may move the playhead
 * again or remove the clip, scriptEpoch_ marks when work in progress has gone stale. Changes to
 * content or placement raise revision_ up the parent chain and mark the stage dirty, and
 * localBounds uses that count to trust its cache. Hit tests carry a stage point down into each
 * clip's local units.
 */
#include "engine/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/stage.h"

namespace engine {

namespace {

// Both ends are inclusive: a slot from 3 to 5 holds its child on frames 3, 4 and 5.
bool slotCovers(const ChildSlot& slot, int frame) { return frame >= slot.firstFrame && frame <= slot.lastFrame; }

Affine itemTransform(const ArtItem& item) {
    return Affine::translate(item.x, item.y) * Affine::rotate(item.rotation) * Affine::scale(item.scaleX, item.scaleY);
}

// A point exactly on the circle's edge still counts as inside.
bool outsideMask(const std::optional<CircleMask>& mask, Point local) {
    if (!mask) return false;
    return std::hypot(local.x - mask->centre.x, local.y - mask->centre.y) > mask->radius;
}

// A symbol that contains itself would otherwise build forever.
constexpr int kMaxNesting = 64;
// Depth of clip constructors currently running inside one another, since building a clip builds
// its children; at kMaxNesting syncChildren leaves the slot empty.
int nesting = 0;

}  // namespace

// Old frame 0 is covered by no slot, so syncChildren builds every child of frame 1. No script runs
// here: self_ is not set yet, and runInitialScripts is called once the clip has a parent.
Clip::Clip(Stage& stage, const Symbol& symbol, std::string instanceName)
    : stage_(&stage), symbol_(&symbol), name_(std::move(instanceName)) {
    static uint64_t nextUid = 1;
    uid_ = nextUid++;
    childrenClickable_ = symbol.initialChildrenClickable();
    // Push buttons show the frame of the pointer's state; the stage switches them.
    if (symbol.buttonKind() == ButtonKind::Push) playing_ = false;
    syncChildren(0, 1);
}

// Children are shared and may outlive this clip, so their raw parent_ pointers must be cleared.
Clip::~Clip() {
    for (auto& c : children_)
        if (c && c->parent_ == this) c->parent_ = nullptr;
    if (image_) cairo_surface_destroy(image_);
}

// self_ can only be set once the shared_ptr exists. Methods that run scripts lock it to keep the
// clip alive during the call.
std::shared_ptr<Clip> Clip::create(Stage& stage, const Symbol& symbol, std::string instanceName) {
    auto clip = std::make_shared<Clip>(stage, symbol, std::move(instanceName));
    clip->self_ = clip;
    return clip;
}

// --- timeline ---------------------------------------------------------------------------------

void Clip::gotoAndStop(int frame) {
    // Out-of-range frames go to the nearest end. Asking for the current frame only stops the clip;
    // its scripts do not run again.
    frame = std::clamp(frame, 1, totalFrames());
    playing_ = false;
    if (frame != frame_) arriveOn(frame, true);
}

void Clip::gotoAndPlay(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    playing_ = true;
    if (frame != frame_) arriveOn(frame, true);
}

void Clip::gotoAndStop(std::string_view label) {
    // An unknown label changes nothing, so a playing clip goes on playing.
    if (auto f = symbol_->frameOfLabel(label)) gotoAndStop(*f);
}

void Clip::play() { playing_ = true; }
void Clip::stop() { playing_ = false; }

void Clip::nextFrame() {
    // On the last frame this returns before touching playing_, so the call neither stops the clip
    // nor wraps it to frame 1.
    if (frame_ >= totalFrames()) return;
    playing_ = false;
    arriveOn(frame_ + 1, true);
}

void Clip::prevFrame() {
    if (frame_ <= 1) return;
    playing_ = false;
    arriveOn(frame_ - 1, true);
}

std::string Clip::currentLabel() const { return symbol_->labelOf(frame_); }

// Steps one frame and wraps from the last to the first, without consulting playing_. A one-frame
// clip returns early, otherwise its scripts would run again on every step.
void Clip::advancePlayhead() {
    if (totalFrames() <= 1) return;
    arriveOn(frame_ == totalFrames() ? 1 : frame_ + 1, true);
}

void Clip::arriveOn(int frame, bool runScriptsNow) {
    auto keepAlive = self_.lock();  // a script may remove this clip from its parent
    int old = frame_;
    frame_ = frame;
    // Taking a new epoch voids any script loop of this clip still on the call stack; the copy kept
    // here tells below whether a nested call moved the playhead again.
    uint64_t epoch = ++scriptEpoch_;
    markChanged();
    // Fresh children come as weak pointers because the first script of one may remove another; the
    // parent_ test skips those already taken away.
    for (auto& weakChild : syncChildren(old, frame)) {
        auto c = weakChild.lock();
        if (c && c->parent_ == this) c->runInitialScripts();
    }
    // A child's first script may have moved this playhead on: then this frame's scripts are void.
    if (runScriptsNow && scriptEpoch_ == epoch) runScripts(frame);
}

// Brings the children in line with newFrame and returns those just built, whose scripts the caller
// must run. With a slot on frames 3 to 8, going from 5 to 6 keeps its child, 8 to 9 removes it,
// and 9 to 3 builds a new one with none of the old one's state.
std::vector<std::weak_ptr<Clip>> Clip::syncChildren(int oldFrame, int newFrame) {
    const auto& slots = symbol_->slots();
    // Runs backwards because removeChildAt shifts the later entries down. Children added by script
    // have slot -1 and stay whatever the frame.
    for (size_t i = children_.size(); i-- > 0;) {
        int s = childSlot_[i];
        if (s >= 0 && !slotCovers(slots[s], newFrame)) removeChildAt(i);
    }
    std::vector<std::weak_ptr<Clip>> fresh;
    for (size_t s = 0; s < slots.size(); ++s) {
        const ChildSlot& slot = slots[s];
        if (!slotCovers(slot, newFrame)) continue;
        // The slot already held on the old frame, so nothing is built: a child that a script
        // removed stays away until the playhead leaves the slot and enters it again.
        if (oldFrame >= 1 && slotCovers(slot, oldFrame)) {
            if (!slot.motion) continue;
            for (size_t i = 0; i < children_.size(); ++i) {
                if (childSlot_[i] != int(s)) continue;
                Clip& c = *children_[i];
                // Motion leaves alone whatever a script has taken over; position and look are
                // released separately, so a clip moved by script can still fade with the timeline.
                c.applyPlacement(slot.motion(newFrame), !c.scriptMoved_, !c.scriptFaded_);
            }
            continue;
        }
        const Symbol* symbol = stage_->library().find(slot.symbol);
        if (!symbol || nesting >= kMaxNesting) continue;  // unknown symbols are reported at start-up
        ++nesting;
        auto c = create(*stage_, *symbol, slot.instance);
        --nesting;
        // The parent must be set before the placement, so that markMoved reaches this clip and the
        // ones above it.
        c->parent_ = this;
        c->applyPlacement(slot.motion ? slot.motion(newFrame) : slot.placement, true, true);
        // Slot children come first in slot order, and script-added ones (-1) follow. With
        // childSlot_ at 0, 2, -1, a child for slot 1 goes in at index 1, giving 0, 1, 2, -1.
        size_t at = 0;
        while (at < children_.size() && childSlot_[at] >= 0 && childSlot_[at] < int(s)) ++at;
        children_.insert(children_.begin() + at, c);
        childSlot_.insert(childSlot_.begin() + at, int(s));
        fresh.push_back(c);
    }
    return fresh;
}

// Lists the timeline children of a frame without moving the playhead. Slots that also cover the
// current frame give the live children as they stand; the others give temporary clips with no
// parent, whose scripts are not run here and which live as long as the caller holds them.
// Script-added children are left out.
std::vector<std::shared_ptr<Clip>> Clip::childrenOn(int frame) const {
    bool dirty = stage_->dirty();
    std::vector<std::shared_ptr<Clip>> out;
    const auto& slots = symbol_->slots();
    for (size_t s = 0; s < slots.size(); ++s) {
        const ChildSlot& slot = slots[s];
        if (!slotCovers(slot, frame)) continue;
        if (slotCovers(slot, frame_)) {
            for (size_t i = 0; i < children_.size(); ++i)
                if (childSlot_[i] == int(s)) out.push_back(children_[i]);
            continue;
        }
        const Symbol* symbol = stage_->library().find(slot.symbol);
        if (!symbol) continue;
        auto c = create(*stage_, *symbol, slot.instance);
        c->applyPlacement(slot.motion ? slot.motion(frame) : slot.placement, true, true);
        out.push_back(std::move(c));
    }
    // Placing the temporary clips marks the stage dirty though nothing on it changed, so a stage
    // that was clean is made clean again.
    if (!dirty) stage_->clearDirty();
    return out;
}

void Clip::runScripts(int frame) {
    auto keepAlive = self_.lock();
    uint64_t epoch = scriptEpoch_;
    const auto& scripts = symbol_->scriptsOn(frame);
    for (size_t i = 0; i < scripts.size(); ++i) {
        if (scriptEpoch_ != epoch) return;  // the playhead moved: the rest of the frame is skipped
        // A copy is called, so the running function does not depend on the list's element.
        FrameScript fn = scripts[i];
        fn(*this);
    }
}

// Runs once in a clip's life, children before parent. The flag is set first so that a script
// leading back here does not start the scripts twice, and a clip removed and added again does not
// repeat them.
void Clip::runInitialScripts() {
    if (initialScriptsRun_) return;
    initialScriptsRun_ = true;
    auto keepAlive = self_.lock();
    uint64_t epoch = scriptEpoch_;
    // A snapshot, since scripts may add or remove children while the loop runs.
    std::vector<std::weak_ptr<Clip>> kids(children_.begin(), children_.end());
    for (auto& weakChild : kids) {
        auto c = weakChild.lock();
        if (c && c->parent_ == this) c->runInitialScripts();
    }
    // If a child's script moved this playhead, arriveOn has already dealt with the new frame's
    // scripts.
    if (scriptEpoch_ == epoch) runScripts(frame_);
}

// --- tree -------------------------------------------------------------------------------------

Clip& Clip::root() {
    Clip* c = this;
    while (c->parent_) c = c->parent_;
    return *c;
}

// Returns the first match in child order; unnamed children cannot be found by an empty name.
Clip* Clip::child(std::string_view instance) const {
    if (instance.empty()) return nullptr;
    for (const auto& c : children_)
        if (c->name_ == instance) return c.get();
    return nullptr;
}

// Goes down one name at a time: "a.b" finds child a, then b within it. An empty part, as in "a..b"
// or "a.", gives null.
Clip* Clip::find(std::string_view dottedPath) const {
    if (dottedPath.empty()) return nullptr;
    const Clip* c = this;
    while (c) {
        size_t dot = dottedPath.find('.');
        c = c->child(dottedPath.substr(0, dot));
        if (dot == std::string_view::npos) break;
        dottedPath.remove_prefix(dot + 1);
    }
    return const_cast<Clip*>(c);
}

// The root's own name is left out, so the root's path is empty and other paths start at its
// children, as find on the root expects.
std::string Clip::path() const {
    std::vector<const Clip*> chain;
    for (const Clip* c = this; c->parent_; c = c->parent_) chain.push_back(c);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '.';
        out += (*it)->name_;
    }
    return out;
}

void Clip::addChild(std::shared_ptr<Clip> clip) {
    if (!clip || clip.get() == this) return;
    for (const Clip* a = this; a; a = a->parent_)
        if (a == clip.get()) return;  // would make a cycle
    // A clip not made through create has no self_ yet, and its scripts need it.
    if (clip->self_.expired()) clip->self_ = clip;
    // Also applies when this clip is already the parent: the child moves to the end and its slot
    // becomes -1, so the timeline no longer removes or moves it.
    if (clip->parent_) clip->parent_->removeChild(clip.get());
    clip->parent_ = this;
    children_.push_back(clip);
    childSlot_.push_back(-1);
    clip->runInitialScripts();
    markChanged();
}

void Clip::removeChild(Clip* clip) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == clip) {
            removeChildAt(i);
            markChanged();
            return;
        }
    }
}

// Keeps children_ and childSlot_ in step, index for index. It does not mark the change; callers
// do. The local pointer keeps the clip alive through the erase.
void Clip::removeChildAt(size_t index) {
    std::shared_ptr<Clip> c = children_[index];
    c->parent_ = nullptr;
    ++c->scriptEpoch_;  // a removed clip runs no more of its frame's scripts
    children_.erase(children_.begin() + index);
    childSlot_.erase(childSlot_.begin() + index);
}

std::weak_ptr<Clip> Clip::weak() { return self_; }

// --- properties -------------------------------------------------------------------------------

void Clip::markChanged() {
    // Ancestors are raised too because their bounds include this clip's.
    for (Clip* c = this; c; c = c->parent_) ++c->revision_;
    stage_->markDirty();
}

// Placement and look do not alter the clip's own local bounds, so its revision stays and only the
// parents' caches go stale.
void Clip::markMoved() {
    if (parent_)
        parent_->markChanged();
    else
        stage_->markDirty();
}

// Used by the timeline, so unlike the setters it leaves scriptMoved_ and scriptFaded_ alone. Equal
// values mark nothing, which keeps a motion that stands still from causing a redraw.
void Clip::applyPlacement(const Placement& p, bool transform, bool look) {
    bool changed = false;
    auto set = [&](double& field, double v) {
        if (field != v) {
            field = v;
            changed = true;
        }
    };
    if (transform) {
        set(x_, p.x);
        set(y_, p.y);
        set(scaleX_, p.scaleX);
        set(scaleY_, p.scaleY);
        set(rotation_, p.rotation);
    }
    if (look) {
        set(alpha_, std::clamp(p.alpha, 0.0, 1.0));
        if (visible_ != p.visible) {
            visible_ = p.visible;
            changed = true;
        }
    }
    if (changed) markMoved();
}

namespace {
bool assign(double& field, double v) {
    if (field == v) return false;
    field = v;
    return true;
}
}  // namespace

void Clip::setX(double v) {
    // Set even when the value is unchanged: from the first call the timeline's motion no longer
    // places this clip.
    scriptMoved_ = true;
    if (assign(x_, v)) markMoved();
}
void Clip::setY(double v) {
    scriptMoved_ = true;
    if (assign(y_, v)) markMoved();
}
void Clip::setScaleX(double v) {
    scriptMoved_ = true;
    if (assign(scaleX_, v)) markMoved();
}
void Clip::setScaleY(double v) {
    scriptMoved_ = true;
    if (assign(scaleY_, v)) markMoved();
}
void Clip::setRotation(double degrees) {
    scriptMoved_ = true;
    if (assign(rotation_, degrees)) markMoved();
}

void Clip::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void Clip::setScale(double v) {
    setScaleX(v);
    setScaleY(v);
}

void Clip::setAlpha(double v) {
    scriptFaded_ = true;
    // NaN and infinities become fully opaque.
    v = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0;
    if (alpha_ == v) return;
    alpha_ = v;
    markMoved();
}

void Clip::setVisible(bool v) {
    // Shares its flag with setAlpha, so hiding a clip by script also ends the timeline's control
    // of its alpha.
    scriptFaded_ = true;
    if (visible_ == v) return;
    visible_ = v;
    markMoved();
}

// Measured in the parent's units, on the box around the clip after rotation and scale.
double Clip::width() const { return localTransform().apply(localBounds()).w; }
double Clip::height() const { return localTransform().apply(localBounds()).h; }

void Clip::setWidth(double w) {
    double current = width();
    // An empty clip has no width to take a ratio from. Otherwise a clip 50 wide at scaleX 0.5,
    // asked for 100, gets scaleX 1.
    if (current <= 0 || !std::isfinite(w)) return;
    setScaleX(scaleX_ * w / current);
}

void Clip::setFilters(FilterList f) {
    if (f == filters_) return;
    filters_ = std::move(f);
    markChanged();
}

void Clip::setColorTransform(const ColorTransform& ct) {
    if (ct == colorTransform_) return;
    colorTransform_ = ct;
    markChanged();
}

void Clip::setClickable(bool v) { clickable_ = v; }
void Clip::setChildrenClickable(bool v) { childrenClickable_ = v; }

void Clip::setMask(std::optional<CircleMask> m) {
    if (!m && !mask_) return;
    if (m && mask_ && m->centre.x == mask_->centre.x && m->centre.y == mask_->centre.y && m->radius == mask_->radius)
        return;
    mask_ = m;
    markChanged();
}

void Clip::setImage(cairo_surface_t* surface) {
    if (surface == image_) return;
    // The clip holds its own reference, and the caller keeps theirs. Passing the same surface
    // returns early, so redrawing its pixels is not noticed here.
    if (surface) cairo_surface_reference(surface);
    if (image_) cairo_surface_destroy(image_);
    image_ = surface;
    markChanged();
}

// --- geometry ---------------------------------------------------------------------------------

Affine Clip::localTransform() const {
    return Affine::translate(x_, y_) * Affine::rotate(rotation_) * Affine::scale(scaleX_, scaleY_);
}

Affine Clip::stageTransform() const {
    // The right-hand transform applies first: local units to the parent's, then on up to the
    // stage.
    return parent_ ? parent_->stageTransform() * localTransform() : localTransform();
}

Point Clip::stageToLocal(Point p) const { return stageTransform().inverted().apply(p); }
Point Clip::localToStage(Point p) const { return stageTransform().apply(p); }

Rect Clip::localBounds() const {
    // Valid while revision_ stands still, so any new state that feeds these bounds must go through
    // markChanged.
    if (boundsRevision_ == revision_) return boundsCache_;
    Rect r = ownArtBounds().united(fingerArea());
    for (const Rect& h : symbol_->hitAreasOn(frame_)) r = r.united(h);
    for (const Rect& b : symbol_->boundsBoxesOn(frame_)) r = r.united(b);
    if (image_)
        r = r.united(
            Rect{0, 0, double(cairo_image_surface_get_width(image_)), double(cairo_image_surface_get_height(image_))});
    for (const auto& c : children_) r = r.united(c->localTransform().apply(c->localBounds()));
    boundsCache_ = r;
    boundsRevision_ = revision_;
    return r;
}

Rect Clip::ownArtBounds() const {
    Rect r;
    ArtStore& art = stage_->art();
    for (const ArtItem& item : symbol_->artOn(frame_)) r = r.united(itemTransform(item).apply(art.bounds(item.kind)));
    return r;
}

// Widens small art to at least fingerSize each way around its centre. Art 20 by 60 at (10, 0) with
// size 44 gives 44 by 60 at (-2, 0).
Rect Clip::fingerArea() const {
    double size = symbol_->fingerSize();
    if (size <= 0) return {};
    Rect art = ownArtBounds();
    if (art.empty()) return {};
    double w = std::max(art.w, size), h = std::max(art.h, size);
    return {art.x + art.w / 2 - w / 2, art.y + art.h / 2 - h / 2, w, h};
}

Rect Clip::stageBounds() const { return stageTransform().apply(localBounds()); }

// Compares upright boxes on the stage, not drawn shapes, and ignores visibility.
bool Clip::hitTestObject(const Clip& other) const { return stageBounds().intersects(other.stageBounds()); }

bool Clip::hitTestPoint(Point stagePoint) const {
    if (!visible_) return false;
    return hitsLocal(stageToLocal(stagePoint));
}

bool Clip::hitsLocal(Point local) const {
    if (outsideMask(mask_, local)) return false;
    // A cheap refusal before any pixel test; the bounds already include every child.
    if (!localBounds().contains(local)) return false;
    if (ownArtCovers(local)) return true;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        const Clip& c = **it;
        if (c.visible_ && c.hitsLocal(c.localTransform().inverted().apply(local))) return true;
    }
    return false;
}

bool Clip::ownArtCovers(Point local) const {
    // Checked here as well so that a direct call respects the mask.
    if (outsideMask(mask_, local)) return false;
    for (const Rect& h : symbol_->hitAreasOn(frame_))
        if (h.contains(local)) return true;
    if (fingerArea().contains(local)) return true;
    if (image_ &&
        Rect{0, 0, double(cairo_image_surface_get_width(image_)), double(cairo_image_surface_get_height(image_))}
            .contains(local))
        return true;
    const auto& items = symbol_->artOn(frame_);
    if (items.empty()) return false;
    ArtStore& art = stage_->art();
    // Comes after the rectangle tests because covers may have to rasterise the item. Items with no
    // alpha are skipped here, though they still count towards fingerArea.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->alpha <= 0) continue;
        Point p = itemTransform(*it).inverted().apply(local);
        if (art.covers(it->kind, p)) return true;
    }
    return false;
}

}  // namespace engine
