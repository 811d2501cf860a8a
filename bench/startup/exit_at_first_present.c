/* Preloaded into a program whose start-up is measured: its first SDL_RenderPresent (or, drawing
   into the window's own surface, SDL_UpdateWindowSurface) is presented,
   then the program ends at once (no clean-up), so the program's run time is its time to the first
   presented frame. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    void (*real)(SDL_Renderer*) = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (real) real(renderer);
    _exit(0);
}

typedef struct SDL_Window SDL_Window;

int SDL_UpdateWindowSurface(SDL_Window* window) {
    int (*real)(SDL_Window*) = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    if (real) real(window);
    _exit(0);
}
