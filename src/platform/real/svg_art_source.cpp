#include "platform/real/svg_art_source.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <malloc.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/game_art.h"
#include "platform/real/art_bounds_file.h"

namespace platform {

using engine::Rect;
using engine::SvgArt;
using engine::TextArt;

namespace {

void setSourceRgb(cairo_t* cr, uint32_t c) {
    cairo_set_source_rgb(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
}

struct SvgDoc {
    RsvgHandle* handle = nullptr;
    RsvgRectangle viewport{0, 0, engine::kStageWidth, engine::kStageHeight};
};

// The extent of what a recording draws within `area` at `scale`; empty when nothing is drawn.
Rect scanDrawn(cairo_surface_t* recording, const Rect& area, double scale) {
    int w = std::max(1, int(std::ceil(area.w * scale))), h = std::max(1, int(std::ceil(area.h * scale)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -area.x, -area.y);
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    cairo_surface_destroy(s);
    if (x1 < 0) return {};
    return Rect{area.x + x0 / scale, area.y + y0 / scale, (x1 - x0 + 1) / scale, (y1 - y0 + 1) / scale};
}

// Half-unit precision for small pieces; larger ones are measured to the unit.
double fineScale(const Rect& area) {
    return area.w * area.h < 4e4 ? 2.0 : std::min(1.0, std::sqrt(4e6 / (area.w * area.h)));
}

// Whether a scan found the drawing in the outermost pixels of the area it searched: the
// drawing may go on beyond it.
bool touchesEdge(const Rect& found, const Rect& area, double scale) {
    double px = 0.5 / scale;
    return found.x <= area.x + px || found.y <= area.y + px || found.x + found.w >= area.x + area.w - px ||
           found.y + found.h >= area.y + area.h - px;
}

// Bounds to half a unit: the recording's own ink extents narrow the search when they are
// tight, else a coarse pass over the document finds the drawing; a fine pass measures it.
// The coarse pass is only a guess: librsvg draws an element with opacity through an
// intermediate surface, and replayed at the coarse scale that surface lands units away from
// its place (a small heart was found 30 units off and half of it was cut from its raster). So
// where the fine pass finds the drawing at the edge of its search, the search widens.
Rect measure(cairo_surface_t* recording, const RsvgRectangle& vp) {
    Rect doc{vp.x, vp.y, vp.width, vp.height};
    double ix, iy, iw, ih;
    cairo_recording_surface_ink_extents(recording, &ix, &iy, &iw, &ih);
    Rect area = Rect{ix - 2, iy - 2, iw + 4, ih + 4};
    if (area.empty()) return {};
    if (area.w * area.h > 1e6) {
        double coarseScale = std::min(1.0, 256 / std::max(doc.w, doc.h));
        Rect coarse = scanDrawn(recording, doc, coarseScale);
        if (coarse.empty()) return {};
        double m = 2 / coarseScale;
        area = Rect{coarse.x - m, coarse.y - m, coarse.w + 2 * m, coarse.h + 2 * m};
    }
    for (;;) {
        double scale = fineScale(area);
        Rect found = scanDrawn(recording, area, scale);
        if (!found.empty() && !touchesEdge(found, area, scale)) return found;
        if (area.x <= doc.x && area.y <= doc.y && area.x + area.w >= doc.x + doc.w && area.y + area.h >= doc.y + doc.h)
            return found;
        double l = std::max(doc.x, area.x - area.w), t = std::max(doc.y, area.y - area.h);
        double r = std::min(doc.x + doc.w, area.x + 2 * area.w), b = std::min(doc.y + doc.h, area.y + 2 * area.h);
        area = Rect{l, t, r - l, b - t};
    }
}

constexpr const char* kFontFamily = "Comfortaa";

// What is wrong with the bundled font, read straight from its file (so that a damaged one is
// never registered, where it could stand in for the good one): it must be a font of the game's
// family with an inked glyph for every printable ASCII character. Pango would otherwise set the
// text in a fallback font, or leave blanks where letters are missing.
std::vector<std::string> fontProblems(const std::filesystem::path& file) {
    std::string where = "assets/fonts/" + file.filename().string();
    int faces = 0;
    FcPattern* font = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &faces);
    if (!font) return {where + ": missing or not a font"};
    FcChar8* family = nullptr;
    bool ours = FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch &&
                std::string(reinterpret_cast<const char*>(family)) == kFontFamily;
    if (!ours) {
        FcPatternDestroy(font);
        return {where + ": not the " + std::string(kFontFamily) + " font"};
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(font);
    FcPatternDestroy(font);
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, 24, 24);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    std::string missing;
    for (char c = 0x21; c < 0x7f; ++c) {
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        bool inked = false;
        if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, &c, 1, &glyphs, &count, nullptr, nullptr, nullptr) ==
                CAIRO_STATUS_SUCCESS &&
            count == 1 && glyphs[0].index != 0) {
            cairo_text_extents_t ink;
            cairo_scaled_font_glyph_extents(scaled, glyphs, 1, &ink);
            inked = ink.width > 0 && ink.height > 0;
        }
        cairo_glyph_free(glyphs);
        if (!inked) missing += c;
    }
    bool usable = cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS;
    cairo_scaled_font_destroy(scaled);
    cairo_font_face_destroy(face);
    if (!usable) return {where + ": damaged (cannot be read)"};
    if (!missing.empty()) return {where + ": damaged (letters missing: " + missing + ")"};
    return {};
}

// "file#id" → the element drawn once into a recording: replaying it is cheap at any scale.
struct SvgElement {
    cairo_surface_t* recording = nullptr;  // null: nothing to draw
    Rect extent;
    Rect bounds;
    bool measured = false;
};

// The element drawn into a recording surface whose extent is the document's viewBox; null when
// the document has no such element.
cairo_surface_t* recordElement(const SvgDoc& d, const std::string& elementId, Rect* extentOut) {
    std::string id = "#" + elementId;
    if (!d.handle || elementId.empty() || !rsvg_handle_has_sub(d.handle, id.c_str())) return nullptr;
    cairo_rectangle_t extent{d.viewport.x, d.viewport.y, d.viewport.width, d.viewport.height};
    *extentOut = Rect{extent.x, extent.y, extent.width, extent.height};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extent);
    cairo_t* cr = cairo_create(recording);
    GError* err = nullptr;
    rsvg_handle_render_layer(d.handle, cr, id.c_str(), &d.viewport, &err);
    if (err) g_error_free(err);
    cairo_destroy(cr);
    return recording;
}

// Every element of a document the game names, recorded; the parsed document itself is gone.
struct PreparedDoc {
    RsvgRectangle viewport{0, 0, engine::kStageWidth, engine::kStageHeight};
    std::map<std::string, SvgElement> elements;  // id → element
    bool complete = false;                       // false: given up half-way (the source is closing)
};

// Parses a document (unless it comes parsed), records the named elements and lets the parsed
// document go: a parsed document holds several times the memory of its recordings (hair.svg
// 11.5 MB against 6.7 MB). Touches nothing shared, so it may run on a thread of its own.
PreparedDoc prepareDoc(SvgDoc doc, const std::set<std::string>& ids, const std::atomic<bool>& cancel,
                       SvgDoc (*parse)(const std::filesystem::path&), const std::filesystem::path& file) {
    PreparedDoc p;
    if (!doc.handle && !cancel) doc = parse(file);
    p.viewport = doc.viewport;
    for (const std::string& id : ids) {
        if (cancel) break;
        SvgElement e;
        e.recording = recordElement(doc, id, &e.extent);
        p.elements.emplace(id, e);
    }
    p.complete = p.elements.size() == ids.size();
    if (doc.handle) g_object_unref(doc.handle);
    malloc_trim(0);  // the document's pages go back to the system, from whichever thread's heap
    return p;
}

void destroyElements(std::map<std::string, SvgElement>& elements) {
    for (auto& [key, e] : elements)
        if (e.recording) cairo_surface_destroy(e.recording);
    elements.clear();
}

// Prepares documents one after the other on a thread of the lowest priority, which runs only
// while the game has nothing to do (the title waiting for a tap): the large hair document is then
// ready before the salon first shows it. A document wanted before its turn is prepared by the
// caller; one being prepared is waited for.
class DocPreparer {
public:
    using Parse = SvgDoc (*)(const std::filesystem::path&);
    struct Job {
        std::string file;
        std::filesystem::path path;
        std::set<std::string> ids;
        SvgDoc parsed;  // handle null: to be parsed
    };

    explicit DocPreparer(Parse parse) : parse_(parse) {}
    ~DocPreparer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            cancel_ = true;
            for (auto& job : queue_)
                if (job.parsed.handle) g_object_unref(job.parsed.handle);
            queue_.clear();
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        for (auto& [file, p] : ready_) destroyElements(p.elements);
    }

    void enqueue(Job job) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(job));
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }

    // The document prepared, by the thread or here; nothing when it was never given.
    std::optional<PreparedDoc> take(const std::string& file) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (auto it = ready_.find(file); it != ready_.end()) {
                PreparedDoc p = std::move(it->second);
                ready_.erase(it);
                return p;
            }
            if (inProgress_ != file) break;
            done_.wait(lock);
        }
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->file != file) continue;
            Job job = std::move(*it);
            queue_.erase(it);
            lock.unlock();
            std::atomic<bool> never{false};
            return prepareDoc(job.parsed, job.ids, never, parse_, job.path);
        }
        return std::nullopt;
    }

private:
    void run() {
        sched_param lowest{};
        lowest.sched_priority = 0;
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest);  // best effort
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            inProgress_ = job.file;
            lock.unlock();
            PreparedDoc p = prepareDoc(job.parsed, job.ids, cancel_, parse_, job.path);
            lock.lock();
            if (p.complete)
                ready_.emplace(job.file, std::move(p));
            else
                destroyElements(p.elements);
            inProgress_.clear();
            done_.notify_all();
        }
    }

    Parse parse_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> queue_;
    std::string inProgress_;
    std::map<std::string, PreparedDoc> ready_;
    bool stop_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace

struct SvgArtSource::Impl {
    std::filesystem::path artDir;
    std::vector<std::string> fontCheck;  // the bundled font's problems, found at construction
    PangoFontMap* fontMap = nullptr;
    std::optional<ArtBounds> measuredAtBuild;             // the bounds file, when there is one
    std::map<std::string, bool> fresh;                    // file → whether the bounds file's entries are its own
    std::map<std::string, SvgDoc> docs;                   // file → parsed document (handle null: unreadable)
    std::map<std::string, RsvgRectangle> viewports;       // file → its viewBox, kept after the document goes
    std::map<std::string, std::set<std::string>> wanted;  // file → ids the game names (from check)
    std::set<std::string> preparedFiles;                  // every wanted element recorded, the document let go
    std::map<std::string, SvgElement> elements;           // "file#id"
    // Text outlines, laid out once and kept as recordings like the SVG elements.
    std::map<std::string, cairo_surface_t*> texts;
    // Declared last: its thread is stopped before anything above goes.
    std::unique_ptr<DocPreparer> preparer;

    ~Impl() {
        preparer.reset();
        destroyElements(elements);
        for (auto& [key, recording] : texts) cairo_surface_destroy(recording);
        for (auto& [file, doc] : docs)
            if (doc.handle) g_object_unref(doc.handle);
        if (fontMap) g_object_unref(fontMap);
    }

    SvgDoc& doc(const std::string& file) {
        auto it = docs.find(file);
        if (it != docs.end()) return it->second;
        SvgDoc& d = docs.emplace(file, parse(artDir / file)).first->second;
        viewports[file] = d.viewport;
        return d;
    }

    // Whether the bounds measured at build time are this file's: its size and hash are the same.
    bool isFresh(const std::string& file) {
        if (!measuredAtBuild) return false;
        auto it = fresh.find(file);
        if (it != fresh.end()) return it->second;
        auto stamp = measuredAtBuild->files.find(file);
        auto now = stampOf(artDir / file);
        bool same = stamp != measuredAtBuild->files.end() && now && *now == stamp->second;
        return fresh[file] = same;
    }

    const Rect* boundsFromBuild(const SvgArt& art) {
        if (!isFresh(art.file)) return nullptr;
        auto file = measuredAtBuild->elements.find(art.file);
        if (file == measuredAtBuild->elements.end()) return nullptr;
        auto it = file->second.find(art.id);
        return it == file->second.end() ? nullptr : &it->second;
    }

    // Parses one file. Touches nothing shared, so several files can be parsed at once.
    static SvgDoc parse(const std::filesystem::path& file) {
        SvgDoc d;
        GError* err = nullptr;
        std::string path = file.string();
        d.handle = rsvg_handle_new_from_file(path.c_str(), &err);
        if (err) g_error_free(err);
        if (d.handle) {
            rsvg_handle_set_dpi(d.handle, 96);
            gboolean hasW, hasH, hasVb;
            RsvgLength w, h;
            RsvgRectangle vb;
            rsvg_handle_get_intrinsic_dimensions(d.handle, &hasW, &w, &hasH, &h, &hasVb, &vb);
            double pw, ph;
            if (hasVb && vb.width > 0 && vb.height > 0)
                d.viewport = vb;
            else if (rsvg_handle_get_intrinsic_size_in_pixels(d.handle, &pw, &ph) && pw > 0 && ph > 0)
                d.viewport = RsvgRectangle{0, 0, pw, ph};
        }
        return d;
    }

    // Parses the files not parsed yet side by side: parsing is most of the start-up check, and
    // one large file would otherwise hold up all the others.
    void parseAll(const std::set<std::string>& files) {
        std::vector<std::pair<std::string, std::future<SvgDoc>>> pending;
        for (const auto& f : files)
            if (!docs.count(f)) pending.emplace_back(f, std::async(std::launch::async, parse, artDir / f));
        for (auto& [f, result] : pending) {
            SvgDoc d = result.get();
            viewports[f] = d.viewport;
            docs.emplace(f, d);
        }
    }

    // Hands every wanted file not prepared yet to the preparer, largest first: the largest cost
    // the most to prepare when the game first shows them.
    void prepareInBackground() {
        std::vector<std::pair<uintmax_t, std::string>> bySize;
        for (const auto& [file, ids] : wanted) {
            if (preparedFiles.count(file)) continue;
            std::error_code ec;
            uintmax_t size = std::filesystem::file_size(artDir / file, ec);
            bySize.emplace_back(ec ? 0 : size, file);
        }
        std::sort(bySize.rbegin(), bySize.rend());
        if (!preparer) preparer = std::make_unique<DocPreparer>(&Impl::parse);
        for (const auto& [size, file] : bySize) {
            DocPreparer::Job job{file, artDir / file, wanted[file], {}};
            if (auto it = docs.find(file); it != docs.end()) {
                job.parsed = it->second;  // the job owns the parsed document from here
                docs.erase(it);
            }
            preparer->enqueue(std::move(job));
        }
    }

    // The wanted elements of the file recorded, from the preparer or here.
    void prepareFile(const std::string& file) {
        std::optional<PreparedDoc> p = preparer ? preparer->take(file) : std::nullopt;
        if (!p) {
            std::atomic<bool> never{false};
            SvgDoc parsed;
            if (auto it = docs.find(file); it != docs.end()) {
                parsed = it->second;
                docs.erase(it);
            }
            p = prepareDoc(parsed, wanted[file], never, &Impl::parse, artDir / file);
        }
        viewports[file] = p->viewport;
        for (auto& [id, e] : p->elements) {
            auto [it, added] = elements.emplace(file + "#" + id, e);
            if (!added && e.recording) cairo_surface_destroy(e.recording);
        }
        preparedFiles.insert(file);
    }

    // A layout made for no particular target, with unhinted metrics: the same at every scale.
    // Words held to a number of lines are set smaller, a step at a time, until they keep to them,
    // and lowered by half of what they lost in height, so that they stay centred on their place.
    struct Laid {
        PangoLayout* layout;
        double top;  // where its first line's top goes
    };
    Laid layout(const TextArt& t) {
        if (t.maxLines <= 0) return {layoutAt(t, t.size, PANGO_WRAP_WORD_CHAR), t.y};
        constexpr double kStep = 0.95, kSmallest = 6;
        for (double size = t.size;; size *= kStep) {
            PangoLayout* l = layoutAt(t, size, PANGO_WRAP_WORD);
            PangoRectangle ink, logical;
            pango_layout_get_extents(l, &ink, &logical);
            int lines = pango_layout_get_line_count(l);
            int left = std::min(ink.x, logical.x), right = std::max(ink.x + ink.width, logical.x + logical.width);
            bool fits = lines <= t.maxLines && left >= 0 && right <= t.width * PANGO_SCALE;
            if (fits || size * kStep < kSmallest) {
                double lineHeight = double(logical.height) / PANGO_SCALE / std::max(1, lines);
                return {l, t.y + (t.size - size) / 2 * lines * lineHeight / size};
            }
            g_object_unref(l);
        }
    }

    PangoLayout* layoutAt(const TextArt& t, double size, PangoWrapMode wrap) {
        PangoContext* ctx = pango_font_map_create_context(fontMap);
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(ctx, fo);
        cairo_font_options_destroy(fo);
        PangoLayout* l = pango_layout_new(ctx);
        g_object_unref(ctx);
        PangoFontDescription* desc = pango_font_description_from_string(kFontFamily);
        pango_font_description_set_weight(desc, t.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(desc, std::max(1.0, size) * PANGO_SCALE);
        pango_layout_set_font_description(l, desc);
        pango_font_description_free(desc);
        pango_layout_set_width(l, int(std::max(1.0, t.width) * PANGO_SCALE));
        pango_layout_set_wrap(l, wrap);
        pango_layout_set_alignment(l, t.align == engine::TextAlign::Left    ? PANGO_ALIGN_LEFT
                                      : t.align == engine::TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                            : PANGO_ALIGN_CENTER);
        pango_layout_set_text(l, t.text.c_str(), -1);
        return l;
    }

    Rect textBounds(const TextArt& t) {
        auto [l, top] = layout(t);
        PangoRectangle ink, logical;
        pango_layout_get_extents(l, &ink, &logical);
        g_object_unref(l);
        auto toRect = [](const PangoRectangle& r) {
            return Rect{double(r.x) / PANGO_SCALE, double(r.y) / PANGO_SCALE, double(r.width) / PANGO_SCALE,
                        double(r.height) / PANGO_SCALE};
        };
        Rect r = toRect(ink).united(toRect(logical));
        if (r.empty()) return {};
        double pad = std::max(0.0, t.outlineWidth) + 1;
        return Rect{t.x + r.x - pad, top + r.y - pad, r.w + 2 * pad, r.h + 2 * pad};
    }

    void strokeOutline(cairo_t* cr, PangoLayout* l, double top, const TextArt& t) {
        if (t.outlineWidth <= 0) return;
        cairo_move_to(cr, t.x, top);
        pango_cairo_layout_path(cr, l);
        setSourceRgb(cr, t.outline);
        // The stroke is centred on the glyph edge; the fill then covers its inner half.
        cairo_set_line_width(cr, 2 * t.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }

    // The text as filled (and stroked) outlines: a drawing that replays without a font.
    void drawOutlines(cairo_t* cr, const TextArt& t) {
        auto [l, top] = layout(t);
        cairo_save(cr);
        strokeOutline(cr, l, top, t);
        cairo_move_to(cr, t.x, top);
        setSourceRgb(cr, t.color);
        pango_cairo_layout_path(cr, l);
        cairo_fill(cr);
        cairo_restore(cr);
        g_object_unref(l);
    }

    // librsvg draws groups with opacity through an intermediate surface the size of the whole
    // document at the target's resolution (64 MB for our 4000-unit documents), and its ink
    // rectangles miss filters and stretch to the document's corner for such groups. Drawn once
    // into a recording surface, the element costs a fraction of a millisecond; replays are
    // vector-exact at every scale. The elements of a document the game names are recorded
    // together, and the parsed document then let go; any other element is recorded from a
    // parsed document kept for it.
    SvgElement& element(const SvgArt& art) {
        std::string key = art.file + "#" + art.id;
        auto it = elements.find(key);
        if (it != elements.end()) return it->second;
        auto w = wanted.find(art.file);
        if (w != wanted.end() && w->second.count(art.id) && !preparedFiles.count(art.file)) {
            prepareFile(art.file);
            it = elements.find(key);
            if (it != elements.end()) return it->second;
        }
        SvgElement e;
        e.recording = recordElement(doc(art.file), art.id, &e.extent);
        return elements.emplace(std::move(key), e).first->second;
    }

    // Bounds measured when the game was built, else measured from pixels of a replay.
    Rect bounds(const SvgArt& art) {
        if (const Rect* r = boundsFromBuild(art)) return *r;
        SvgElement& e = element(art);
        if (!e.measured) {
            auto vp = viewports.find(art.file);
            e.bounds = e.recording && vp != viewports.end() ? measure(e.recording, vp->second) : Rect{};
            e.measured = true;
        }
        return e.bounds;
    }
};

SvgArtSource::SvgArtSource(std::filesystem::path artDir, std::filesystem::path fontFile,
                           const std::filesystem::path& boundsFile)
    : impl_(std::make_unique<Impl>()) {
    impl_->artDir = std::move(artDir);
    if (!boundsFile.empty()) impl_->measuredAtBuild = loadArtBounds(boundsFile);
    if (!fontFile.empty()) impl_->fontCheck = fontProblems(fontFile);
    static std::set<std::string> registered;
    std::error_code ec;
    if (!fontFile.empty() && std::filesystem::exists(fontFile, ec) && impl_->fontCheck.empty() &&
        registered.insert(fontFile.string()).second)
        FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(fontFile.c_str()));
    // A font map of our own, made after the font is registered, so it sees the bundled font.
    impl_->fontMap = pango_cairo_font_map_new();
}

SvgArtSource::~SvgArtSource() = default;

std::vector<std::string> SvgArtSource::checkFont() const { return impl_->fontCheck; }

std::vector<std::string> SvgArtSource::check(const std::vector<const engine::ArtItem*>& items) {
    std::vector<std::string> problems = impl_->fontCheck;
    std::set<std::string> seen;
    auto report = [&](std::string msg) {
        if (seen.insert(msg).second) problems.push_back(std::move(msg));
    };
    std::map<std::string, std::set<std::string>> named;
    for (const engine::ArtItem* item : items)
        if (const auto* s = item ? std::get_if<SvgArt>(&item->kind) : nullptr) named[s->file].insert(s->id);
    // A file measured at build time, with every id named, was checked then: it need not be parsed.
    std::set<std::string> toParse;
    for (const auto& [file, ids] : named) {
        const std::string& inFile = file;  // clang 14 cannot capture a structured binding
        bool known = std::all_of(ids.begin(), ids.end(), [&](const std::string& id) {
            return impl_->boundsFromBuild(SvgArt{inFile, id}) != nullptr;
        });
        if (!known) toParse.insert(file);
    }
    impl_->parseAll(toParse);
    for (const engine::ArtItem* item : items) {
        const auto* s = item ? std::get_if<SvgArt>(&item->kind) : nullptr;
        if (!s || !toParse.count(s->file)) continue;
        SvgDoc& d = impl_->doc(s->file);
        std::string where = "assets/art/" + s->file;
        if (!d.handle) {
            report(where + ": cannot be read");
            continue;
        }
        std::string id = "#" + s->id;
        if (s->id.empty() || !rsvg_handle_has_sub(d.handle, id.c_str())) report(where + ": no element #" + s->id);
    }
    if (!problems.empty()) return problems;
    for (auto& [file, ids] : named) impl_->wanted[file].insert(ids.begin(), ids.end());
    return problems;
}

void SvgArtSource::prepareInBackground() { impl_->prepareInBackground(); }

Rect SvgArtSource::bounds(const SvgArt& art) { return impl_->bounds(art); }

Rect SvgArtSource::bounds(const TextArt& art) { return impl_->textBounds(art); }

void SvgArtSource::draw(const SvgArt& art, cairo_t* cr) {
    cairo_surface_t* recording = impl_->element(art).recording;
    if (!recording) return;
    cairo_set_source_surface(cr, recording, 0, 0);
    cairo_paint(cr);
}

// Text is drawn as outlines recorded once at one scale, exactly as the recorded art bundle
// replays it: glyph outlines loaded at another size would differ by a fraction of a pixel.
void SvgArtSource::draw(const TextArt& art, cairo_t* cr) {
    std::string key = engine::artKey(art);
    auto it = impl_->texts.find(key);
    if (it == impl_->texts.end()) {
        cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
        cairo_t* rc = cairo_create(recording);
        impl_->drawOutlines(rc, art);
        cairo_destroy(rc);
        it = impl_->texts.emplace(std::move(key), recording).first;
    }
    cairo_set_source_surface(cr, it->second, 0, 0);
    cairo_paint(cr);
}

cairo_surface_t* SvgArtSource::newRecording(const SvgArt& art, Rect* extent) {
    Rect unused;
    return recordElement(impl_->doc(art.file), art.id, extent ? extent : &unused);
}

void SvgArtSource::drawOutlines(const TextArt& art, cairo_t* cr) { impl_->drawOutlines(cr, art); }

namespace {

// The bounds file made with the game: in the installed assets, or beside the program in a build
// folder (whose assets are the source tree's).
std::filesystem::path gameBoundsFile(const std::filesystem::path& assetsDir) {
    std::error_code ec;
    std::filesystem::path installed = assetsDir / kArtBoundsFileName;
    if (std::filesystem::exists(installed, ec)) return installed;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return program.parent_path() / kArtBoundsFileName;
}

}  // namespace

std::unique_ptr<engine::ArtSource> openGameArt(const std::string& assetsDir) {
    return std::make_unique<SvgArtSource>(assetsDir + "/art", assetsDir + "/fonts/Comfortaa-Bold.ttf",
                                          gameBoundsFile(assetsDir));
}

}  // namespace platform
