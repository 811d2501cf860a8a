// The game's window: an SDL window and renderer that show the stage letterboxed at any size,
// and turn mouse and touch input into pointer events in stage coordinates.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"
#include "platform/sdl/stage_mapping.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

// The desktop menu entry's name (packaging/com.quillaby.Salon.desktop), which the window's class
// must match.
inline constexpr const char* kDesktopEntryName = "com.quillaby.Salon";

struct WindowOptions {
    int width = 800;  // initial size in window units
    int height = 600;
    // No GPU: on the desktop the frame goes straight into the window's own surface, and only
    // the pixels that changed are sent to the screen; in the browser, SDL's software renderer
    // without framebuffer acceleration. Otherwise SDL's accelerated renderer.
    bool software = true;
    bool hidden = false;  // for tests
};

// One pointer event for the stage.
struct PointerInput {
    engine::EventKind kind = engine::EventKind::Move;  // Move, Down or Up
    engine::Point stagePoint;
};

class Window {
public:
    // Throws std::runtime_error with SDL's reason when the window cannot be made.
    explicit Window(WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    struct Input {
        std::vector<PointerInput> pointer;
        bool redraw = false;  // the window's size or contents were lost: present again
        bool quit = false;
    };
    // Handles one SDL event: window changes, F11 (full screen), quitting, mouse and touch.
    // Presses in the letterbox bars or outside the stage are dropped; a pointer pressed on the
    // stage is followed to its release wherever it goes, at the stage's edge (StagePointer).
    Input handle(const SDL_Event& event);

    // The size to render the stage at for a crisp picture, and the scale that gives it.
    double deviceScale() const { return mapping_.scale; }
    int frameWidth() const { return mapping_.frameWidth; }
    int frameHeight() const { return mapping_.frameHeight; }
    const StageMapping& mapping() const { return mapping_; }
    // The machine's memory in GiB as SDL reports it; 0 when it does not know.
    static double deviceMemoryGiB();

    // Shows an ARGB32 frame of the stage in the letterbox (scaled if it is not frameWidth ×
    // frameHeight), with soft pink bars around it. With `changed`, only those pixels of the
    // frame are uploaded; the rest is taken to be what the previous present showed.
    void present(cairo_surface_t* frame, const std::vector<engine::PixelRect>* changed = nullptr);

    // While a dialog of the desktop's own is up the game loop waits for it. Called from the
    // dialog's loop: follows the window's size, shows the last frame again when the window was
    // uncovered or resized, and drops the input that came meanwhile (closing is kept).
    void keepWhileAway();

    void setCursorVisible(bool visible);
    void setHandCursor(bool hand);
    void toggleFullscreen();

    SDL_Window* sdlWindow() const { return window_; }

private:
    void updateMapping();
    std::optional<std::pair<int, int>> sizeOnScreen() const;
    void showTexture();
    // The window-surface path: the frame's changed pixels copied into the window's surface and
    // only those sent to the screen (the bars and the whole frame when the surface is new).
    void presentToSurface(cairo_surface_t* frame, const std::vector<engine::PixelRect>* changed);
    void drawableSize(int& w, int& h) const;
    std::vector<PointerInput> mouse(engine::EventKind kind, int x, int y);
    std::vector<PointerInput> finger(engine::EventKind kind, float x, float y);
    // The stage point of a pointer event in window pixels, as the pointer's state lets it through.
    static std::optional<engine::Point> stagePoint(StagePointer& pointer, const StageMapping& m, engine::EventKind kind,
                                                   double pixelX, double pixelY);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    cairo_surface_t* shown_ = nullptr;  // the frame last presented to the window surface (a reference)
    bool wholeNext_ = true;             // the window's size changed: its surface is new
    int textureWidth_ = 0, textureHeight_ = 0;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool initialisedSdl_ = false;
    int cursorVisible_ = -1;  // -1: not set yet
    int handCursor_ = -1;
    StageMapping mapping_;
    // The game has one pointer: the first finger down drives it until it lifts.
    int64_t finger_ = -1;
    bool fingerDown_ = false;
    StagePointer mousePointer_, fingerPointer_;
};

}  // namespace platform
