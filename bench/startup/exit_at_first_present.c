/* Preloaded into a program whose start-up is measured: its first SDL_RenderPresent is presented,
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
