// The look-book: every finished look kept in the game, for the child to look at again. The
// latest 24 stay, each as the finish picture and a thumbnail, on the platform's shelf.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/look_shelf.h"

namespace shell {

class LookBook {
public:
    static constexpr size_t kKept = 24;
    static constexpr int kThumbnailWidth = 200, kThumbnailHeight = 150;
    static constexpr int kPictureQuality = 100, kThumbnailQuality = 88;

    // Reads the list of the shelf's looks; their pictures are read when shown.
    explicit LookBook(platform::LookShelf& shelf);

    size_t size() const { return looks_.size(); }

    // Keeps `picture` (the finish picture, an opaque image surface) as the newest look, and lets
    // the oldest go beyond the latest 24. When the shelf cannot keep it (a full disk), the book
    // stays as it was; the player is not told, since nothing they did went wrong.
    bool keep(cairo_surface_t* picture);

    // Reads every thumbnail not read yet and leaves out the looks whose thumbnail cannot be
    // decoded, before the book is shown.
    void readThumbnails();
    // The thumbnail of the look `index` places from the newest (0 the newest); the book keeps
    // it. Null when it has not been read or cannot be.
    cairo_surface_t* thumbnail(size_t index) const;
    // The full picture of that look, a new reference for the caller; null when it cannot be read.
    cairo_surface_t* picture(size_t index) const;
    // The shelf's name of that look (tests and the dump read it).
    std::string name(size_t index) const;
    // Takes that look out of the book and off the shelf.
    void remove(size_t index);

private:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct Look {
        std::string name;
        std::string thumbnailBytes;  // until read
        std::unique_ptr<cairo_surface_t, SurfaceRelease> thumbnail;
    };
    // The vector's index of the look `index` places from the newest.
    size_t slot(size_t index) const { return looks_.size() - 1 - index; }

    platform::LookShelf& shelf_;
    std::vector<Look> looks_;  // oldest first, as the shelf lists them
};

// The thumbnail of a picture: shrunk to fit kThumbnailWidth x kThumbnailHeight, filtered so
// that thin strands do not shimmer. A new surface; null when it cannot be made.
cairo_surface_t* makeThumbnail(cairo_surface_t* picture);

}  // namespace shell
