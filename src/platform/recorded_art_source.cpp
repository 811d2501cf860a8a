/*
 * Looks up recorded drawings by art key in one or more bundles and replays them through cairo's
 * script interpreter. A draw goes through drawKey to replayed, which runs the script on first use
 * and keeps the resulting recording surface in replayed_, so later draws only paint it. The bounds
 * and check calls read the bundles alone and replay nothing. Entries in replayed_ point into the
 * bundles, which the shared pointers in bundles_ keep alive.
 */
#include "platform/recorded_art_source.h"

#include <cairo-script-interpreter.h>

#include <set>
#include <stdexcept>

#include "platform/file_io.h"

namespace platform {

namespace {

// The interpreter asks for the script's surface: the first one asked for is the drawing itself,
// kept as a recording; any further ones are the drawing's own intermediate surfaces.
struct ReplayTarget {
    cairo_surface_t* recording = nullptr;
};

cairo_surface_t* createSurface(void* closure, cairo_content_t content, double width, double height, long) {
    auto* target = static_cast<ReplayTarget*>(closure);
    cairo_rectangle_t extent{0, 0, width, height};
    cairo_surface_t* s = cairo_recording_surface_create(content, &extent);
    // The extra reference keeps the drawing alive once the interpreter, which is handed the other
    // one, is destroyed.
    if (!target->recording) target->recording = cairo_surface_reference(s);
    return s;
}

cairo_surface_t* replayScript(const std::string& script) {
    if (script.empty()) return nullptr;
    ReplayTarget target;
    cairo_script_interpreter_hooks_t hooks{};
    hooks.closure = &target;
    hooks.surface_create = createSurface;
    cairo_script_interpreter_t* csi = cairo_script_interpreter_create();
    cairo_script_interpreter_install_hooks(csi, &hooks);
    cairo_script_interpreter_feed_string(csi, script.data(), int(script.size()));
    cairo_script_interpreter_finish(csi);
    cairo_script_interpreter_destroy(csi);
    // A recording in an error state is released and treated as nothing to draw, the same result as
    // a script that never asked for a surface.
    if (target.recording && cairo_surface_status(target.recording) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(target.recording);
        return nullptr;
    }
    return target.recording;
}

}  // namespace

RecordedArtSource::RecordedArtSource(std::shared_ptr<const ArtBundle> bundle, std::string name)
    : RecordedArtSource(std::vector{std::move(bundle)}, std::move(name)) {}

RecordedArtSource::RecordedArtSource(std::vector<std::shared_ptr<const ArtBundle>> bundles, std::string name)
    : bundles_(std::move(bundles)), name_(std::move(name)) {}

const RecordedArt* RecordedArtSource::find(const std::string& key) const {
    // The first bundle holding the key wins, so an earlier bundle hides a later one's entry.
    for (const auto& b : bundles_)
        if (auto found = b->find(key); found != b->end()) return &found->second;
    return nullptr;
}

RecordedArtSource::~RecordedArtSource() {
    for (auto& [key, r] : replayed_)
        if (r.recording) cairo_surface_destroy(r.recording);
}

std::vector<std::string> RecordedArtSource::check(const std::vector<const engine::ArtItem*>& items) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const engine::ArtItem* item : items) {
        if (!item || std::holds_alternative<engine::DrawArt>(item->kind)) continue;
        std::string key = engine::artKey(item->kind);
        // Only missing keys enter the set, so two items that share a key give one message.
        if (!find(key) && seen.insert(key).second)
            problems.push_back(name_ + ": no recording of " + key + " (record the art again)");
    }
    return problems;
}

RecordedArtSource::Replayed& RecordedArtSource::replayed(const std::string& key) {
    auto it = replayed_.find(key);
    if (it != replayed_.end()) return it->second;
    Replayed r;
    if (const RecordedArt* found = find(key)) {
        r.art = found;
        r.recording = replayScript(found->script);
    }
    // A missing or failed replay is stored too, with a null recording, so it is not tried again on
    // every draw. The returned reference stays valid as more keys are added, because map entries
    // do not move.
    return replayed_.emplace(key, r).first->second;
}

engine::Rect RecordedArtSource::boundsOf(const std::string& key) {
    const RecordedArt* found = find(key);
    return found ? found->bounds : engine::Rect{};
}

void RecordedArtSource::drawKey(const std::string& key, cairo_t* cr) {
    Replayed& r = replayed(key);
    if (!r.recording) return;
    // The recording's origin goes to the extent's top left: with extent.x at -5, its x = 0 lands
    // at -5 in the caller's coordinates. A non-null recording implies that art is set.
    cairo_set_source_surface(cr, r.recording, r.art->extent.x, r.art->extent.y);
    cairo_paint(cr);
}

engine::Rect RecordedArtSource::bounds(const engine::SvgArt& art) { return boundsOf(engine::artKey(art)); }
engine::Rect RecordedArtSource::bounds(const engine::TextArt& art) { return boundsOf(engine::artKey(art)); }
void RecordedArtSource::draw(const engine::SvgArt& art, cairo_t* cr) { drawKey(engine::artKey(art), cr); }
void RecordedArtSource::draw(const engine::TextArt& art, cairo_t* cr) { drawKey(engine::artKey(art), cr); }

ArtBundle loadArtBundle(const std::string& path, const std::string& name) {
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) throw std::runtime_error(name + ": cannot be read");
    std::optional<ArtBundle> bundle = readArtBundle(*bytes);
    if (!bundle) throw std::runtime_error(name + ": damaged (record the art again)");
    return std::move(*bundle);
}

}  // namespace platform
