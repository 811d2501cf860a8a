#include "platform/real/art_recorder.h"

#include <cairo-script.h>

#include <cmath>

#include "platform/cairo_string_stream.h"
#include "platform/real/group_flattening.h"

namespace platform {

namespace {

// The recording as a script, which draws in the recording's own space: its extent's corner is
// the script's (0,0). Takes the recording: the script device watches it until it is gone.
// Empty when cairo cannot write the drawing as a script.
std::string scriptOf(cairo_surface_t* recording) {
    std::string out;
    cairo_device_t* script = cairo_script_create_for_stream(appendToString, &out);
    cairo_status_t status = cairo_script_from_recording_surface(script, recording);
    cairo_surface_destroy(recording);
    cairo_device_finish(script);
    cairo_device_destroy(script);
    // Faded single shapes are drawn in faded colours: the browser rasterises no group for them.
    return status == CAIRO_STATUS_SUCCESS ? flattenSingleShapeGroups(out) : std::string();
}

RecordedArt recordSvg(SvgArtSource& source, const engine::SvgArt& art) {
    RecordedArt r;
    r.bounds = source.bounds(art);
    cairo_surface_t* recording = source.newRecording(art, &r.extent);
    if (!recording) return r;
    if (r.bounds.empty())
        cairo_surface_destroy(recording);
    else
        r.script = scriptOf(recording);
    return r;
}

RecordedArt recordText(SvgArtSource& source, const engine::TextArt& art) {
    RecordedArt r;
    r.bounds = source.bounds(art);
    if (r.bounds.empty()) return r;
    // Whole units around the bounds, with a unit to spare for antialiasing.
    double x = std::floor(r.bounds.x) - 1, y = std::floor(r.bounds.y) - 1;
    r.extent =
        engine::Rect{x, y, std::ceil(r.bounds.x + r.bounds.w) + 1 - x, std::ceil(r.bounds.y + r.bounds.h) + 1 - y};
    cairo_rectangle_t extent{r.extent.x, r.extent.y, r.extent.w, r.extent.h};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extent);
    cairo_t* cr = cairo_create(recording);
    source.drawOutlines(art, cr);
    cairo_destroy(cr);
    r.script = scriptOf(recording);
    return r;
}

}  // namespace

ArtBundle recordArt(SvgArtSource& source, const std::vector<const engine::ArtItem*>& items,
                    std::vector<std::string>& problems) {
    ArtBundle bundle;
    for (const engine::ArtItem* item : items) {
        if (!item || std::holds_alternative<engine::DrawArt>(item->kind)) continue;
        std::string key = engine::artKey(item->kind);
        if (bundle.count(key)) continue;
        RecordedArt art = std::holds_alternative<engine::SvgArt>(item->kind)
                              ? recordSvg(source, std::get<engine::SvgArt>(item->kind))
                              : recordText(source, std::get<engine::TextArt>(item->kind));
        if (art.script.empty() && !art.bounds.empty()) problems.push_back(key + ": cairo cannot record it as a script");
        bundle.emplace(key, std::move(art));
    }
    return bundle;
}

}  // namespace platform
