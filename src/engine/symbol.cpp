/*
 * Builds timeline definitions and keeps them in a library where they are looked up by name. The
 * chainable setters fill tables with one entry per frame, counted from 1 and stored from 0; a
 * frame outside the timeline is ignored on writing and gives an empty list on reading. Children
 * are recorded by the name of their symbol, not by pointer, so symbols may be defined in any
 * order, and checkReferences finds the names that lead nowhere once all are in. The library owns
 * its symbols, so a reference handed out lasts no longer than the symbol.
 */
#include "engine/symbol.h"

#include <stdexcept>

#include "engine/clip.h"

namespace engine {

// A count of 0 or less still gives one frame. The per-frame tables get their full size here and
// are not resized later, so a check against frameCount_ is enough to index any of them.
Symbol::Symbol(std::string name, int frameCount) : name_(std::move(name)), frameCount_(std::max(1, frameCount)) {
    art_.resize(frameCount_);
    hitAreas_.resize(frameCount_);
    boundsBoxes_.resize(frameCount_);
    scripts_.resize(frameCount_);
}

// A frame holds one label: a second call for the same frame replaces the first.
Symbol& Symbol::label(int frame, std::string label) {
    if (frame >= 1 && frame <= frameCount_) labels_[frame] = std::move(label);
    return *this;
}

Symbol& Symbol::art(int frame, ArtItem item) {
    if (frame >= 1 && frame <= frameCount_) art_[frame - 1].push_back(std::move(item));
    return *this;
}

Symbol& Symbol::art(int first, int last, const std::function<ArtItem(int frame)>& make) {
    if (last <= 0) last = frameCount_;
    // `make` runs once per frame after the range is cut to the timeline: with 10 frames, first 3
    // and last 0, it is called for 3 to 10.
    for (int f = std::max(1, first); f <= std::min(last, frameCount_); ++f) art_[f - 1].push_back(make(f));
    return *this;
}

Symbol& Symbol::child(std::string instance, std::string symbol, Placement p, int first, int last) {
    ChildSlot slot;
    slot.instance = std::move(instance);
    slot.symbol = std::move(symbol);
    slot.firstFrame = std::max(1, first);
    slot.lastFrame = last <= 0 ? frameCount_ : std::min(last, frameCount_);
    slot.placement = p;
    slots_.push_back(std::move(slot));
    return *this;
}

Symbol& Symbol::childMoving(std::string instance, std::string symbol, std::function<Placement(int)> motion, int first,
                            int last) {
    // The fixed placement is the motion's value on the slot's first frame. `motion` may be moved
    // only after this call, and back() is then the slot that child() has just added.
    child(std::move(instance), std::move(symbol), motion ? motion(std::max(1, first)) : Placement{}, first, last);
    slots_.back().motion = std::move(motion);
    return *this;
}

Symbol& Symbol::script(int frame, FrameScript fn) {
    // An empty function is dropped here, since calling one would throw std::bad_function_call.
    if (frame >= 1 && frame <= frameCount_ && fn) scripts_[frame - 1].push_back(std::move(fn));
    return *this;
}

Symbol& Symbol::stopAt(int frame) {
    return script(frame, [](Clip& self) { self.stop(); });
}

Symbol& Symbol::childrenClickable(bool on) {
    childrenClickable_ = on;
    return *this;
}

Symbol& Symbol::button(ButtonKind kind) {
    button_ = kind;
    return *this;
}

Symbol& Symbol::passesPointer() {
    passesPointer_ = true;
    return *this;
}

Symbol& Symbol::fingerWide(double size) {
    fingerSize_ = size;
    return *this;
}

Symbol& Symbol::hitArea(int frame, Rect r) {
    if (frame >= 1 && frame <= frameCount_) hitAreas_[frame - 1].push_back(r);
    return *this;
}

Symbol& Symbol::boundsBox(int frame, Rect r) {
    if (frame >= 1 && frame <= frameCount_) boundsBoxes_[frame - 1].push_back(r);
    return *this;
}

std::optional<int> Symbol::frameOfLabel(std::string_view label) const {
    // The map is ordered by frame, so a label set on several frames gives the lowest of them.
    for (const auto& [frame, name] : labels_)
        if (name == label) return frame;
    return std::nullopt;
}

// Like the runtime the game was designed on: the label of the frame shown, or of the nearest
// labelled frame before it.
std::string Symbol::labelOf(int frame) const {
    // upper_bound finds the first label after `frame`, so the entry before it is the one wanted.
    // With labels on 4 and 10, frame 7 finds 10 and steps back to 4; frame 2 finds 4, the first
    // entry, and gives an empty string.
    auto it = labels_.upper_bound(frame);
    if (it == labels_.begin()) return {};
    return std::prev(it)->second;
}

const std::vector<ArtItem>& Symbol::artOn(int frame) const {
    static const std::vector<ArtItem> none;
    return frame >= 1 && frame <= frameCount_ ? art_[frame - 1] : none;
}

const std::vector<Rect>& Symbol::hitAreasOn(int frame) const {
    static const std::vector<Rect> none;
    return frame >= 1 && frame <= frameCount_ ? hitAreas_[frame - 1] : none;
}

const std::vector<Rect>& Symbol::boundsBoxesOn(int frame) const {
    static const std::vector<Rect> none;
    return frame >= 1 && frame <= frameCount_ ? boundsBoxes_[frame - 1] : none;
}

const std::vector<FrameScript>& Symbol::scriptsOn(int frame) const {
    static const std::vector<FrameScript> none;
    return frame >= 1 && frame <= frameCount_ ? scripts_[frame - 1] : none;
}

Symbol& Library::define(std::string name, int frameCount) {
    auto symbol = std::make_unique<Symbol>(name, frameCount);
    Symbol& ref = *symbol;
    // Replacing an entry destroys the earlier symbol, and with it whatever references or pointers
    // to it were handed out. `ref` is taken before this line because `symbol` is null once moved.
    symbols_[std::move(name)] = std::move(symbol);
    return ref;
}

Symbol* Library::find(std::string_view name) {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second.get();
}

const Symbol* Library::find(std::string_view name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second.get();
}

Symbol& Library::get(std::string_view name) {
    if (Symbol* s = find(name)) return *s;
    throw std::out_of_range("unknown symbol \"" + std::string(name) + "\"");
}

std::vector<std::string> Library::checkReferences() const {
    std::vector<std::string> problems;
    for (const auto& [name, symbol] : symbols_) {
        for (const ChildSlot& slot : symbol->slots()) {
            // The check is per slot, so two slots naming the same unknown symbol give two
            // messages.
            if (find(slot.symbol)) continue;
            std::string who =
                slot.instance.empty() ? std::string("an unnamed child") : "child \"" + slot.instance + "\"";
            problems.push_back("symbol \"" + name + "\", " + who + ": unknown symbol \"" + slot.symbol + "\"");
        }
    }
    return problems;
}

std::vector<std::string> Library::names() const {
    std::vector<std::string> out;
    for (const auto& [name, symbol] : symbols_) out.push_back(name);
    return out;
}

// The pointers lead into the symbols' own lists: adding art to a frame or redefining a symbol can
// leave them dangling.
std::vector<const ArtItem*> Library::allArt() const {
    std::vector<const ArtItem*> items;
    for (const auto& [name, symbol] : symbols_)
        for (int f = 1; f <= symbol->frameCount(); ++f)
            for (const ArtItem& item : symbol->artOn(f)) items.push_back(&item);
    return items;
}

}  // namespace engine
