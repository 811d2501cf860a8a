#include "engine/renderer.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/filters.h"
#include "engine/surface_cover.h"

namespace engine {

namespace {

// A cached group unused for this many renders is dropped.
constexpr uint64_t kGroupCacheLife = 120;
// Stretched or turned looks kept per raster.
constexpr size_t kResampledPerRaster = 4;
// Rasters drawn for filtered parts of a vector print, pixels per device unit.
constexpr double kPrintRasterScale = 3;

Affine itemTransform(const ArtItem& item) {
    return Affine::translate(item.x, item.y) * Affine::rotate(item.rotation) * Affine::scale(item.scaleX, item.scaleY);
}

void setMatrix(cairo_t* cr, const Affine& m) {
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_set_matrix(cr, &cm);
}

Affine getMatrix(cairo_t* cr) {
    cairo_matrix_t cm;
    cairo_get_matrix(cr, &cm);
    return Affine{cm.xx, cm.yx, cm.xy, cm.yy, cm.x0, cm.y0};
}

bool nearly(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Every surface the stage frame is composed of gets a serial number the first time it is
// drawn, kept on the surface itself: a freed surface and a new one at the same address never
// look alike to the damage check.
const cairo_user_data_key_t kSerialKey{};
std::atomic<uintptr_t> nextSerial{0};

uintptr_t serialOf(cairo_surface_t* s) {
    if (void* d = cairo_surface_get_user_data(s, &kSerialKey)) return reinterpret_cast<uintptr_t>(d);
    uintptr_t n = ++nextSerial;
    cairo_surface_set_user_data(s, &kSerialKey, reinterpret_cast<void*>(n), nullptr);
    return n;
}

bool sameAffine(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool onWholePixels(const Affine& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::round(m.tx) && m.ty == std::round(m.ty);
}

int64_t areaOf(const cairo_region_t* region) {
    int64_t area = 0;
    for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        area += int64_t(r.width) * r.height;
    }
    return area;
}

void addRegionPath(cairo_t* cr, const cairo_region_t* region) {
    for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
}

// A clip drawn through a surface of its own: its pixels are recoloured or filtered, or its
// alpha must apply to the composite of its children rather than to each of them.
bool needsGroup(const Clip& c) {
    return !c.colorTransform().isIdentity() || !c.filters().empty() || (c.alpha() < 1 && !c.children().empty());
}

void clipToMask(cairo_t* cr, const Affine& dev, const CircleMask& m) {
    setMatrix(cr, dev);
    cairo_new_path(cr);
    cairo_arc(cr, m.centre.x, m.centre.y, std::max(0.0, m.radius), 0, 2 * M_PI);
    cairo_clip(cr);
}

void paintAlpha(cairo_t* cr, double alpha) {
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
}

// The scale a render asks the art store for an item drawn through `dev` (the clip's units to
// device pixels): an item of an animation is rasterised at its own largest scale, whatever it
// shows now.
double rasterScaleOf(const ArtItem& item, const Affine& dev) {
    return item.rasterScale > 0 ? dev.maxScale() * item.rasterScale : (dev * itemTransform(item)).maxScale();
}

}  // namespace

void collectRasterNeeds(const Clip& c, const Affine& parentDev, std::vector<RasterNeed>& needs,
                        const std::function<LookAhead(const Clip&)>& lookOf) {
    // The same clips and items a render draws (renderClip, drawContent, drawItem).
    LookAhead look = lookOf ? lookOf(c) : LookAhead{};
    if (!(look.visible < 0 ? c.visible() : look.visible > 0) || c.alpha() <= 0) return;
    if (c.mask() && c.mask()->radius <= 0) return;
    Affine local = look.scale > 0 ? Affine::translate(c.x(), c.y()) * Affine::rotate(c.rotation()) *
                                        Affine::scale(look.scale, look.scale)
                                  : c.localTransform();
    Affine dev = parentDev * local;
    int frame = look.frame > 0 ? look.frame : c.currentFrame();
    for (const ArtItem& item : c.symbol().artOn(frame)) {
        double scale = rasterScaleOf(item, dev);
        if (item.alpha > 0 && scale > 0) needs.push_back(RasterNeed{&item.kind, scale});
    }
    if (frame == c.currentFrame()) {
        for (const auto& child : c.children()) collectRasterNeeds(*child, dev, needs, lookOf);
    } else {
        for (const auto& child : c.childrenOn(frame)) collectRasterNeeds(*child, dev, needs, lookOf);
    }
}

struct Renderer::Impl {
    // A raster resampled to a transform that is not 1:1 (stretched, rotated): made once, then
    // blitted 1:1 on every frame, instead of filtering the whole raster again each time.
    // Kept by the raster's serial number, not a reference to it: a raster the art store gives
    // back is freed at once, and its looks go stale.
    struct Resampled {
        double a = 0, b = 0, c = 0, d = 0;
        double offsetX = 0, offsetY = 0;  // surface origin minus the transform's translation
        cairo_surface_t* surface = nullptr;
        uint64_t lastUsed = 0;
    };

    // A circle mask in force where a surface is painted, with the device transform it was set in.
    struct MaskAt {
        Affine dev;
        CircleMask mask;
        bool operator==(const MaskAt& o) const {
            return sameAffine(dev, o.dev) && mask.centre.x == o.mask.centre.x && mask.centre.y == o.mask.centre.y &&
                   mask.radius == o.mask.radius;
        }
    };

    // One paint of the stage frame: a surface through a transform with an alpha, under masks.
    // The frame is the paints in order; two frames differ only under the paints that differ.
    struct Paint {
        cairo_surface_t* surface = nullptr;  // a reference of ours while the frame is drawn
        uintptr_t serial = 0;
        Affine m;
        double alpha = 1;
        std::vector<MaskAt> masks;
        PixelRect rect;  // the device pixels it can touch
        // A surface of the renderer's own (art raster, cached look) on whole pixels: its cover
        // tells which of those pixels it really changes and which it hides.
        bool covered = false;
        // A group's look made from the look of serial `derivedFrom` by drawing again only its
        // pixels in `changed` (surface pixels): in place of that look, only those pixels differ.
        uintptr_t derivedFrom = 0;
        PixelRect changed;
        // Whether this paint, in a frame after `before`, changes none of its pixels or only its
        // `changed` ones.
        bool follows(const Paint& before) const {
            return (serial == before.serial || (derivedFrom != 0 && derivedFrom == before.serial)) &&
                   alpha == before.alpha && sameAffine(m, before.m) && masks == before.masks;
        }
    };

    // A clip's look drawn through its own surface, for one device transform.
    struct Group {
        uint64_t revision = 0;
        double a = 0, b = 0, c = 0, d = 0, deviceScale = 0;
        double offsetX = 0, offsetY = 0;  // surface origin minus the clip's origin, device pixels
        cairo_surface_t* surface = nullptr;
        uint64_t lastUsed = 0;
        // A glowing clip also keeps its unfiltered content and the paints it was drawn from,
        // where it stood: when only some of its paints change, only the pixels they reach are
        // drawn and filtered again.
        cairo_surface_t* content = nullptr;
        std::vector<Paint> paints;
        int x0 = 0, y0 = 0;  // the surface's device origin
        double tx = 0, ty = 0;
        FilterList filters;
        ColorTransform colorTransform;
        // The look before the last partial drawing and the pixels that drawing changed.
        uintptr_t derivedFrom = 0;
        PixelRect changed;
    };

    ArtStore& art;
    std::unordered_map<uint64_t, std::vector<Group>> groups;          // by clip uid
    std::unordered_map<uintptr_t, std::vector<Resampled>> resampled;  // by source raster's serial
    uint64_t renders = 0;
    uint64_t groupRenders = 0;
    uint64_t groupPixels = 0;  // filtered, by whole or partial group renders

    // While the stage frame is recorded: its paints so far, and the masks in force.
    std::vector<Paint>* recording = nullptr;
    std::vector<MaskAt> masks;
    int recordWidth = 0, recordHeight = 0;  // the frame being recorded, device pixels
    int64_t paintedPixels = 0;              // by the last composed stage frame
    // The kept stage frame and the paints it was drawn from.
    cairo_surface_t* frame = nullptr;
    double frameScale = 0;
    uint32_t frameBackground = 0;
    std::vector<Paint> framePaints;

    explicit Impl(ArtStore& a) : art(a) {}
    ~Impl() { clear(); }

    void clear() {
        if (frame) cairo_surface_destroy(frame);
        frame = nullptr;
        framePaints.clear();
        for (auto& [uid, list] : groups)
            for (Group& g : list) release(g);
        groups.clear();
        for (auto& [source, list] : resampled)
            for (Resampled& r : list) release(r);
        resampled.clear();
    }

    static void release(Resampled& r) { cairo_surface_destroy(r.surface); }
    static void release(Group& g) {
        cairo_surface_destroy(g.surface);
        if (g.content) cairo_surface_destroy(g.content);
    }

    void evictStale() {
        if (renders > kGroupCacheLife) evictUnusedSince(renders - kGroupCacheLife - 1);
        // Only a group drawn in the last render keeps what it is made of: a section that has
        // stopped glowing keeps its look for a while, not twice its pixels.
        for (auto& [uid, list] : groups)
            for (Group& g : list)
                if (g.content && g.lastUsed != renders) {
                    cairo_surface_destroy(g.content);
                    g.content = nullptr;
                    g.paints.clear();
                }
    }

    // Drops the cached groups and looks last used at or before the render numbered `mark`.
    void evictUnusedSince(uint64_t mark) {
        for (auto it = groups.begin(); it != groups.end();) {
            auto& list = it->second;
            for (size_t i = list.size(); i-- > 0;) {
                if (list[i].lastUsed <= mark) {
                    release(list[i]);
                    list.erase(list.begin() + long(i));
                }
            }
            it = list.empty() ? groups.erase(it) : std::next(it);
        }
        for (auto it = resampled.begin(); it != resampled.end();) {
            auto& list = it->second;
            for (size_t i = list.size(); i-- > 0;) {
                if (list[i].lastUsed <= mark) {
                    release(list[i]);
                    list.erase(list.begin() + long(i));
                }
            }
            it = list.empty() ? resampled.erase(it) : std::next(it);
        }
    }

    // Paints `s` through `m` (surface pixels to device) with `alpha`, or records the paint while
    // the stage frame is recorded.
    // `own`: the surface is the renderer's or the art store's, never drawn into again.
    void paintSurface(cairo_t* cr, cairo_surface_t* s, const Affine& m, double alpha, bool own) {
        if (recording) {
            Paint p{cairo_surface_reference(s), serialOf(s), m, alpha, masks, {}, own && onWholePixels(m), 0, {}};
            Rect b = m.apply(
                Rect{0, 0, double(cairo_image_surface_get_width(s)), double(cairo_image_surface_get_height(s))});
            // A paint off whole pixels is filtered and may colour one pixel more on each side.
            double pad = onWholePixels(m) ? 0 : 1;
            double left = std::floor(b.x - pad), top = std::floor(b.y - pad);
            double right = std::ceil(b.x + b.w + pad), bottom = std::ceil(b.y + b.h + pad);
            // A paint wholly off the frame changes no pixel: it is left out.
            left = std::max(left, 0.0), top = std::max(top, 0.0);
            right = std::min(right, double(recordWidth)), bottom = std::min(bottom, double(recordHeight));
            if (!(right - left >= 1 && bottom - top >= 1)) {
                cairo_surface_destroy(p.surface);
                return;
            }
            p.rect = PixelRect{int(left), int(top), int(right - left), int(bottom - top)};
            recording->push_back(std::move(p));
            return;
        }
        cairo_save(cr);
        setMatrix(cr, m);
        cairo_set_source_surface(cr, s, 0, 0);
        paintAlpha(cr, alpha);
        cairo_restore(cr);
    }

    void replay(cairo_t* cr, const Paint& p) {
        cairo_save(cr);
        for (const MaskAt& mk : p.masks) clipToMask(cr, mk.dev, mk.mask);
        setMatrix(cr, p.m);
        cairo_set_source_surface(cr, p.surface, 0, 0);
        paintAlpha(cr, p.alpha);
        cairo_restore(cr);
    }

    // The raster drawn through `pm` (raster pixels to device), cached for that 2x2 transform.
    Resampled* resample(const Raster& r, const Affine& pm) {
        auto& list = resampled[serialOf(r.surface)];
        for (Resampled& e : list)
            if (nearly(e.a, pm.a) && nearly(e.b, pm.b) && nearly(e.c, pm.c) && nearly(e.d, pm.d)) return &e;
        int w = cairo_image_surface_get_width(r.surface), h = cairo_image_surface_get_height(r.surface);
        Rect db = pm.apply(Rect{0, 0, double(w), double(h)});
        double left = std::floor(db.x) - 1, top = std::floor(db.y) - 1;
        double right = std::ceil(db.x + db.w) + 1, bottom = std::ceil(db.y + db.h) + 1;
        if (!(right - left >= 1 && bottom - top >= 1) || right - left > 16384 || bottom - top > 16384) return nullptr;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(right - left), int(bottom - top));
        cairo_t* g = cairo_create(s);
        setMatrix(g, Affine::translate(-left, -top) * pm);
        cairo_set_source_surface(g, r.surface, 0, 0);
        cairo_paint(g);
        cairo_destroy(g);
        cairo_surface_flush(s);
        // A few clips may share a raster at different transforms; one whose transform changes
        // on every frame (a turning clip) replaces its older looks instead of adding one a frame.
        if (list.size() >= kResampledPerRaster) {
            size_t oldest = 0;
            for (size_t i = 1; i < list.size(); ++i)
                if (list[i].lastUsed < list[oldest].lastUsed) oldest = i;
            release(list[oldest]);
            list.erase(list.begin() + long(oldest));
        }
        list.push_back(Resampled{pm.a, pm.b, pm.c, pm.d, left - pm.tx, top - pm.ty, s, 0});
        return &list.back();
    }

    void drawItem(const ArtItem& item, cairo_t* cr, const Affine& dev, double alpha) {
        double a = alpha * item.alpha;
        if (a <= 0) return;
        Affine m = dev * itemTransform(item);
        double scale = rasterScaleOf(item, dev);
        if (!(scale > 0)) return;
        const Raster& r = art.raster(item.kind, scale);
        if (!r.surface) return;
        Affine pm = m * Affine::translate(r.origin.x, r.origin.y) * Affine::scale(1 / r.scale, 1 / r.scale);
        // A 1:1 blit lands on whole pixels: exact and on cairo's fast path. So does one whose
        // scale is off by less than half a pixel across the raster (its scale was rounded).
        int w = cairo_image_surface_get_width(r.surface), h = cairo_image_surface_get_height(r.surface);
        if (std::fabs(pm.a - 1) * w < 0.5 && std::fabs(pm.d - 1) * h < 0.5 && nearly(pm.b, 0) && nearly(pm.c, 0)) {
            paintSurface(cr, r.surface, Affine::translate(std::round(pm.tx), std::round(pm.ty)), a, true);
        } else {
            // Stretched or turned: the resampled raster, moved to the nearest whole pixel.
            Resampled* e = resample(r, pm);
            if (!e) return;
            e->lastUsed = renders;
            paintSurface(cr, e->surface,
                         Affine::translate(std::round(pm.tx + e->offsetX), std::round(pm.ty + e->offsetY)), a, true);
        }
    }

    void drawContent(const Clip& c, cairo_t* cr, const Affine& dev, double alpha, double deviceScale) {
        const auto& mask = c.mask();
        if (mask && mask->radius <= 0) return;
        cairo_save(cr);
        if (mask) {
            if (recording)
                masks.push_back(MaskAt{dev, *mask});
            else
                clipToMask(cr, dev, *mask);
        }
        for (const ArtItem& item : c.symbol().artOn(c.currentFrame())) drawItem(item, cr, dev, alpha);
        if (c.image()) paintSurface(cr, c.image(), dev, alpha, false);
        for (const auto& child : c.children()) renderClip(*child, cr, dev, alpha, deviceScale);
        if (mask && recording) masks.pop_back();
        cairo_restore(cr);
    }

    void renderClip(const Clip& c, cairo_t* cr, const Affine& parentDev, double inheritedAlpha, double deviceScale) {
        if (!c.visible()) return;
        double alpha = inheritedAlpha * c.alpha();
        if (alpha <= 0) return;
        Affine dev = parentDev * c.localTransform();
        if (needsGroup(c))
            drawGroup(c, cr, dev, alpha, deviceScale);
        else
            drawContent(c, cr, dev, alpha, deviceScale);
    }

    // The device pixels of a group of the clip drawn through `dev`: its bounds with room for its
    // filters. False when there is nothing to draw, or too much.
    static bool groupBox(const Clip& c, const Affine& dev, double deviceScale, PixelRect& box) {
        Rect lb = c.localBounds();
        if (lb.empty()) return false;
        double pad = filterPadding(c.filters()) * deviceScale + 2;
        Rect db = dev.apply(lb);
        double left = std::floor(db.x - pad), top = std::floor(db.y - pad);
        double right = std::ceil(db.x + db.w + pad), bottom = std::ceil(db.y + db.h + pad);
        if (!(right - left >= 1 && bottom - top >= 1) || right - left > 16384 || bottom - top > 16384) return false;
        box = PixelRect{int(left), int(top), int(right - left), int(bottom - top)};
        return true;
    }

    // The clip's colour transform and filters applied to a w x h image.
    static void filterPixels(const Clip& c, uint8_t* px, int w, int h, int stride, double deviceScale) {
        applyColorTransform(px, w, h, stride, c.colorTransform());
        for (const Filter& f : c.filters()) {
            if (const auto* m = std::get_if<ColorMatrixFilter>(&f))
                applyColorMatrix(px, w, h, stride, m->matrix);
            else
                applyGlow(px, w, h, stride, std::get<GlowFilter>(f), deviceScale);
        }
    }

    // How many device pixels away the clip's filters carry a change of one pixel, across and
    // down. False without a glow (a group cheap to draw whole), and for a glow blurred in more
    // than one pass, whose sums over part of a surface may round differently from those over
    // the whole: those groups are always drawn whole.
    static bool filterReach(const FilterList& filters, double deviceScale, int& rx, int& ry) {
        rx = ry = 0;
        bool glow = false;
        for (const Filter& f : filters) {
            const auto* g = std::get_if<GlowFilter>(&f);
            if (!g) continue;
            if (g->quality > 1) return false;
            glow = true;
            rx += int(std::lround(g->blurX / 2 * deviceScale));
            ry += int(std::lround(g->blurY / 2 * deviceScale));
        }
        return glow;
    }

    // The clip's content (its own alpha aside) as paints onto a w x h surface through `dev`.
    std::vector<Paint> recordContent(const Clip& c, cairo_t* cr, const Affine& dev, double deviceScale, int w, int h) {
        std::vector<Paint> paints;
        std::vector<Paint>* outer = std::exchange(recording, &paints);
        std::vector<MaskAt> outerMasks = std::exchange(masks, {});
        int outerWidth = std::exchange(recordWidth, w), outerHeight = std::exchange(recordHeight, h);
        drawContent(c, cr, dev, 1.0, deviceScale);
        recording = outer;
        masks = std::move(outerMasks);
        recordWidth = outerWidth;
        recordHeight = outerHeight;
        return paints;
    }

    // Every paint drawn in order onto a clear surface, within `region` only (all of it if null).
    void replayContent(cairo_t* cr, const std::vector<Paint>& paints, const cairo_region_t* region) {
        cairo_save(cr);
        if (region) {
            addRegionPath(cr, region);
            cairo_clip(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        for (const Paint& p : paints) replay(cr, p);
        cairo_restore(cr);
    }

    // Renders the clip's content (its own alpha aside) with colour transform and filters into a
    // new surface covering its bounds in the device space of `dev`; x0, y0: its device origin.
    // `content`, when given, gets the unfiltered content and `paints` the paints it was drawn from.
    // `around`, when given, is a box the surface covers too.
    cairo_surface_t* renderGroupSurface(const Clip& c, const Affine& dev, double deviceScale, int& x0, int& y0,
                                        cairo_surface_t** content = nullptr, std::vector<Paint>* paints = nullptr,
                                        const PixelRect* around = nullptr) {
        PixelRect box;
        if (!groupBox(c, dev, deviceScale, box)) return nullptr;
        if (around) {
            PixelRect wider = grownOut(*around, box);
            if (wider.w <= 16384 && wider.h <= 16384) box = wider;
        }
        x0 = box.x;
        y0 = box.y;
        int w = box.w, h = box.h;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* g = cairo_create(s);
        // The group's content is painted into its own surface, not recorded into the frame.
        std::vector<Paint> drawn = recordContent(c, g, Affine::translate(-box.x, -box.y) * dev, deviceScale, w, h);
        replayContent(g, drawn, nullptr);
        releaseSurfaces(drawn);
        cairo_destroy(g);
        cairo_surface_flush(s);
        if (content) {
            *content = s;
            s = copyOf(s);
        }
        if (paints) *paints = std::move(drawn);
        filterPixels(c, cairo_image_surface_get_data(s), w, h, cairo_image_surface_get_stride(s), deviceScale);
        cairo_surface_mark_dirty(s);
        groupPixels += uint64_t(w) * uint64_t(h);
        return s;
    }

    static cairo_surface_t* copyOf(cairo_surface_t* s) {
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_surface_flush(s);
        copyPixels(s, 0, 0, copy, 0, 0, w, h);
        cairo_surface_mark_dirty(copy);
        return copy;
    }

    Group* cachedGroup(const Clip& c, const Affine& dev, double deviceScale) {
        auto it = groups.find(c.uid_);
        if (it == groups.end()) return nullptr;
        for (Group& g : it->second) {
            if (g.revision == c.revision() && g.deviceScale == deviceScale && nearly(g.a, dev.a) &&
                nearly(g.b, dev.b) && nearly(g.c, dev.c) && nearly(g.d, dev.d))
                return &g;
        }
        return nullptr;
    }

    // The clip's kept group that can be drawn again in part for this transform, if any.
    Group* keptGroup(const Clip& c, const Affine& dev, double deviceScale) {
        auto it = groups.find(c.uid_);
        if (it == groups.end()) return nullptr;
        for (Group& e : it->second)
            if (e.content && e.deviceScale == deviceScale && e.a == dev.a && e.b == dev.b && e.c == dev.c &&
                e.d == dev.d && e.tx == dev.tx && e.ty == dev.ty && e.filters == c.filters() &&
                e.colorTransform == c.colorTransform())
                return &e;
        return nullptr;
    }

    // The clip's kept group brought up to date by drawing and filtering again only the pixels its
    // changed paints reach, when it stands where it stood with the same filters and bounds.
    Group* updatedGroup(const Clip& c, const Affine& dev, double deviceScale) {
        Group* g = keptGroup(c, dev, deviceScale);
        PixelRect box;
        int rx = 0, ry = 0;
        if (!g || !groupBox(c, dev, deviceScale, box) || !filterReach(c.filters(), deviceScale, rx, ry)) return nullptr;
        int w = cairo_image_surface_get_width(g->surface), h = cairo_image_surface_get_height(g->surface);
        if (box.x < g->x0 || box.y < g->y0 || box.x + box.w > g->x0 + w || box.y + box.h > g->y0 + h) return nullptr;

        cairo_t* cc = cairo_create(g->content);
        std::vector<Paint> paints = recordContent(c, cc, Affine::translate(-g->x0, -g->y0) * dev, deviceScale, w, h);
        cairo_rectangle_int_t all{0, 0, w, h};
        cairo_region_t* region = cairo_region_create();
        addDifferences(g->paints, paints, region);
        cairo_region_intersect_rectangle(region, &all);
        if (!cairo_region_is_empty(region)) {
            replayContent(cc, paints, region);
            cairo_surface_flush(g->content);
            cairo_rectangle_int_t e;
            cairo_region_get_extents(region, &e);
            // The pixels the change reaches through the filters, and those they are made from.
            PixelRect out = grown(PixelRect{e.x, e.y, e.width, e.height}, rx, ry, w, h);
            PixelRect in = grown(out, rx, ry, w, h);
            cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, in.w, in.h);
            copyPixels(g->content, in.x, in.y, part, 0, 0, in.w, in.h);
            filterPixels(c, cairo_image_surface_get_data(part), in.w, in.h, cairo_image_surface_get_stride(part),
                         deviceScale);
            cairo_surface_t* look = copyOf(g->surface);
            copyPixels(part, out.x - in.x, out.y - in.y, look, out.x, out.y, out.w, out.h);
            cairo_surface_mark_dirty(look);
            cairo_surface_destroy(part);
            g->derivedFrom = serialOf(g->surface);
            g->changed = out;
            cairo_surface_destroy(g->surface);
            g->surface = look;
            groupPixels += uint64_t(in.w) * uint64_t(in.h);
        }
        cairo_region_destroy(region);
        cairo_destroy(cc);
        releaseSurfaces(paints);
        g->paints = std::move(paints);
        g->revision = c.revision();
        return g;
    }

    // `was` grown to cover `now`, with room to spare on each side it grew on: bounds that grow
    // once (a sparkle flying out of them) are likely to grow again.
    static PixelRect grownOut(const PixelRect& was, const PixelRect& now) {
        constexpr int kRoom = 48;
        int l = now.x < was.x ? now.x - kRoom : was.x, t = now.y < was.y ? now.y - kRoom : was.y;
        int r = now.x + now.w > was.x + was.w ? now.x + now.w + kRoom : was.x + was.w;
        int b = now.y + now.h > was.y + was.h ? now.y + now.h + kRoom : was.y + was.h;
        return PixelRect{l, t, r - l, b - t};
    }

    // `r` grown by dx, dy on each side, within a w x h surface.
    static PixelRect grown(const PixelRect& r, int dx, int dy, int w, int h) {
        int l = std::max(0, r.x - dx), t = std::max(0, r.y - dy);
        int rr = std::min(w, r.x + r.w + dx), b = std::min(h, r.y + r.h + dy);
        return PixelRect{l, t, std::max(0, rr - l), std::max(0, b - t)};
    }

    // Copies a w x h block of ARGB32 pixels from (sx, sy) of `from` to (dx, dy) of `to`.
    static void copyPixels(cairo_surface_t* from, int sx, int sy, cairo_surface_t* to, int dx, int dy, int w, int h) {
        const uint8_t* src = cairo_image_surface_get_data(from);
        uint8_t* dst = cairo_image_surface_get_data(to);
        int ss = cairo_image_surface_get_stride(from), ds = cairo_image_surface_get_stride(to);
        for (int y = 0; y < h; ++y)
            std::memcpy(dst + size_t(dy + y) * size_t(ds) + size_t(dx) * 4,
                        src + size_t(sy + y) * size_t(ss) + size_t(sx) * 4, size_t(w) * 4);
    }

    void drawGroup(const Clip& c, cairo_t* cr, const Affine& dev, double alpha, double deviceScale) {
        Group* g = cachedGroup(c, dev, deviceScale);
        if (!g) g = updatedGroup(c, dev, deviceScale);
        if (!g) {
            int x0 = 0, y0 = 0, rx = 0, ry = 0;
            // A glowing clip keeps what it is made of, to be drawn again in part.
            bool partial = filterReach(c.filters(), deviceScale, rx, ry);
            cairo_surface_t* content = nullptr;
            std::vector<Paint> paints;
            // Where the clip's bounds grew (a sparkle flying out of them), the new surface covers
            // the old one's pixels too, so that it is drawn again only in part as they move on.
            const PixelRect* around = nullptr;
            PixelRect before;
            if (const Group* old = partial ? keptGroup(c, dev, deviceScale) : nullptr) {
                before = PixelRect{old->x0, old->y0, cairo_image_surface_get_width(old->surface),
                                   cairo_image_surface_get_height(old->surface)};
                around = &before;
            }
            cairo_surface_t* s = renderGroupSurface(c, dev, deviceScale, x0, y0, partial ? &content : nullptr,
                                                    partial ? &paints : nullptr, around);
            if (!s) return;
            ++groupRenders;
            auto& list = groups[c.uid_];
            // Its look from before, for this transform, is out of date.
            std::erase_if(list, [&](Group& e) {
                bool stale = e.deviceScale == deviceScale && nearly(e.a, dev.a) && nearly(e.b, dev.b) &&
                             nearly(e.c, dev.c) && nearly(e.d, dev.d);
                if (stale) release(e);
                return stale;
            });
            // One clip keeps at most two looks (the stage and, say, a capture); the older goes.
            if (list.size() >= 2) {
                size_t oldest = list[0].lastUsed <= list[1].lastUsed ? 0 : 1;
                release(list[oldest]);
                list.erase(list.begin() + long(oldest));
            }
            Group fresh;
            fresh.revision = c.revision();
            fresh.a = dev.a, fresh.b = dev.b, fresh.c = dev.c, fresh.d = dev.d, fresh.deviceScale = deviceScale;
            fresh.offsetX = x0 - dev.tx, fresh.offsetY = y0 - dev.ty;
            fresh.surface = s;
            fresh.content = content;
            fresh.paints = std::move(paints);
            fresh.x0 = x0, fresh.y0 = y0, fresh.tx = dev.tx, fresh.ty = dev.ty;
            if (content) {
                fresh.filters = c.filters();
                fresh.colorTransform = c.colorTransform();
            }
            list.push_back(std::move(fresh));
            g = &list.back();
        }
        g->lastUsed = renders;
        // A moved clip reuses its group at the nearest whole pixel.
        size_t before = recording ? recording->size() : 0;
        paintSurface(cr, g->surface,
                     Affine::translate(std::round(dev.tx + g->offsetX), std::round(dev.ty + g->offsetY)), alpha, true);
        if (recording && recording->size() > before && g->derivedFrom) {
            recording->back().derivedFrom = g->derivedFrom;
            recording->back().changed = g->changed;
        }
    }

    // --- the kept stage frame ------------------------------------------------------------------

    // Adds to `region` the pixels of the paints of `before` and `after` that the two do not
    // share in the same order (a longest common run of paints stays; anything else is damage).
    static void addDifferences(const std::vector<Paint>& before, const std::vector<Paint>& after,
                               cairo_region_t* region) {
        auto add = [&](const PixelRect& p) {
            cairo_rectangle_int_t r{p.x, p.y, p.w, p.h};
            cairo_region_union_rectangle(region, &r);
        };
        // A kept paint of a group's look drawn again in part changes the pixels drawn again.
        auto kept = [&](const Paint& b, const Paint& a) {
            if (a.serial == b.serial) return;
            cairo_rectangle_int_t r{a.changed.x + int(a.m.tx), a.changed.y + int(a.m.ty), a.changed.w, a.changed.h};
            cairo_rectangle_int_t within{a.rect.x, a.rect.y, a.rect.w, a.rect.h};
            cairo_region_t* changed = cairo_region_create_rectangle(&r);
            cairo_region_intersect_rectangle(changed, &within);
            cairo_region_union(region, changed);
            cairo_region_destroy(changed);
        };
        size_t n = before.size(), m = after.size(), head = 0, tail = 0;
        while (head < n && head < m && after[head].follows(before[head])) {
            kept(before[head], after[head]);
            ++head;
        }
        while (tail < n - head && tail < m - head && after[m - 1 - tail].follows(before[n - 1 - tail])) {
            kept(before[n - 1 - tail], after[m - 1 - tail]);
            ++tail;
        }
        size_t bn = n - head - tail, an = m - head - tail;
        std::vector<char> keptBefore(bn, 0), keptAfter(an, 0);
        // The middle parts are short in practice (an arrow, a tool); a long one is all damage.
        if (bn > 0 && an > 0 && bn * an <= 1u << 16) {
            std::vector<uint16_t> lcs((bn + 1) * (an + 1), 0);
            auto at = [&](size_t i, size_t j) -> uint16_t& { return lcs[i * (an + 1) + j]; };
            for (size_t i = bn; i-- > 0;)
                for (size_t j = an; j-- > 0;)
                    at(i, j) = after[head + j].follows(before[head + i]) ? uint16_t(at(i + 1, j + 1) + 1)
                                                                         : std::max(at(i + 1, j), at(i, j + 1));
            for (size_t i = 0, j = 0; i < bn && j < an;) {
                if (after[head + j].follows(before[head + i])) {
                    kept(before[head + i], after[head + j]);
                    keptBefore[i++] = keptAfter[j++] = 1;
                } else if (at(i + 1, j) >= at(i, j + 1)) {
                    ++i;
                } else {
                    ++j;
                }
            }
        }
        for (size_t i = 0; i < bn; ++i)
            if (!keptBefore[i]) add(before[head + i].rect);
        for (size_t j = 0; j < an; ++j)
            if (!keptAfter[j]) add(after[head + j].rect);
    }

    // The stage's paints in order for a frame of w x h device pixels; `cr` is only saved and
    // restored.
    std::vector<Paint> recordStage(const Clip& root, cairo_t* cr, double deviceScale, int w, int h) {
        std::vector<Paint> paints;
        recordWidth = w;
        recordHeight = h;
        recording = &paints;
        masks.clear();
        renderClip(root, cr, Affine::scale(deviceScale, deviceScale), 1.0, deviceScale);
        recording = nullptr;
        return paints;
    }

    static void releaseSurfaces(std::vector<Paint>& paints) {
        for (Paint& p : paints) {
            cairo_surface_destroy(p.surface);
            p.surface = nullptr;
        }
    }

    // Draws the background and then `paints` into `cr` (device pixels), within `region` only.
    // Going from the top paint down, the opaque part of each large, unfaded, unmasked paint
    // hides the pixels below it: a paint wholly hidden is left out, and a large one is drawn
    // only where it has ink and nothing opaque lies over it, when that saves more than the extra
    // composites cost. The pixels are those of every paint drawn in order: a clear pixel painted
    // OVER leaves the frame as it was, and an opaque one leaves only itself.
    void compose(cairo_t* cr, const std::vector<Paint>& paints, const cairo_region_t* region, uint32_t background) {
        // Below this many pixels a paint is drawn whole and hides nothing: region work on it
        // costs more than it saves. A clip box costs about as much as this many pixels.
        constexpr int64_t kTrimArea = 128 * 128;
        constexpr int64_t kPixelsPerBox = 4096;
        size_t n = paints.size();
        std::vector<char> drawn(n, 0);
        std::vector<cairo_region_t*> trimmed(n, nullptr);  // what a trimmed paint shows
        cairo_region_t* hidden = cairo_region_create();
        for (size_t i = n; i-- > 0;) {
            const Paint& p = paints[i];
            cairo_rectangle_int_t r{p.rect.x, p.rect.y, p.rect.w, p.rect.h};
            if (cairo_region_contains_rectangle(region, &r) == CAIRO_REGION_OVERLAP_OUT ||
                cairo_region_contains_rectangle(hidden, &r) == CAIRO_REGION_OVERLAP_IN)
                continue;
            int64_t area = int64_t(r.width) * r.height;
            const SurfaceCover* cover = p.covered && area >= kTrimArea ? coverOf(p.surface) : nullptr;
            if (cover && p.masks.empty()) {
                cairo_region_t* v = cairo_region_copy(cover->ink);
                cairo_region_translate(v, int(p.m.tx), int(p.m.ty));
                cairo_region_intersect_rectangle(v, &r);
                cairo_region_intersect(v, region);
                cairo_region_subtract(v, hidden);
                if (cairo_region_is_empty(v)) {
                    cairo_region_destroy(v);
                    continue;
                }
                if (area - areaOf(v) > kPixelsPerBox * cairo_region_num_rectangles(v))
                    trimmed[i] = v;
                else
                    cairo_region_destroy(v);
            }
            drawn[i] = 1;
            if (cover && p.alpha >= 1 && p.masks.empty()) {
                cairo_region_t* o = cairo_region_copy(cover->opaque);
                cairo_region_translate(o, int(p.m.tx), int(p.m.ty));
                cairo_region_union(hidden, o);
                cairo_region_destroy(o);
            }
        }
        cairo_region_t* back = cairo_region_copy(region);
        cairo_region_subtract(back, hidden);
        paintedPixels = areaOf(back);
        // Each paint is clipped once, to what it shows or to the region: a paint clipped to its
        // own boxes inside the damage region's clip was seen to round some edge pixels
        // differently from the same paint under one clip.
        cairo_save(cr);
        cairo_identity_matrix(cr);
        if (!cairo_region_is_empty(back)) {
            cairo_save(cr);
            addRegionPath(cr, back);
            cairo_clip(cr);
            cairo_set_source_rgb(cr, ((background >> 16) & 255) / 255.0, ((background >> 8) & 255) / 255.0,
                                 (background & 255) / 255.0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_rectangle_int_t extents;
        cairo_region_get_extents(region, &extents);
        cairo_surface_t* target = cairo_get_target(cr);
        bool wholeFrame = cairo_region_num_rectangles(region) == 1 && extents.x == 0 && extents.y == 0 &&
                          extents.width == cairo_image_surface_get_width(target) &&
                          extents.height == cairo_image_surface_get_height(target);
        for (size_t i = 0; i < n; ++i) {
            if (!drawn[i]) continue;
            const Paint& p = paints[i];
            cairo_save(cr);
            if (trimmed[i] || !wholeFrame) {
                addRegionPath(cr, trimmed[i] ? trimmed[i] : region);
                cairo_clip(cr);
            }
            paintedPixels += trimmed[i] ? areaOf(trimmed[i]) : int64_t(p.rect.w) * p.rect.h;
            replay(cr, p);
            cairo_restore(cr);
            if (trimmed[i]) cairo_region_destroy(trimmed[i]);
        }
        cairo_restore(cr);
        cairo_region_destroy(back);
        cairo_region_destroy(hidden);
    }

    cairo_surface_t* updateStage(const Clip& root, double deviceScale, std::vector<PixelRect>& damage,
                                 uint32_t background) {
        damage.clear();
        int w = std::max(1, int(std::lround(kStageWidth * deviceScale)));
        int h = std::max(1, int(std::lround(kStageHeight * deviceScale)));
        bool whole = !frame || frameScale != deviceScale || frameBackground != background;
        if (whole) {
            if (frame) cairo_surface_destroy(frame);
            frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            frameScale = deviceScale;
            frameBackground = background;
            framePaints.clear();
        }
        ++renders;
        cairo_t* cr = cairo_create(frame);
        std::vector<Paint> paints = recordStage(root, cr, deviceScale, w, h);

        cairo_rectangle_int_t all{0, 0, w, h};
        cairo_region_t* region = cairo_region_create();
        if (whole)
            cairo_region_union_rectangle(region, &all);
        else
            addDifferences(framePaints, paints, region);
        cairo_region_intersect_rectangle(region, &all);
        paintedPixels = 0;
        if (!cairo_region_is_empty(region)) {
            for (int i = 0, k = cairo_region_num_rectangles(region); i < k; ++i) {
                cairo_rectangle_int_t r;
                cairo_region_get_rectangle(region, i, &r);
                damage.push_back(PixelRect{r.x, r.y, r.width, r.height});
            }
            compose(cr, paints, region, background);
            cairo_surface_flush(frame);
        }
        cairo_destroy(cr);
        cairo_region_destroy(region);
        // Only the paints' looks are kept: their surfaces may go from the caches.
        releaseSurfaces(paints);
        framePaints = std::move(paints);
        evictStale();
        return frame;
    }

    cairo_surface_t* renderStage(const Clip& root, double deviceScale, uint32_t background) {
        int w = std::max(1, int(std::lround(kStageWidth * deviceScale)));
        int h = std::max(1, int(std::lround(kStageHeight * deviceScale)));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        ++renders;
        std::vector<Paint> paints = recordStage(root, cr, deviceScale, w, h);
        cairo_rectangle_int_t all{0, 0, w, h};
        cairo_region_t* region = cairo_region_create_rectangle(&all);
        compose(cr, paints, region, background);
        cairo_region_destroy(region);
        releaseSurfaces(paints);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        evictStale();
        return s;
    }

    // --- vectors (printing) -------------------------------------------------------------------

    void vectorClip(const Clip& c, cairo_t* cr, const Affine& dev, bool applyOwn) {
        if (applyOwn && (!c.visible() || c.alpha() <= 0)) return;
        double alpha = applyOwn ? c.alpha() : 1;
        if (!c.colorTransform().isIdentity() || !c.filters().empty()) {
            // Recoloured and filtered parts print as a fine raster.
            int x0 = 0, y0 = 0;
            Affine k = Affine::scale(kPrintRasterScale, kPrintRasterScale);
            cairo_surface_t* s = renderGroupSurface(c, k * dev, kPrintRasterScale * dev.maxScale(), x0, y0);
            if (!s) return;
            cairo_save(cr);
            setMatrix(cr, Affine::scale(1 / kPrintRasterScale, 1 / kPrintRasterScale));
            cairo_set_source_surface(cr, s, x0, y0);
            paintAlpha(cr, alpha);
            cairo_restore(cr);
            cairo_surface_destroy(s);
            return;
        }
        const auto& mask = c.mask();
        if (mask && mask->radius <= 0) return;
        cairo_save(cr);
        if (mask) clipToMask(cr, dev, *mask);
        if (alpha < 1) cairo_push_group(cr);
        for (const ArtItem& item : c.symbol().artOn(c.currentFrame())) {
            if (item.alpha <= 0) continue;
            setMatrix(cr, dev * itemTransform(item));
            if (item.alpha < 1) cairo_push_group(cr);
            art.drawVector(item.kind, cr);
            if (item.alpha < 1) {
                cairo_pop_group_to_source(cr);
                cairo_paint_with_alpha(cr, item.alpha);
            }
        }
        if (c.image()) {
            setMatrix(cr, dev);
            cairo_set_source_surface(cr, c.image(), 0, 0);
            cairo_paint(cr);
        }
        for (const auto& child : c.children()) vectorClip(*child, cr, dev * child->localTransform(), true);
        if (alpha < 1) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
        }
        cairo_restore(cr);
    }
};

Renderer::Renderer(ArtStore& art) : impl_(std::make_unique<Impl>(art)) {}
Renderer::~Renderer() = default;

void Renderer::render(const Clip& root, cairo_t* cr, double deviceScale) {
    ++impl_->renders;
    impl_->art.beginFrame();
    cairo_save(cr);
    impl_->renderClip(root, cr, getMatrix(cr), 1.0, deviceScale);
    cairo_restore(cr);
    impl_->evictStale();
}

cairo_surface_t* Renderer::renderStage(const Clip& root, double deviceScale, uint32_t background) {
    if (!(deviceScale > 0)) deviceScale = 1;
    impl_->art.beginFrame();
    return impl_->renderStage(root, deviceScale, background);
}

cairo_surface_t* Renderer::capture(const Clip& clip, int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, width), std::max(1, height));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    ++impl_->renders;
    impl_->art.beginFrame();
    // The clip in its own coordinates: its own placement and alpha stay out of the picture.
    if (!clip.colorTransform().isIdentity() || !clip.filters().empty())
        impl_->drawGroup(clip, cr, Affine{}, 1.0, 1.0);
    else
        impl_->drawContent(clip, cr, Affine{}, 1.0, 1.0);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

void Renderer::drawVector(const Clip& clip, cairo_t* cr) {
    cairo_save(cr);
    Affine dev = getMatrix(cr) * Affine::scale(clip.scaleX(), clip.scaleY());
    impl_->vectorClip(clip, cr, dev, false);
    cairo_restore(cr);
}

cairo_surface_t* Renderer::updateStage(const Clip& root, double deviceScale, std::vector<PixelRect>& damage,
                                       uint32_t background) {
    if (!(deviceScale > 0)) deviceScale = 1;
    impl_->art.beginFrame();
    return impl_->updateStage(root, deviceScale, damage, background);
}

void Renderer::clearCaches() { impl_->clear(); }

int64_t Renderer::lastFramePixels() const { return impl_->paintedPixels; }

uint64_t Renderer::useMark() const { return impl_->renders; }

uint64_t Renderer::groupRenders() const { return impl_->groupRenders; }

uint64_t Renderer::groupPixels() const { return impl_->groupPixels; }

void Renderer::dropCachesUnusedSince(uint64_t mark) { impl_->evictUnusedSince(mark); }

}  // namespace engine
