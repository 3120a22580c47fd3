/*
 * Owns one SDL window and its GL context, from creation through event handling to teardown.
 * Opening tries two context kinds in turn, then makes the context current, loads the GL table and
 * only then uses it. Polling turns SDL events into the close, focus and background state and emits
 * signals on changes, before passing each event on. The size, title and swap calls do nothing or
 * answer zero while no window exists.
 */
#include "engine/platform/window.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"
#include "engine/platform/gl_api.hpp"

namespace engine {

window::~window() { close(); }

bool window::open(const window_options& o) {
    // Reopening drops the old window and context first, so the handles below start out null.
    close();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = std::string("SDL video: ") + SDL_GetError();
            return false;
        }
    }
    // One extra hold on the GL library for the whole run: destroying a window would otherwise
    // unload the driver, and the next window would load and compile everything again.
    static bool gl_library_held = false;
    // A failed load leaves the flag false, and the next open tries again.
    if (!gl_library_held) gl_library_held = SDL_GL_LoadLibrary(nullptr) == 0;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;

    // ES 3.0 first (the browser's dialect), then desktop 3.3 core with the same shaders.
    struct attempt {
        int profile, major, minor;
        bool es;
    };
    const attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}};
    for (const attempt& a : attempts) {
        // GL attributes are global to SDL and outlive a window; without the reset, a debug flag
        // from an earlier open would carry over. They must be set before the window is created, as
        // SDL may pick its pixel format from them.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        if (o.debug_context) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
        sdl_ =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!sdl_) {
            error_ = std::string("SDL window: ") + SDL_GetError();
            // error_ keeps the latest failure; if the second attempt succeeds, it is cleared
            // further down.
            continue;
        }
        context_ = SDL_GL_CreateContext(sdl_);
        if (context_) {
            es_ = a.es;
            break;
        }
        error_ = std::string("GL context: ") + SDL_GetError();
        // The window goes too, because the next attempt needs one created under its own
        // attributes.
        SDL_DestroyWindow(sdl_);
        sdl_ = nullptr;
    }
    if (!context_) {
        close();
        return false;
    }
    SDL_GL_MakeCurrent(sdl_, static_cast<SDL_GLContext>(context_));
    const char* missing = nullptr;
    // The entry points are looked up for the current context, so this has to follow
    // SDL_GL_MakeCurrent.
    if (!gl_load(&missing)) {
        error_ = std::string("GL entry point missing: ") + (missing ? missing : "?");
        // close() leaves error_ alone, so the caller can still read the reason.
        close();
        return false;
    }
    // The swap interval applies to the current context and has to be set again for each new one.
    set_vsync(o.vsync);
    // State from an earlier window is reset without emitting signals, so a close request made
    // before doesn't end the new one at once.
    close_requested_ = false;
    focus_ = true;
    background_ = false;
    error_.clear();
    log_info(std::string("window: ") + reinterpret_cast<const char*>(gl.GetString(GL_VERSION)) + ", " +
             reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
    return true;
}

void window::close() {
    // The context goes before the window it was created for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (sdl_) SDL_DestroyWindow(sdl_);
    sdl_ = nullptr;
    // The pointers in the table stay as they were; only this flag says that they no longer belong
    // to an open context.
    gl.loaded = false;
    // The video subsystem stays up: quitting it unloads the GL driver, and a window opened
    // later (tests open many) would load it again for nothing.
}

void window::set_background(bool on) {
    // SDL reports one switch through several events, such as WILLENTER and then DIDENTER; only the
    // first gets past this line, so listeners hear each change once.
    if (background_ == on) return;
    background_ = on;
    if (on)
        went_to_background.emit();
    else
        came_to_foreground.emit();
}

void window::poll_events(const std::function<void(const SDL_Event&)>& fn) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: close_requested_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: set_background(true); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: set_background(false); break;
        case SDL_WINDOWEVENT:
            // Events of other windows don't change this one's state, but `fn` below still receives
            // them.
            if (sdl_ && e.window.windowID == SDL_GetWindowID(sdl_)) {
                switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: close_requested_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!focus_) {
                        focus_ = true;
                        focus_changed.emit(true);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (focus_) {
                        focus_ = false;
                        focus_changed.emit(false);
                    }
                    break;
                // A browser tab going hidden or a minimised window counts as the background.
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED: set_background(true); break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED: set_background(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: resized.emit(e.window.data1, e.window.data2); break;
                default: break;
                }
            }
            break;
        default: break;
        }
        // Called last, so `fn` already sees the updated focus, background and close state.
        if (fn) fn(e);
    }
}

void window::swap() {
    if (sdl_) SDL_GL_SwapWindow(sdl_);
}

void window::set_vsync(bool on) {
    // Adaptive vsync first where the driver has it; plain vsync otherwise.
    if (on) {
        // -1 asks for adaptive vsync; a non-zero answer means it is not supported, and 1 then
        // waits for every refresh.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
}

void window::set_title(const std::string& t) {
    if (sdl_) SDL_SetWindowTitle(sdl_, t.c_str());
}

void window::set_size(int w, int h) {
    if (sdl_) SDL_SetWindowSize(sdl_, w, h);
}

int window::width() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetWindowSize(sdl_, &w, &h);
    return w;
}
int window::height() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetWindowSize(sdl_, &w, &h);
    return h;
}
int window::drawable_width() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GL_GetDrawableSize(sdl_, &w, &h);
    return w;
}
int window::drawable_height() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GL_GetDrawableSize(sdl_, &w, &h);
    return h;
}
float window::interface_scale() const {
    // A drawable 2560 pixels wide in a window of 1280 units gives 2. With no window the width is
    // 0, and the answer is 1 instead of a division by zero.
    int w = width();
    return w > 0 ? float(drawable_width()) / float(w) : 1.f;
}

}  // namespace engine
