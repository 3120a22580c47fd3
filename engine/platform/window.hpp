// The game window and its GL context (GL ES 3.0, else desktop 3.3 core running the same
// `#version 300 es` shaders). Works with SDL_VIDEODRIVER=offscreen for tests.
//   engine::window win;
//   if (!win.open({.width = 1280, .height = 720})) log(win.error());
//   while (!win.close_requested()) {
//       win.poll_events([&](const SDL_Event& e) { input.handle(e); });   // every raw event
//       ... draw with engine::gl / gl_device ...
//       win.swap();
//   }
// Signals: focus_changed(bool), went_to_background(), came_to_foreground(), resized(w, h).
#pragma once
#include <functional>
#include <string>

#include "engine/core/signal.hpp"

union SDL_Event;
struct SDL_Window;

namespace engine {

struct window_options {
    int width = 1280;
    int height = 720;
    std::string title = "VESK 3417";
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;
    bool debug_context = false;  // asks for KHR_debug output (dev builds)
};

class window {
public:
    window() = default;
    ~window();
    window(const window&) = delete;
    window& operator=(const window&) = delete;

    bool open(const window_options& o = {});
    void close();
    bool is_open() const { return sdl_ != nullptr; }
    const std::string& error() const { return error_; }

    // Hands every pending SDL event to `fn` (the input layer) after noting window events here.
    void poll_events(const std::function<void(const SDL_Event&)>& fn = {});
    void swap();
    void set_vsync(bool on);
    void set_title(const std::string& t);
    void set_size(int w, int h);

    bool close_requested() const { return close_requested_; }
    void request_close() { close_requested_ = true; }
    void clear_close_request() { close_requested_ = false; }
    bool has_focus() const { return focus_; }
    bool in_background() const { return background_; }

    // Window size in screen units, drawable size in pixels, and their ratio.
    int width() const;
    int height() const;
    int drawable_width() const;
    int drawable_height() const;
    float interface_scale() const;

    bool is_es() const { return es_; }  // true for an ES context, false for desktop core
    SDL_Window* sdl_window() const { return sdl_; }

    signal<bool> focus_changed;
    signal<> went_to_background;
    signal<> came_to_foreground;
    signal<int, int> resized;

private:
    void set_background(bool on);

    SDL_Window* sdl_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
    bool close_requested_ = false;
    bool focus_ = true;
    bool background_ = false;
    bool es_ = false;
};

}  // namespace engine
