#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// The bars beside the stage: the salon's soft pink #F6C9D9.
constexpr Uint8 kBarRed = 0xF6, kBarGreen = 0xC9, kBarBlue = 0xD9;

// Without a GPU the desktop draws into the window's own surface: SDL's software renderer would
// copy and send the whole window on every present (at 1920 x 1440, most of an idle scene's CPU
// for a hint covering 1 % of it). The browser keeps the renderer, whose canvas upload it has.
#if defined(__EMSCRIPTEN__)
constexpr bool kSurfaceWhenSoftware = false;
#else
constexpr bool kSurfaceWhenSoftware = true;
#endif

}  // namespace

Window::Window(WindowOptions options) {
    if (options.software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // The window's class is the menu entry's name (its StartupWMClass), so docks and task bars
    // show the entry's icon for it. Elsewhere SDL ignores these.
    SDL_SetHint("SDL_VIDEO_X11_WMCLASS", kDesktopEntryName);
    SDL_SetHint("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryName);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
        initialisedSdl_ = true;
    }
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow("Quillaby Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    bool surface = options.software && kSurfaceWhenSoftware;
    if (window_ && !surface) renderer_ = SDL_CreateRenderer(window_, -1, options.software ? SDL_RENDERER_SOFTWARE : 0);
    if (!window_ || (!surface && !renderer_)) {
        std::string reason = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        if (initialisedSdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open the game window: " + reason);
    }
    SDL_SetWindowMinimumSize(window_, 200, 150);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    updateMapping();
}

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (shown_) cairo_surface_destroy(shown_);
    SDL_DestroyWindow(window_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
    if (initialisedSdl_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// What SDL reports is what it asked the window system for. Under X without a window manager a
// full-screen request is never carried out, yet SDL takes the window for the whole screen from
// then on (and after the way back, too): the X window's own size is what is on screen.
std::optional<std::pair<int, int>> Window::sizeOnScreen() const {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
    return std::pair{attributes.width, attributes.height};
#else
    return std::nullopt;  // elsewhere (the browser's canvas) SDL's own size is what shows
#endif
}

double Window::deviceMemoryGiB() {
    int mb = SDL_GetSystemRAM();
    return mb > 0 ? mb / 1024.0 : 0;
}

void Window::drawableSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) {
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
        return;
    }
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window_, &w, &h);
#else
    SDL_GetWindowSize(window_, &w, &h);
#endif
}

void Window::updateMapping() {
    int w = 0, h = 0;
    drawableSize(w, h);
    if (auto real = sizeOnScreen()) {
        // X has no high-DPI scaling: window units are pixels, and the renderer's surface is at
        // least as large as the window's part of the screen.
        w = std::min(w, real->first);
        h = std::min(h, real->second);
    }
    mapping_ = StageMapping::forWindow(w, h);
    wholeNext_ = true;
}

// Mouse positions come in window units, which are not pixels on a high-DPI screen.
std::optional<engine::Point> Window::stagePoint(StagePointer& pointer, const StageMapping& m, engine::EventKind kind,
                                                double pixelX, double pixelY) {
    switch (kind) {
        case engine::EventKind::Down: return pointer.press(m, pixelX, pixelY);
        case engine::EventKind::Up: return pointer.release(m, pixelX, pixelY);
        default: return pointer.move(m, pixelX, pixelY);
    }
}

std::vector<PointerInput> Window::mouse(engine::EventKind kind, int x, int y) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(pw, ph);
    double sx = ww > 0 ? static_cast<double>(pw) / ww : 1.0, sy = wh > 0 ? static_cast<double>(ph) / wh : 1.0;
    auto p = stagePoint(mousePointer_, mapping_, kind, x * sx, y * sy);
    if (!p) return {};
    return {PointerInput{kind, *p}};
}

// Finger positions come normalised to the window, 0..1.
std::vector<PointerInput> Window::finger(engine::EventKind kind, float x, float y) {
    int pw = 0, ph = 0;
    drawableSize(pw, ph);
    auto p = stagePoint(fingerPointer_, mapping_, kind, static_cast<double>(x) * pw, static_cast<double>(y) * ph);
    if (!p) return {};
    // A finger has no hover: it moves to where it touches before it presses or lifts.
    std::vector<PointerInput> out{PointerInput{engine::EventKind::Move, *p}};
    if (kind != engine::EventKind::Move) out.push_back(PointerInput{kind, *p});
    return out;
}

Window::Input Window::handle(const SDL_Event& e) {
    using engine::EventKind;
    Input in;
    switch (e.type) {
        case SDL_QUIT: in.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    updateMapping();
                    in.redraw = true;
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                toggleFullscreen();
                in.redraw = true;
            }
            break;
        // SDL also turns touches into mouse events; the finger events below already cover them.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) in.pointer = mouse(EventKind::Move, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                in.pointer =
                    mouse(e.type == SDL_MOUSEBUTTONDOWN ? EventKind::Down : EventKind::Up, e.button.x, e.button.y);
            }
            break;
        case SDL_FINGERDOWN:
            if (!fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                in.pointer = finger(EventKind::Down, e.tfinger.x, e.tfinger.y);
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_)
                in.pointer = finger(EventKind::Move, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP:
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                fingerDown_ = false;
                in.pointer = finger(EventKind::Up, e.tfinger.x, e.tfinger.y);
            }
            break;
        default: break;
    }
    return in;
}

void Window::present(cairo_surface_t* frame, const std::vector<engine::PixelRect>* changed) {
    if (!renderer_) return presentToSurface(frame, changed);
    if (frame && cairo_surface_status(frame) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_format(frame) == CAIRO_FORMAT_ARGB32) {
        int w = cairo_image_surface_get_width(frame), h = cairo_image_surface_get_height(frame);
        bool fresh = !texture_ || w != textureWidth_ || h != textureHeight_;
        if (fresh) {
            if (texture_) SDL_DestroyTexture(texture_);
            // cairo's ARGB32 is SDL's ARGB8888 on little-endian machines.
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            textureWidth_ = w;
            textureHeight_ = h;
            if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        }
        if (texture_) {
            cairo_surface_flush(frame);
            const unsigned char* pixels = cairo_image_surface_get_data(frame);
            int stride = cairo_image_surface_get_stride(frame);
            if (fresh || !changed) {
                SDL_UpdateTexture(texture_, nullptr, pixels, stride);
            } else {
                // A bobbing arrow uploads its own few pixels, not the whole frame.
                for (const engine::PixelRect& r : *changed) {
                    SDL_Rect area{std::max(0, r.x), std::max(0, r.y), 0, 0};
                    area.w = std::min(w, r.x + r.w) - area.x;
                    area.h = std::min(h, r.y + r.h) - area.y;
                    if (area.w <= 0 || area.h <= 0) continue;
                    SDL_UpdateTexture(texture_, &area, pixels + size_t(area.y) * stride + size_t(area.x) * 4, stride);
                }
            }
        }
    }
    showTexture();
}

void Window::presentToSurface(cairo_surface_t* frame, const std::vector<engine::PixelRect>* changed) {
    if (frame && cairo_surface_status(frame) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_format(frame) == CAIRO_FORMAT_ARGB32 && frame != shown_) {
        if (shown_) cairo_surface_destroy(shown_);
        shown_ = cairo_surface_reference(frame);
        changed = nullptr;  // another frame: all of it
    }
    SDL_Surface* target = SDL_GetWindowSurface(window_);  // made again by SDL after a resize
    if (!target || !shown_) return;
    cairo_surface_flush(shown_);
    int w = cairo_image_surface_get_width(shown_), h = cairo_image_surface_get_height(shown_);
    // cairo's ARGB32 is SDL's ARGB8888 on little-endian machines; the frame is opaque.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(shown_), w, h, 32,
                                           cairo_image_surface_get_stride(shown_), SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect stage{mapping_.offsetX, mapping_.offsetY, mapping_.frameWidth, mapping_.frameHeight};
    bool whole = !changed || wholeNext_ || w != stage.w || h != stage.h;
    wholeNext_ = false;
    if (whole) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, kBarRed, kBarGreen, kBarBlue));
        if (w == stage.w && h == stage.h)
            SDL_BlitSurface(source, nullptr, target, &stage);
        else
            SDL_BlitScaled(source, nullptr, target, &stage);  // until the game draws at the new size
        SDL_UpdateWindowSurface(window_);
    } else {
        // A bobbing arrow sends its own few pixels, not the whole window.
        std::vector<SDL_Rect> sent;
        for (const engine::PixelRect& r : *changed) {
            SDL_Rect area{std::max(0, r.x), std::max(0, r.y), 0, 0};
            area.w = std::min(w, r.x + r.w) - area.x;
            area.h = std::min(h, r.y + r.h) - area.y;
            if (area.w <= 0 || area.h <= 0) continue;
            SDL_Rect to{stage.x + area.x, stage.y + area.y, area.w, area.h};
            SDL_BlitSurface(source, &area, target, &to);
            sent.push_back(to);
        }
        if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), int(sent.size()));
    }
    SDL_FreeSurface(source);
}

void Window::showTexture() {
    if (!renderer_) return presentToSurface(nullptr, nullptr);
    SDL_SetRenderDrawColor(renderer_, kBarRed, kBarGreen, kBarBlue, 0xFF);
    SDL_RenderClear(renderer_);
    if (texture_) {
        SDL_Rect dest{mapping_.offsetX, mapping_.offsetY, mapping_.frameWidth, mapping_.frameHeight};
        SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    }
    SDL_RenderPresent(renderer_);
}

void Window::keepWhileAway() {
    SDL_PumpEvents();
    SDL_Event e;
    bool redraw = false;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) redraw |= handle(e).redraw;
    // Keys, mouse, touch and gestures: a tap meant for the game while a dialog covers it is
    // not kept for later. Quitting is kept.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
    if (redraw) showTexture();
}

// The game loop mirrors the cursor every tick; only changes reach the windowing system.
void Window::setCursorVisible(bool visible) {
    if (cursorVisible_ == static_cast<int>(visible)) return;
    cursorVisible_ = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::setHandCursor(bool hand) {
    if (handCursor_ == static_cast<int>(hand)) return;
    handCursor_ = hand;
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

void Window::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateMapping();
}

}  // namespace platform
