// The whole overlay UI of the running game in one object: fonts, the gui of the tree and its
// GL renderer, kept to the window's drawable size and pixel density. The application's render
// hook calls render() after the 3D frame.
//   engine::overlay hud(app.tree(), app.device(), &app.win());
//   hud.init();
//   hud.set_user_scale(1.2f);                       // the settings' interface scale
//   app.on_render = [&] { /* 3D */ hud.render(clock_seconds); };
#pragma once
#include <memory>

#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/ui_renderer.hpp"

namespace engine {

class glyph_source;

class scene_tree;
class gl_device;
class window;

class overlay {
public:
    overlay(scene_tree& tree, gl_device& dev, window* win = nullptr);
    ~overlay();
    overlay(const overlay&) = delete;
    overlay& operator=(const overlay&) = delete;

    bool init();
    const std::string& error() const { return renderer_.error(); }

    // Interface scale chosen by the player, times the window's pixel density.
    void set_user_scale(float s);
    float user_scale() const { return user_scale_; }

    // Follows the window, lays out and draws every visible layer into the bound framebuffer.
    void render(float time = 0);

    gui& ui() { return gui_; }
    font_library& fonts() { return fonts_; }
    ui_renderer& renderer() { return renderer_; }

private:
    scene_tree& tree_;
    window* win_;
    font_library fonts_;
    gui gui_;
    ui_renderer renderer_;
    float user_scale_ = 1;
    std::shared_ptr<glyph_source> label_font_, title_font_;
    void follow_window();
};

}  // namespace engine
