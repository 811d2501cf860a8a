/*
 * Keeps the list of looks in step with the shelf. The constructor lists what the shelf has,
 * readThumbnails decodes the listed thumbnails, and keep and remove change shelf and list
 * together. Callers count from the newest look while the list runs oldest first, so lookups go
 * through slot after a bounds check. Full pictures are not held: each request reads the shelf
 * again.
 */
#include "shell/look_book.h"

#include <algorithm>

#include "platform/services.h"
#include "shell/picture_jpeg.h"

namespace shell {

LookBook::LookBook(platform::LookShelf& shelf) : shelf_(shelf) {
    for (auto& entry : shelf_.list()) looks_.push_back({std::move(entry.name), std::move(entry.thumbnail), nullptr});
}

bool LookBook::keep(cairo_surface_t* picture) {
    std::vector<uint8_t> pictureJpeg = encodeJpeg(picture, kPictureQuality);
    cairo_surface_t* small = makeThumbnail(picture);
    std::vector<uint8_t> thumbnailJpeg = encodeJpeg(small, kThumbnailQuality);
    if (pictureJpeg.empty() || thumbnailJpeg.empty()) {
        if (small) cairo_surface_destroy(small);
        return false;
    }
    // Both JPEGs exist before the shelf is touched, so a failed encoding changes neither shelf nor
    // list.
    auto name = shelf_.put(pictureJpeg, thumbnailJpeg);
    if (!name) {
        cairo_surface_destroy(small);
        return false;
    }
    // The list owns the small surface from here on. This look has its thumbnail and no bytes, so
    // readThumbnails passes it by.
    looks_.push_back({std::move(*name), {}, std::unique_ptr<cairo_surface_t, SurfaceRelease>(small)});
    while (looks_.size() > kKept) {
        // The shelf goes first, because erasing the look destroys the name it needs.
        shelf_.remove(looks_.front().name);
        looks_.erase(looks_.begin());
    }
    return true;
}

void LookBook::readThumbnails() {
    for (Look& look : looks_) {
        if (look.thumbnail || look.thumbnailBytes.empty()) continue;
        look.thumbnail.reset(platform::decodeImage(look.thumbnailBytes, kThumbnailWidth * 2, kThumbnailHeight * 2));
        look.thumbnailBytes.clear();
        look.thumbnailBytes.shrink_to_fit();
    }
    // Only the list drops these looks; nothing is removed from the shelf.
    std::erase_if(looks_, [](const Look& look) { return !look.thumbnail; });
}

cairo_surface_t* LookBook::thumbnail(size_t index) const {
    return index < looks_.size() ? looks_[slot(index)].thumbnail.get() : nullptr;
}

cairo_surface_t* LookBook::picture(size_t index) const {
    if (index >= looks_.size()) return nullptr;
    auto bytes = shelf_.picture(looks_[slot(index)].name);
    return bytes ? platform::decodeImage(*bytes) : nullptr;
}

std::string LookBook::name(size_t index) const { return index < looks_.size() ? looks_[slot(index)].name : ""; }

void LookBook::remove(size_t index) {
    if (index >= looks_.size()) return;
    const size_t i = slot(index);
    shelf_.remove(looks_[i].name);
    looks_.erase(looks_.begin() + long(i));
}

cairo_surface_t* makeThumbnail(cairo_surface_t* picture) {
    if (!picture || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) return nullptr;
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    if (w <= 0 || h <= 0) return nullptr;
    const double k = std::min(double(LookBook::kThumbnailWidth) / w, double(LookBook::kThumbnailHeight) / h);
    // Rounded to the nearest pixel, at least 1: 1000 x 500 gives k = 0.2 and 200 x 100, while 1000
    // x 2 would round to height 0.
    const int tw = std::max(1, int(w * k + 0.5)), th = std::max(1, int(h * k + 0.5));
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_RGB24, tw, th);
    cairo_t* cr = cairo_create(small);
    // The scale must be set before the source, which is fixed to the coordinates in force when it
    // is set.
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (cairo_surface_status(small) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(small);
        return nullptr;
    }
    return small;
}

}  // namespace shell
