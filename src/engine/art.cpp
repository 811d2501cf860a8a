#include "engine/art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {

Raster::~Raster() {
    if (surface) cairo_surface_destroy(surface);
}

namespace {

// Rasters are made at scales rounded to 1/256: fine enough that most art of a clip standing at
// any scale (the client at 1.15, say) blits 1:1 rather than resampled (at 1/32 the style
// station resampled 1.5 Mpx on every frame), coarse enough that a slowly changing scale
// reuses them.
constexpr int kScaleSteps = 256;
// A raster side never exceeds this many pixels (a huge item at a huge scale gets softer).
constexpr double kMaxRasterSide = 8192;
// The raster budget, in stage frames of pixels at the device's scale: the busiest scene's art
// and the art of the scenes that can follow it. Scenes left behind are dropped at entry
// (dropRastersUnusedSince); the budget only bounds what is made ahead and what piles up within
// a scene.
constexpr double kBudgetStageFrames = 10;
constexpr double kStagePixels = 800.0 * 600.0;
// Never below this: at small scales a scene's art is mostly items far larger than the stage.
constexpr size_t kMinRasterBudget = size_t(48) << 20;
// Never above this share of the device's memory (a phone's browser ends a tab far below it).
constexpr double kDeviceMemoryShare = 1.0 / 16;
constexpr double kGiB = double(size_t(1) << 30);
// Alpha above which a pixel counts as covered by the drawn shape.
constexpr int kCoverAlpha = 26;

int quantisedSteps(double scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return kScaleSteps;
    return std::max(1, int(std::lround(scale * kScaleSteps)));
}

std::string hexColor(uint32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06x", c & 0xFFFFFF);
    return buf;
}

}  // namespace

ArtItem placed(ArtItem item, double x, double y, double scale, double rotation, double alpha) {
    item.x = x;
    item.y = y;
    item.scaleX = scale;
    item.scaleY = scale;
    item.rotation = rotation;
    item.alpha = alpha;
    return item;
}

size_t rasterBudgetFor(double deviceScale, double deviceMemoryGiB) {
    double scale = deviceScale > 0 && std::isfinite(deviceScale) ? deviceScale : 1;
    double bytes = std::max(double(kMinRasterBudget), kBudgetStageFrames * kStagePixels * scale * scale * 4);
    if (deviceMemoryGiB > 0 && std::isfinite(deviceMemoryGiB))
        bytes = std::min(bytes, std::max(double(kMinRasterBudget), deviceMemoryGiB * kGiB * kDeviceMemoryShare));
    return size_t(bytes);
}

std::string artKey(const ArtKind& kind) {
    if (const auto* s = std::get_if<SvgArt>(&kind)) return "svg:" + s->file + "#" + s->id;
    if (const auto* d = std::get_if<DrawArt>(&kind)) return "draw:" + d->key;
    const auto& t = std::get<TextArt>(kind);
    std::string key = "text:";
    for (double v : {t.x, t.y, t.width, t.size, t.outlineWidth}) key += std::to_string(v) + ",";
    key += hexColor(t.color) + "," + hexColor(t.outline) + "," + std::to_string(int(t.align)) + (t.bold ? "b" : "r");
    if (t.maxLines > 0) key += ",l" + std::to_string(t.maxLines);
    key += "|" + t.text;
    return key;
}

struct ArtStore::Impl {
    std::unique_ptr<ArtSource> source;
    std::map<std::string, Rect> bounds;
    struct CachedRaster {
        std::unique_ptr<Raster> raster;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    std::map<std::pair<std::string, int>, CachedRaster> rasters;
    size_t rasterBytes = 0;
    size_t budget = rasterBudgetFor(1, 0);
    uint64_t uses = 0;
    uint64_t made = 0;
    // The use count when the frame being drawn started, and when the one before it did.
    uint64_t frameStart = 0, lastFrameStart = 0;

    // Drops the least recently used rasters until `incoming` more bytes fit the budget; those
    // the last frame drew stay, and so do those of the frame being drawn: a frame draws mostly
    // what the one before it drew, and would otherwise push out what it draws next.
    void makeRoom(size_t incoming) {
        if (rasterBytes + incoming <= budget) return;
        std::vector<std::pair<uint64_t, decltype(rasters)::iterator>> byAge;
        for (auto it = rasters.begin(); it != rasters.end(); ++it)
            if (it->second.lastUse <= lastFrameStart) byAge.emplace_back(it->second.lastUse, it);
        std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [age, it] : byAge) {
            if (rasterBytes + incoming <= budget * 3 / 4) break;
            rasterBytes -= it->second.bytes;
            rasters.erase(it);
        }
    }

    void draw(const ArtKind& kind, cairo_t* cr) {
        cairo_save(cr);
        if (const auto* s = std::get_if<SvgArt>(&kind)) {
            source->draw(*s, cr);
        } else if (const auto* dr = std::get_if<DrawArt>(&kind)) {
            if (dr->draw) dr->draw(cr);
        } else {
            source->draw(std::get<TextArt>(kind), cr);
        }
        cairo_restore(cr);
    }

    // Where a raster of an item with bounds `b` at quantised scale `q` lies: its scale (smaller
    // than q for a huge item), the item-unit point of its pixel (0,0), and its size.
    struct Layout {
        double scale = 1;
        Point origin;
        int w = 0, h = 0;
    };
    static Layout layoutOf(const Rect& b, double q) {
        double side = std::max(b.w, b.h) * q + 2;
        double q2 = side > kMaxRasterSide ? q * kMaxRasterSide / side : q;
        double left = std::floor(b.x * q2) - 1, top = std::floor(b.y * q2) - 1;
        int w = int(std::ceil((b.x + b.w) * q2) - left) + 1;
        int h = int(std::ceil((b.y + b.h) * q2) - top) + 1;
        return Layout{q2, Point{left / q2, top / q2}, w, h};
    }

    Rect computeBounds(const ArtKind& kind) {
        if (const auto* s = std::get_if<SvgArt>(&kind)) return source->bounds(*s);
        if (const auto* dr = std::get_if<DrawArt>(&kind)) return dr->bounds;
        return source->bounds(std::get<TextArt>(kind));
    }
};

ArtStore::ArtStore(std::unique_ptr<ArtSource> source) : impl_(std::make_unique<Impl>()) {
    impl_->source = std::move(source);
}

ArtStore::~ArtStore() = default;

std::vector<std::string> ArtStore::check(const std::vector<const ArtItem*>& items) {
    return impl_->source->check(items);
}

Rect ArtStore::bounds(const ArtKind& kind) {
    std::string key = artKey(kind);
    auto it = impl_->bounds.find(key);
    if (it != impl_->bounds.end()) return it->second;
    Rect r = impl_->computeBounds(kind);
    impl_->bounds.emplace(std::move(key), r);
    return r;
}

const Raster& ArtStore::raster(const ArtKind& kind, double scale) {
    int steps = quantisedSteps(scale);
    std::string key = artKey(kind);
    auto it = impl_->rasters.find({key, steps});
    if (it != impl_->rasters.end()) {
        it->second.lastUse = ++impl_->uses;
        return *it->second.raster;
    }

    ++impl_->made;
    auto r = std::make_unique<Raster>();
    Rect b = bounds(kind);
    double q = double(steps) / kScaleSteps;
    size_t bytes = 0;
    if (!b.empty()) {
        Impl::Layout at = Impl::layoutOf(b, q);
        bytes = size_t(at.w) * size_t(at.h) * 4;
        impl_->makeRoom(bytes);
        r->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, at.w, at.h);
        r->origin = at.origin;
        r->scale = at.scale;
        cairo_t* cr = cairo_create(r->surface);
        cairo_scale(cr, at.scale, at.scale);
        cairo_translate(cr, -r->origin.x, -r->origin.y);
        impl_->draw(kind, cr);
        cairo_destroy(cr);
        cairo_surface_flush(r->surface);
    }
    const Raster& ref = *r;
    impl_->rasterBytes += bytes;
    impl_->rasters.emplace(std::make_pair(std::move(key), steps),
                           Impl::CachedRaster{std::move(r), bytes, ++impl_->uses});
    return ref;
}

bool ArtStore::keep(const ArtKind& kind, double scale) {
    auto it = impl_->rasters.find({artKey(kind), quantisedSteps(scale)});
    if (it == impl_->rasters.end()) return false;
    it->second.lastUse = ++impl_->uses;
    return true;
}

int64_t ArtStore::rasterPixels(const ArtKind& kind, double scale) {
    Rect b = bounds(kind);
    if (b.empty()) return 0;
    Impl::Layout at = Impl::layoutOf(b, double(quantisedSteps(scale)) / kScaleSteps);
    return int64_t(at.w) * at.h;
}

bool ArtStore::covers(const ArtKind& kind, Point local) {
    Rect b = bounds(kind);
    if (!b.contains(local)) return false;
    // Text takes the pointer over its whole box, not only on the strokes of its letters.
    if (std::holds_alternative<TextArt>(kind)) return true;
    const Raster& r = raster(kind, 1);
    if (!r.surface) return false;
    int px = int(std::floor((local.x - r.origin.x) * r.scale));
    int py = int(std::floor((local.y - r.origin.y) * r.scale));
    int w = cairo_image_surface_get_width(r.surface), h = cairo_image_surface_get_height(r.surface);
    if (px < 0 || py < 0 || px >= w || py >= h) return false;
    const unsigned char* data = cairo_image_surface_get_data(r.surface);
    int stride = cairo_image_surface_get_stride(r.surface);
    uint32_t p = *reinterpret_cast<const uint32_t*>(data + size_t(py) * stride + size_t(px) * 4);
    return int(p >> 24) >= kCoverAlpha;
}

void ArtStore::prepareInBackground() { impl_->source->prepareInBackground(); }

void ArtStore::drawVector(const ArtKind& kind, cairo_t* cr) { impl_->draw(kind, cr); }

void ArtStore::setRasterBudget(size_t bytes) {
    impl_->budget = bytes;
    impl_->makeRoom(0);
}

size_t ArtStore::rasterBudget() const { return impl_->budget; }

size_t ArtStore::cachedRasterBytes() const { return impl_->rasterBytes; }

void ArtStore::beginFrame() { impl_->lastFrameStart = std::exchange(impl_->frameStart, impl_->uses); }

size_t ArtStore::cachedRasterCount() const { return impl_->rasters.size(); }

uint64_t ArtStore::rasterisations() const { return impl_->made; }

void ArtStore::clearRasters() {
    impl_->rasters.clear();
    impl_->rasterBytes = 0;
}

uint64_t ArtStore::useMark() const { return impl_->uses; }

void ArtStore::dropRastersUnusedSince(uint64_t mark) {
    for (auto it = impl_->rasters.begin(); it != impl_->rasters.end();) {
        if (it->second.lastUse > mark) {
            ++it;
            continue;
        }
        impl_->rasterBytes -= it->second.bytes;
        it = impl_->rasters.erase(it);
    }
}

}  // namespace engine
