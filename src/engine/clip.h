// A named display object with 1-based numbered frames: the game's unit of state.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events.h"
#include "engine/filters.h"
#include "engine/geometry.h"
#include "engine/symbol.h"

namespace engine {

class Stage;

// A circular mask in the clip's own coordinates (the iris).
struct CircleMask {
    Point centre;
    double radius = 0;
};

class Clip {
public:
    // Instances are made by Stage::instantiate or by a parent arriving on a frame.
    Clip(Stage& stage, const Symbol& symbol, std::string instanceName);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    const std::string& name() const { return name_; }
    const Symbol& symbol() const { return *symbol_; }
    Stage& stage() const { return *stage_; }

    // --- timeline -------------------------------------------------------------------------
    int currentFrame() const { return frame_; }
    int totalFrames() const { return symbol_->frameCount(); }
    bool isPlaying() const { return playing_; }
    // Frame numbers outside 1..totalFrames are clamped. Going to the frame already shown
    // changes nothing (no script runs, children keep their state); only play/stop apply.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);
    void gotoAndStop(std::string_view label);  // unknown label: nothing happens
    void play();
    void stop();
    void nextFrame();  // shows the next frame and stops; on the last frame it does nothing
    void prevFrame();
    std::string currentLabel() const;
    // One tick of playback: the next frame, wrapping to 1 after the last.
    void advancePlayhead();

    // --- tree -----------------------------------------------------------------------------
    Clip* parent() const { return parent_; }
    Clip& root();
    Clip* child(std::string_view instance) const;   // direct child by name
    Clip* find(std::string_view dottedPath) const;  // "a.b.c" below this clip
    std::string path() const;                       // dotted path from the root (root excluded)
    const std::vector<std::shared_ptr<Clip>>& children() const { return children_; }
    // The children this clip would have on `frame`, in depth order, without going there: those
    // it has now and keeps, and fresh instances of the slots it lacks now, on their frame 1 with
    // no scripts run and outside the tree. Nothing of the live game changes (the stage's redraw
    // flag included): a look ahead at the art a frame will draw.
    std::vector<std::shared_ptr<Clip>> childrenOn(int frame) const;
    // Runtime children (a loaded image) go on top of the authored ones.
    void addChild(std::shared_ptr<Clip> clip);
    void removeChild(Clip* clip);
    std::weak_ptr<Clip> weak();

    // --- properties -----------------------------------------------------------------------
    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);
    // Width/height of the bounds in the parent's coordinates; setting scales the clip.
    double width() const;
    double height() const;
    void setWidth(double w);

    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList f);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);

    bool clickable() const { return clickable_; }
    void setClickable(bool v);
    bool childrenClickable() const { return childrenClickable_; }
    void setChildrenClickable(bool v);

    const std::optional<CircleMask>& mask() const { return mask_; }
    void setMask(std::optional<CircleMask> m);

    // A clip that draws an image loaded at run time (the banner's advert).
    void setImage(cairo_surface_t* surface);  // takes a reference; null clears
    cairo_surface_t* image() const { return image_; }

    // --- geometry -------------------------------------------------------------------------
    Affine localTransform() const;
    Affine stageTransform() const;  // local → stage
    Point stageToLocal(Point p) const;
    Point localToStage(Point p) const;
    // Bounds of this clip's own art and all descendants (visible or not) in local units.
    Rect localBounds() const;
    Rect stageBounds() const;
    bool hitTestObject(const Clip& other) const;  // stage-space bounding boxes overlap
    // Whether this clip's drawn shape (own art and visible descendants) contains the point.
    bool hitTestPoint(Point stagePoint) const;
    // Whether this clip's own art (not its children) covers a local point.
    bool ownArtCovers(Point local) const;
    Rect ownArtBounds() const;
    Rect fingerArea() const;  // empty unless the symbol is finger-wide

    // Listeners on this clip itself (buttons' click and roll-over handlers; the root's).
    ListenerList& listeners() { return listeners_; }
    const ListenerList& listeners() const { return listeners_; }

    // Content revision: bumped on any change that alters how this subtree draws.
    uint64_t revision() const { return revision_; }
    void markChanged();
    bool scriptMoved() const { return scriptMoved_; }

private:
    friend class Stage;
    friend class Renderer;
    // A new instance with its frame-1 children built (no scripts run yet).
    static std::shared_ptr<Clip> create(Stage& stage, const Symbol& symbol, std::string instanceName);
    void arriveOn(int frame, bool runScripts);
    // Removes and creates children for the move oldFrame → newFrame (0: a new instance);
    // returns the children created, whose frame-1 scripts the caller runs.
    std::vector<std::weak_ptr<Clip>> syncChildren(int oldFrame, int newFrame);
    void runScripts(int frame);
    void runInitialScripts();
    // The timeline's own placement of a child: does not count as a script moving it.
    void applyPlacement(const Placement& p, bool transform, bool look);
    void removeChildAt(size_t index);
    // A change of this clip's own transform or alpha: its parent's content changed.
    void markMoved();
    bool hitsLocal(Point local) const;

    Stage* stage_;
    const Symbol* symbol_;
    std::string name_;
    Clip* parent_ = nullptr;
    std::weak_ptr<Clip> self_;
    std::vector<std::shared_ptr<Clip>> children_;
    std::vector<int> childSlot_;  // slot index per child, -1 for runtime children

    int frame_ = 1;
    bool playing_ = true;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool scriptMoved_ = false;
    FilterList filters_;
    ColorTransform colorTransform_;
    bool clickable_ = false;
    bool childrenClickable_ = true;
    std::optional<CircleMask> mask_;
    cairo_surface_t* image_ = nullptr;
    ListenerList listeners_;
    uint64_t revision_ = 1;
    uint64_t scriptEpoch_ = 0;  // bumped on every arrival so a script's go-to cancels the rest
    bool scriptFaded_ = false;  // a script set alpha or visibility: authored motion leaves them
    bool initialScriptsRun_ = false;
    uint64_t uid_ = 0;  // unique for the life of the process (render caches key on it)
    mutable Rect boundsCache_;
    mutable uint64_t boundsRevision_ = 0;
};

}  // namespace engine
