// The look-book: each finish kept as its picture and a thumbnail, the latest 24, newest first.
#include "shell/look_book.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/look_shelf.h"

namespace {

using shell::LookBook;

// An opaque 800 x 600 picture in one colour.
cairo_surface_t* picture(uint32_t rgb) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 800, 600);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

// The colour in the middle of an image, as 0xRRGGBB.
uint32_t middle(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const auto* row = cairo_image_surface_get_data(s) + cairo_image_surface_get_stride(s) * (h / 2);
    uint32_t px;
    std::memcpy(&px, row + 4 * (w / 2), 4);
    return px & 0xFFFFFF;
}

bool near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6) return false;
    return true;
}

void keep(LookBook& book, uint32_t rgb) {
    cairo_surface_t* s = picture(rgb);
    EXPECT_TRUE(book.keep(s));
    cairo_surface_destroy(s);
}

// A shelf on a full disk: it lists what it had and keeps nothing new.
class FullShelf final : public platform::LookShelf {
public:
    std::vector<Entry> list() override { return inner.list(); }
    std::optional<std::string> picture(const std::string& name) override { return inner.picture(name); }
    std::optional<std::string> put(const std::vector<uint8_t>&, const std::vector<uint8_t>&) override {
        ++puts;
        return std::nullopt;
    }
    void remove(const std::string& name) override {
        ++removes;
        inner.remove(name);
    }
    platform::MemoryLookShelf inner;
    int puts = 0, removes = 0;
};

TEST(LookBook, KeepsTheLatestTwentyFourNewestFirst) {
    platform::MemoryLookShelf shelf;
    LookBook book(shelf);
    for (uint32_t i = 1; i <= 25; ++i) keep(book, 0x101010 * (i % 8) + i);
    ASSERT_EQ(book.size(), 24u);
    EXPECT_EQ(book.name(0), "look-25");
    EXPECT_EQ(book.name(23), "look-2");  // the first went when the 25th came
    EXPECT_EQ(shelf.list().size(), 24u);
    EXPECT_EQ(shelf.list().front().name, "look-2");
    EXPECT_FALSE(shelf.picture("look-1"));
}

TEST(LookBook, EachLookIsItsPictureAndAThumbnailOfIt) {
    platform::MemoryLookShelf shelf;
    {
        LookBook book(shelf);
        keep(book, 0xFF7AA8);
        keep(book, 0x7BC8F6);
    }
    LookBook book(shelf);  // read back, as after a restart
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book.thumbnail(0), nullptr);  // not read until the book is shown
    book.readThumbnails();
    for (auto [index, colour] : {std::pair{size_t(0), 0x7BC8F6u}, std::pair{size_t(1), 0xFF7AA8u}}) {
        cairo_surface_t* small = book.thumbnail(index);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(small), LookBook::kThumbnailWidth);
        EXPECT_EQ(cairo_image_surface_get_height(small), LookBook::kThumbnailHeight);
        EXPECT_TRUE(near(middle(small), colour)) << std::hex << middle(small);
        cairo_surface_t* full = book.picture(index);
        ASSERT_NE(full, nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(full), 800);
        EXPECT_EQ(cairo_image_surface_get_height(full), 600);
        EXPECT_TRUE(near(middle(full), colour)) << std::hex << middle(full);
        cairo_surface_destroy(full);
    }
    EXPECT_EQ(book.picture(2), nullptr);
}

TEST(LookBook, AShelfThatCannotKeepLeavesTheBookAsItWas) {
    FullShelf shelf;
    {
        LookBook first(shelf.inner);
        for (uint32_t i = 0; i < 24; ++i) keep(first, i);
    }
    LookBook book(shelf);
    cairo_surface_t* s = picture(0x8BD17C);
    EXPECT_FALSE(book.keep(s));
    cairo_surface_destroy(s);
    EXPECT_EQ(shelf.puts, 1);
    EXPECT_EQ(shelf.removes, 0);  // the oldest stays when the newest could not come in
    EXPECT_EQ(book.size(), 24u);
    EXPECT_EQ(book.name(23), "look-1");
}

TEST(LookBook, ALookWhoseThumbnailCannotBeReadIsLeftOut) {
    platform::MemoryLookShelf shelf;
    {
        LookBook book(shelf);
        keep(book, 0xFFD166);
    }
    // Whole by its markers, but nothing a decoder can read.
    std::vector<uint8_t> broken = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 0xFF, 0xD9};
    shelf.put(broken, broken);
    LookBook book(shelf);
    EXPECT_EQ(book.size(), 2u);
    book.readThumbnails();
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book.name(0), "look-1");
}

TEST(LookBook, RemovingTakesTheLookOffTheShelf) {
    platform::MemoryLookShelf shelf;
    LookBook book(shelf);
    for (uint32_t c : {0x111111u, 0x222222u, 0x333333u}) keep(book, c);
    book.remove(1);  // the middle one
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book.name(0), "look-3");
    EXPECT_EQ(book.name(1), "look-1");
    EXPECT_FALSE(shelf.picture("look-2"));
    book.remove(5);  // no such look
    EXPECT_EQ(book.size(), 2u);
}

}  // namespace
