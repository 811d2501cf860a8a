/* Smoke test of the web build's C libraries, built by scripts/web-deps and run under node.
 *
 * Exercises what the game needs from each of them: cairo fills and strokes curves into a
 * recording surface (filling a curve trapped in WebAssembly until scripts/web-deps patched
 * cairo), the recording goes out as CairoScript and comes back through the script interpreter
 * into an image surface, cairo writes a PNG (libpng, zlib), libjpeg-turbo encodes a JPEG, and
 * SDL2 and SDL2_mixer start. Prints "deps check: ok" and exits 0 when all of it works; otherwise says
 * what failed and exits 1.
 */
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>
#include <cairo-script-interpreter.h>
#include <cairo-script.h>
#include <cairo.h>
#include <turbojpeg.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int failures = 0;

static void expect(int ok, const char* what) {
    if (!ok) {
        printf("deps check: FAILED: %s\n", what);
        failures++;
    }
}

/* A growing memory buffer, filled by cairo's stream writers. */
typedef struct {
    unsigned char* data;
    size_t size;
} Buffer;

static cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    Buffer* b = closure;
    unsigned char* grown = realloc(b->data, b->size + length + 1);
    if (!grown) return CAIRO_STATUS_WRITE_ERROR;
    memcpy(grown + b->size, data, length);
    b->data = grown;
    b->size += length;
    b->data[b->size] = 0;
    return CAIRO_STATUS_SUCCESS;
}

static uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return ((const uint32_t*)row)[x];
}

/* The interpreter asks for the surface to draw the script's page on: hand it our target. */
static cairo_surface_t* replay_target(void* closure, cairo_content_t content, double width, double height, long uid) {
    (void)content, (void)width, (void)height, (void)uid;
    return cairo_surface_reference(closure);
}

static void check_cairo_script(void) {
    cairo_rectangle_t extent = {0, 0, 16, 16};
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extent);
    cairo_t* cr = cairo_create(rec);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 2, 2, 8, 8);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_arc(cr, 12, 12, 2, 0, 6.2832);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 1, 14);
    cairo_curve_to(cr, 3, 14, 6, 14, 9, 14);
    cairo_stroke(cr);
    cairo_destroy(cr);

    Buffer script = {0};
    cairo_device_t* dev = cairo_script_create_for_stream(append, &script);
    expect(cairo_device_status(dev) == CAIRO_STATUS_SUCCESS, "cairo_script_create_for_stream");
    expect(cairo_script_from_recording_surface(dev, rec) == CAIRO_STATUS_SUCCESS,
           "cairo_script_from_recording_surface");
    cairo_device_finish(dev);
    cairo_device_destroy(dev);
    cairo_surface_destroy(rec);
    expect(script.size > 0 && strstr((char*)script.data, "%!CairoScript") != NULL,
           "the recording written as CairoScript");

    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    expect(pixel(target, 5, 5) == 0, "a new image surface is transparent");
    cairo_script_interpreter_t* csi = cairo_script_interpreter_create();
    cairo_script_interpreter_hooks_t hooks = {0};
    hooks.closure = target;
    hooks.surface_create = replay_target;
    cairo_script_interpreter_install_hooks(csi, &hooks);
    cairo_script_interpreter_feed_string(csi, (const char*)script.data, (int)script.size);
    cairo_script_interpreter_finish(csi);
    expect(cairo_script_interpreter_destroy(csi) == CAIRO_STATUS_SUCCESS,
           "cairo_script_interpreter replays the script");
    expect(pixel(target, 5, 5) == 0xffff0000u, "the replayed square is red");
    expect(pixel(target, 12, 12) == 0xff0000ffu, "the replayed circle is blue");
    expect(pixel(target, 5, 13) == 0xff00ff00u, "the replayed curve is stroked green");
    expect(pixel(target, 14, 3) == 0, "the replay leaves the background alone");

    Buffer png = {0};
    expect(cairo_surface_write_to_png_stream(target, append, &png) == CAIRO_STATUS_SUCCESS,
           "cairo_surface_write_to_png_stream");
    expect(png.size > 8 && memcmp(png.data, "\x89PNG\r\n\x1a\n", 8) == 0, "the PNG starts with the PNG signature");
    cairo_surface_destroy(target);
    free(png.data);
    free(script.data);
}

static void check_jpeg(void) {
    unsigned char rgb[8 * 8 * 3];
    for (int i = 0; i < 8 * 8; i++) {
        rgb[3 * i] = (unsigned char)(i * 4);
        rgb[3 * i + 1] = 128;
        rgb[3 * i + 2] = (unsigned char)(255 - i * 4);
    }
    tjhandle tj = tjInitCompress();
    expect(tj != NULL, "tjInitCompress");
    if (!tj) return;
    unsigned char* jpeg = NULL;
    unsigned long size = 0;
    int rc = tjCompress2(tj, rgb, 8, 0, 8, TJPF_RGB, &jpeg, &size, TJSAMP_444, 90, 0);
    expect(rc == 0, "tjCompress2");
    expect(rc == 0 && size > 2 && jpeg[0] == 0xFF && jpeg[1] == 0xD8, "the JPEG starts with FF D8");
    tjDestroy(tj);

    tjhandle dec = tjInitDecompress();
    int w = 0, h = 0, sub = -1, space = -1;
    expect(
        dec && tjDecompressHeader3(dec, jpeg, size, &w, &h, &sub, &space) == 0 && w == 8 && h == 8 && sub == TJSAMP_444,
        "the JPEG reads back as 8x8 4:4:4");
    if (dec) tjDestroy(dec);
    tjFree(jpeg);
}

static void check_sdl(void) {
    expect(SDL_Init(0) == 0, "SDL_Init(0)");
    SDL_version v;
    SDL_GetVersion(&v);
    expect(v.major == 2, "SDL_GetVersion reports SDL 2");
    SDL_Quit();
    const SDL_version* mix = Mix_Linked_Version();
    expect(mix && mix->major == 2, "Mix_Linked_Version reports SDL_mixer 2");
    if (mix)
        printf("SDL %d.%d.%d, SDL_mixer %d.%d.%d, cairo %s\n", v.major, v.minor, v.patch, mix->major, mix->minor,
               mix->patch, cairo_version_string());
}

int main(void) {
    check_cairo_script();
    check_jpeg();
    check_sdl();
    if (failures) return 1;
    printf("deps check: ok\n");
    return 0;
}
