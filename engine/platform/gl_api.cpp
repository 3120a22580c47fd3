/*
 * Fills the engine's table of GL function pointers by asking SDL for each name in the shared list.
 */
#include "engine/platform/gl_api.hpp"

#include <SDL.h>

namespace engine {

gl_api gl;

bool gl_load(const char** missing) {
    bool ok = true;
// A miss doesn't stop the loading: later entries are still filled, and `missing` keeps the first
// absent name.
#define VESK_GL_REQ(n)                                                       \
    gl.n = reinterpret_cast<decltype(gl.n)>(SDL_GL_GetProcAddress("gl" #n)); \
    if (!gl.n && ok) {                                                       \
        ok = false;                                                          \
        if (missing) *missing = "gl" #n;                                     \
    }
#define VESK_GL_OPT(n) gl.n = reinterpret_cast<decltype(gl.n)>(SDL_GL_GetProcAddress("gl" #n));
    VESK_GL_FUNCTIONS(VESK_GL_REQ, VESK_GL_OPT, VESK_GL_OPT)
#undef VESK_GL_REQ
#undef VESK_GL_OPT
    gl.loaded = ok;
    return ok;
}

}  // namespace engine
