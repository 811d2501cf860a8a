// The authored library: symbols are timelines (frames, labels, art per frame, children per
// frame, frame scripts); clips are instances of them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art.h"

namespace engine {

class Clip;

// Where a child stands in its parent on a frame.
struct Placement {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
};
inline Placement at(double x, double y, double scale = 1) { return Placement{x, y, scale, scale}; }

using FrameScript = std::function<void(Clip& self)>;

// One child slot of a timeline: the same slot on two frames is the same child, kept with
// its state; arriving on a frame whose slots the previous frame lacked creates them afresh.
struct ChildSlot {
    std::string instance;  // instance name; empty for an unnamed child
    std::string symbol;
    int firstFrame = 1, lastFrame = 1;
    Placement placement;
    // Authored motion: when set, the slot's placement on each frame comes from here, and is
    // applied on arrival as long as no script has moved the child itself.
    std::function<Placement(int frame)> motion;
};

// Pointer behaviour of instances.
enum class ButtonKind {
    None,  // a plain clip
    Push,  // a push button: its frames up, over and down switched by the stage; its own target
};
// The frames of a push button.
inline constexpr int kButtonUp = 1, kButtonOver = 2, kButtonDown = 3;

class Symbol {
public:
    Symbol(std::string name, int frameCount);

    const std::string& name() const { return name_; }
    int frameCount() const { return frameCount_; }

    Symbol& label(int frame, std::string label);
    // Adds an art item to `frame` (drawn in order, beneath the frame's children).
    Symbol& art(int frame, ArtItem item);
    Symbol& art(int first, int last, const std::function<ArtItem(int frame)>& make);
    // A child on frames first..last (last 0: through the final frame), in depth order of the calls.
    Symbol& child(std::string instance, std::string symbol, Placement p = {}, int first = 1, int last = 0);
    Symbol& childMoving(std::string instance, std::string symbol, std::function<Placement(int)> motion, int first = 1,
                        int last = 0);
    // Frame scripts run each time an instance arrives on the frame; several per frame run in order.
    Symbol& script(int frame, FrameScript fn);
    Symbol& stopAt(int frame);  // the common one-line script "stop();"
    Symbol& childrenClickable(bool on);
    Symbol& button(ButtonKind kind = ButtonKind::Push);
    // Its instances and their children are drawn but never pointer targets: a picture hint laid
    // over the play area, which taps must pass through.
    Symbol& passesPointer();
    // An invisible drawn shape that takes pointer events (the hit area of a zone or hot spot).
    Symbol& hitArea(int frame, Rect r);
    // An invisible box that counts in the clip's bounds, so overlap tests find it, but takes no
    // pointer events: a held tool's hot spot, which must not keep taps from what lies under it.
    Symbol& boundsBox(int frame, Rect r);
    // A small picture that a finger must still hit: the box of its drawn art, grown about its
    // centre to at least `size` by `size` (units of the symbol), takes pointer events.
    Symbol& fingerWide(double size);

    std::optional<int> frameOfLabel(std::string_view label) const;
    std::string labelOf(int frame) const;
    const std::vector<ArtItem>& artOn(int frame) const;
    const std::vector<Rect>& hitAreasOn(int frame) const;
    const std::vector<Rect>& boundsBoxesOn(int frame) const;
    const std::vector<ChildSlot>& slots() const { return slots_; }
    const std::vector<FrameScript>& scriptsOn(int frame) const;
    bool initialChildrenClickable() const { return childrenClickable_; }
    ButtonKind buttonKind() const { return button_; }
    bool passesPointerThrough() const { return passesPointer_; }
    double fingerSize() const { return fingerSize_; }

private:
    std::string name_;
    int frameCount_;
    std::map<int, std::string> labels_;
    std::vector<std::vector<ArtItem>> art_;       // index frame-1
    std::vector<std::vector<Rect>> hitAreas_;     // index frame-1
    std::vector<std::vector<Rect>> boundsBoxes_;  // index frame-1
    std::vector<std::vector<FrameScript>> scripts_;
    std::vector<ChildSlot> slots_;
    bool childrenClickable_ = true;
    ButtonKind button_ = ButtonKind::None;
    bool passesPointer_ = false;
    double fingerSize_ = 0;
};

class Library {
public:
    // Defines a new symbol; defining a name twice replaces the earlier one.
    Symbol& define(std::string name, int frameCount);
    Symbol* find(std::string_view name);
    const Symbol* find(std::string_view name) const;
    Symbol& get(std::string_view name);  // throws std::out_of_range naming the symbol

    // Every child slot names a defined symbol; returns one message per unknown one.
    std::vector<std::string> checkReferences() const;
    // Every art item of every symbol, for ArtStore::check.
    std::vector<const ArtItem*> allArt() const;
    // The names of every symbol, in name order.
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<Symbol>, std::less<>> symbols_;
};

}  // namespace engine
