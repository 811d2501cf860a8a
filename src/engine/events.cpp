/*
 * Keeps named pointer-event handlers in insertion order and calls those matching an event's kind.
 * Each entry shares a liveness flag with any dispatch in progress: removal and clearing set it
 * false, and dispatch reads it just before each call. Handlers may therefore change the list while
 * it is being dispatched.
 */
#include "engine/events.h"

#include <algorithm>
#include <memory>

#include "engine/clip.h"

namespace engine {

const char* eventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::Down: return "down";
        case EventKind::Up: return "up";
        case EventKind::Click: return "click";
        case EventKind::Move: return "move";
        case EventKind::Over: return "over";
        case EventKind::RollOver: return "rollOver";
    }
    return "?";
}

const std::string& PointerEvent::targetName() const {
    // Static because the function returns a reference; a local string would dangle.
    static const std::string none;
    return target ? target->name() : none;
}

void ListenerList::add(EventKind kind, std::string name, Handler fn) {
    // An empty handler would throw when dispatched. The same name under another kind is a separate
    // listener.
    if (!fn || has(kind, name)) return;
    entries_.push_back(
        Entry{kind, std::move(name), std::make_shared<Handler>(std::move(fn)), std::make_shared<bool>(true)});
}

void ListenerList::remove(EventKind kind, std::string_view name) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.kind == kind && e.name == name; });
    // Removing an unknown name does nothing.
    if (it == entries_.end()) return;
    *it->alive = false;
    entries_.erase(it);
}

bool ListenerList::has(EventKind kind, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.kind == kind && e.name == name; });
}

bool ListenerList::any(EventKind kind) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.kind == kind; });
}

void ListenerList::dispatch(const PointerEvent& e) const {
    // The snapshot keeps handlers alive even if this list (or its clip) goes away mid-dispatch.
    std::vector<std::pair<std::shared_ptr<Handler>, std::shared_ptr<bool>>> snapshot;
    // A listener added by a running handler is not in the snapshot, so it first hears the next
    // dispatch.
    for (const Entry& entry : entries_)
        if (entry.kind == e.kind) snapshot.emplace_back(entry.fn, entry.alive);
    for (auto& [fn, alive] : snapshot)
        if (*alive) (*fn)(e);
}

std::vector<std::string> ListenerList::names(EventKind kind) const {
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        if (e.kind == kind) out.push_back(e.name);
    return out;
}

void ListenerList::clear() {
    // Flags go false before the entries vanish: if the first of three handlers clears the list,
    // the other two are skipped.
    for (Entry& e : entries_) *e.alive = false;
    entries_.clear();
}

}  // namespace engine
