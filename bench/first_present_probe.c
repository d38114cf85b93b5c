/* Loaded with LD_PRELOAD into a program under measurement: its first SDL_RenderPresent is
 * passed on, then the moment it returned (CLOCK_MONOTONIC, nanoseconds, eight bytes) goes to
 * the descriptor named by PELLORIA_PROBE_FD and the program ends there. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    void (*present)(SDL_Renderer*) = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (present) present(renderer);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const int64_t ns = (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
    const char* fd = getenv("PELLORIA_PROBE_FD");
    if (fd) {
        ssize_t written = write(atoi(fd), &ns, sizeof ns);
        (void)written;
    }
    _exit(0);
}
