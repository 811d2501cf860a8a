/*
 * Feeds hand-made SDL events to a hidden window and checks what handle() returns: pointer inputs
 * in stage coordinates, and the redraw and quit flags. Events go straight to handle() and not
 * through SDL's queue, so a test controls their order, which matters because the window remembers
 * its size and which pointer is pressed. Other tests present cairo frames and read pixels back
 * from the window's surface. Each test builds its own window, so none of that carries over.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/sdl/window.h"

namespace {

using engine::EventKind;
using platform::PointerInput;

class WindowTest : public ::testing::Test {
protected:
    // Runs once before the first window is made, since SDL reads the driver's name when video
    // starts. The 0 lets a driver already set in the environment win.
    static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "dummy", 0); }

    static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
        // SDL_Event is a union, so only the member that belongs to the type may be filled in; the
        // rest stays zero.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Finger positions are fractions of the window, where mouse positions are pixels: 0.5 across
    // an 800 pixel window is 400.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Keeps only the kinds, in order, so that a whole sequence can be compared at once.
    static std::vector<EventKind> kinds(const std::vector<PointerInput>& in) {
        std::vector<EventKind> out;
        for (const auto& p : in) out.push_back(p.kind);
        return out;
    }
};

TEST_F(WindowTest, MouseEventsArriveInStageCoordinates) {
    platform::Window window({.hidden = true});
    // X11 and Wayland name the window's class by these, which the menu entry's StartupWMClass
    // matches (the package test checks the entry).
    EXPECT_STREQ(SDL_GetHint("SDL_VIDEO_X11_WMCLASS"), platform::kDesktopEntryName);
    EXPECT_STREQ(SDL_GetHint("SDL_VIDEO_WAYLAND_WMCLASS"), platform::kDesktopEntryName);
    EXPECT_DOUBLE_EQ(window.deviceScale(), 1.0);
    EXPECT_EQ(window.frameWidth(), 800);
    EXPECT_EQ(window.frameHeight(), 600);

    auto move = window.handle(mouseMotion(412, 230)).pointer;
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].kind, EventKind::Move);
    EXPECT_DOUBLE_EQ(move[0].stagePoint.x, 412);
    EXPECT_DOUBLE_EQ(move[0].stagePoint.y, 230);
    EXPECT_EQ(kinds(window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)).pointer), std::vector{EventKind::Down});
    EXPECT_EQ(kinds(window.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)).pointer), std::vector{EventKind::Up});
    EXPECT_TRUE(window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)).pointer.empty());
    // Columns run from 0 to 799, so 800 is the first one off the stage.
    EXPECT_TRUE(window.handle(mouseMotion(800, 10)).pointer.empty()) << "outside the stage";
}

TEST_F(WindowTest, AFingerMovesBeforeItPressesAndLiftsAndSdlsCopiesAreIgnored) {
    platform::Window window({.hidden = true});
    // A finger does not hover before it lands, so its press brings a Move to the spot first; a
    // mouse press gives Down alone. Here 0.5 × 800 = 400 and 0.25 × 600 = 150.
    auto down = window.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)).pointer;
    EXPECT_EQ(kinds(down), (std::vector{EventKind::Move, EventKind::Down}));
    ASSERT_EQ(down.size(), 2u);
    EXPECT_NEAR(down[1].stagePoint.x, 400, 1e-3);
    EXPECT_NEAR(down[1].stagePoint.y, 150, 1e-3);

    // Finger 7 is still down, so finger 8 is ignored from its press to its release, even though
    // that release comes after finger 7 has lifted.
    EXPECT_TRUE(window.handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)).pointer.empty()) << "a second finger";
    EXPECT_TRUE(window.handle(finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)).pointer.empty());
    EXPECT_EQ(kinds(window.handle(finger(SDL_FINGERMOTION, 7, 0.6f, 0.3f)).pointer), std::vector{EventKind::Move});
    // SDL also reports touches as mouse events carrying this id; taking them as well would count
    // every tap twice.
    EXPECT_TRUE(window.handle(mouseMotion(100, 100, SDL_TOUCH_MOUSEID)).pointer.empty());
    EXPECT_TRUE(
        window.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)).pointer.empty());
    EXPECT_EQ(kinds(window.handle(finger(SDL_FINGERUP, 7, 0.6f, 0.3f)).pointer),
              (std::vector{EventKind::Move, EventKind::Up}));
    EXPECT_TRUE(window.handle(finger(SDL_FINGERUP, 8, 0.6f, 0.3f)).pointer.empty());
}

TEST_F(WindowTest, ResizingLetterboxesAndDropsPointsInTheBars) {
    platform::Window window({.hidden = true});
    SDL_SetWindowSize(window.sdlWindow(), 1000, 600);
    // The test never reads SDL's queue, so it must tell the window about the new size itself.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    EXPECT_TRUE(window.handle(resized).redraw);
    // The stage keeps scale 1 in a 1000 by 600 window, leaving (1000 - 800) / 2 = 100 pixels on
    // each side. Window x 50 is therefore in the bar, and 150 becomes stage x 50.
    EXPECT_EQ(window.mapping().offsetX, 100);
    EXPECT_TRUE(window.handle(mouseMotion(50, 300)).pointer.empty());
    auto in = window.handle(mouseMotion(150, 300)).pointer;
    ASSERT_EQ(in.size(), 1u);
    EXPECT_DOUBLE_EQ(in[0].stagePoint.x, 50);
}

// Without a GPU the frame goes into the window's own surface: whole, with the bars, at first;
// then only the rectangles said to have changed.
TEST_F(WindowTest, APresentWithChangedRectanglesCopiesOnlyThoseIntoTheWindowsSurface) {
    platform::Window window({.width = 1000, .height = 600, .hidden = true});
    ASSERT_EQ(window.frameWidth(), 800);
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
    auto fill = [&](uint32_t colour) {
        // Cairo needs a flush before its pixels are written directly and mark_dirty afterwards, or
        // it may work from stale contents.
        cairo_surface_flush(frame);
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(frame));
        // One run covers the image because a row takes exactly 800 × 4 bytes, with no padding.
        std::fill(px, px + 800 * 600, colour);
        cairo_surface_mark_dirty(frame);
    };
    auto onWindow = [&](int x, int y) {
        // Fetched anew on each call, since SDL may replace the surface. Rows are stepped by pitch,
        // which can exceed the width, and the step of 4 assumes 32-bit pixels. SDL_GetRGB hides
        // the channel order, and the result has no alpha.
        SDL_Surface* s = SDL_GetWindowSurface(window.sdlWindow());
        Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    };
    fill(0xFF0000FF);
    window.present(frame);
    EXPECT_EQ(onWindow(150, 300), 0x0000FFu);  // the stage, 100 pixels in from the left bar
    EXPECT_EQ(onWindow(20, 300), 0xF6C9D9u);   // the bar
    // The whole frame turns green but only one rectangle is announced, so any green outside it
    // would mean too much was copied.
    fill(0xFF00FF00);
    // Left, top, width and height: the last pixel inside is (10 + 30 - 1, 20 + 40 - 1) = (39, 59),
    // at x 139 in the window once the bar is added.
    std::vector<engine::PixelRect> changed{{10, 20, 30, 40}};
    window.present(frame, &changed);
    EXPECT_EQ(onWindow(100 + 10, 20), 0x00FF00u);
    EXPECT_EQ(onWindow(100 + 39, 59), 0x00FF00u);
    EXPECT_EQ(onWindow(100 + 40, 20), 0x0000FFu);  // outside it: what was shown before
    EXPECT_EQ(onWindow(100 + 400, 300), 0x0000FFu);
    window.present(frame);  // all of it
    EXPECT_EQ(onWindow(100 + 400, 300), 0x00FF00u);
    // The frame still belongs to the caller after present().
    cairo_surface_destroy(frame);
}

// A garment dragged onto the bars and let go there is still dropped: a finger or the mouse that
// pressed on the stage is followed to its release, at the stage's edge. A press in a bar is not.
TEST_F(WindowTest, AReleaseOverTheBarsOrOutsideTheWindowIsDeliveredAtTheStagesEdge) {
    platform::Window window({.hidden = true});
    SDL_SetWindowSize(window.sdlWindow(), 1000, 600);
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window.handle(resized);
    ASSERT_EQ(window.mapping().offsetX, 100);

    ASSERT_EQ(kinds(window.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)).pointer),
              (std::vector{EventKind::Move, EventKind::Down}));
    // 0.95 × 1000 = 950 in the window, or 850 on the stage, which is held to the right edge just
    // below 800.
    auto dragged = window.handle(finger(SDL_FINGERMOTION, 3, 0.95f, 0.5f)).pointer;  // over the right bar
    ASSERT_EQ(kinds(dragged), std::vector{EventKind::Move});
    EXPECT_NEAR(dragged[0].stagePoint.x, 800, 1e-6);
    auto lifted = window.handle(finger(SDL_FINGERUP, 3, 0.97f, 0.5f)).pointer;
    ASSERT_EQ(kinds(lifted), (std::vector{EventKind::Move, EventKind::Up}));
    EXPECT_NEAR(lifted[1].stagePoint.x, 800, 1e-6);
    EXPECT_NEAR(lifted[1].stagePoint.y, 300, 1e-3);

    ASSERT_EQ(kinds(window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 300)).pointer), std::vector{EventKind::Down});
    // Each axis is held separately: x -40 goes to 0 and y 700 to just below 600.
    auto outside = window.handle(mouseButton(SDL_MOUSEBUTTONUP, -40, 700)).pointer;  // let go below the window
    ASSERT_EQ(kinds(outside), std::vector{EventKind::Up});
    EXPECT_DOUBLE_EQ(outside[0].stagePoint.x, 0);
    EXPECT_NEAR(outside[0].stagePoint.y, 600, 1e-6);

    // Both earlier pointers have been released, so nothing is being followed; this press starts in
    // a bar and its move and release are dropped with it.
    EXPECT_TRUE(window.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 300)).pointer.empty()) << "a press in a bar";
    EXPECT_TRUE(window.handle(mouseMotion(40, 300)).pointer.empty());
    EXPECT_TRUE(window.handle(mouseButton(SDL_MOUSEBUTTONUP, 40, 300)).pointer.empty());
}

TEST_F(WindowTest, PresentsFramesOfAnySizeAndQuitsOnRequest) {
    platform::Window window({.hidden = true});
    // The smaller frames do not match the window's 800 by 600 frame, and present() must cope with
    // them.
    for (auto [w, h] : {std::pair{800, 600}, {400, 300}, {1, 1}}) {
        cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        window.present(frame);
        cairo_surface_destroy(frame);
    }
    // Passes by returning at all: a null frame must not crash.
    window.present(nullptr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The request is only reported in the result; the window itself lives on until the end of the
    // test.
    EXPECT_TRUE(window.handle(quit).quit);
}

}  // namespace
