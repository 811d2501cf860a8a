// Pointer events as the display tree delivers them, and named listener lists.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Clip;

enum class EventKind { Down, Up, Click, Move, Over, RollOver };
const char* eventKindName(EventKind kind);

struct PointerEvent {
    EventKind kind = EventKind::Move;
    Point stagePoint;
    Clip* target = nullptr;  // innermost clip under the pointer that takes events; null: the bare stage
    // The target's instance name, "" for the bare stage or an unnamed clip.
    const std::string& targetName() const;
};

using Handler = std::function<void(const PointerEvent&)>;

// Listeners of one object, identified by name: adding a name already present for an event
// changes nothing, so each handler runs at most once per event. Handlers of one event run in
// the order they were added. Dispatch runs over a snapshot, and a listener removed during the
// dispatch does not run afterwards.
class ListenerList {
public:
    void add(EventKind kind, std::string name, Handler fn);
    void remove(EventKind kind, std::string_view name);
    bool has(EventKind kind, std::string_view name) const;
    bool any(EventKind kind) const;
    void dispatch(const PointerEvent& e) const;
    std::vector<std::string> names(EventKind kind) const;
    void clear();

private:
    struct Entry {
        EventKind kind;
        std::string name;
        std::shared_ptr<Handler> fn;  // shared so a snapshot survives removal
        std::shared_ptr<bool> alive;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
