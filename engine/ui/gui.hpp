// The overlay UI of one scene tree: finds the canvas layers, lays out and draws their controls
// into one draw list per frame, routes pointer input (mouse and every touch index) through the
// mouse filters, and keeps hover and keyboard/pad focus. It installs itself as the tree's gui
// stage (between input() and unhandled_input()) and as the tree's `gui` service.
//   engine::gui ui(tree, &fonts);
//   ui.set_viewport_size({1280, 720});
//   ui.set_content_scale(1.2f);                 // interface scale from the settings
//   const engine::draw_list& dl = ui.build_frame();   // then the 2D renderer draws dl
//   ui.pointer_press(0, 1, {100, 200});        // touch index 0 (the input stage does this)
#pragma once
#include <map>
#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec2.hpp>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/draw_list.hpp"

namespace engine {

class scene_tree;
class node;
class input_event;
class canvas_layer;
class font_library;
class font;
class glyph_atlas;

enum class focus_direction { up, down, left, right };

class gui {
public:
    explicit gui(scene_tree& tree, font_library* fonts = nullptr);
    ~gui();
    gui(const gui&) = delete;
    gui& operator=(const gui&) = delete;

    // ---- window
    void set_viewport_size(glm::ivec2 px);
    glm::ivec2 viewport_size() const { return viewport_; }
    // Interface scale: layouts see viewport / scale units, drawn scale times larger.
    void set_content_scale(float s);
    float content_scale() const { return scale_; }
    glm::vec2 layer_size() const { return glm::vec2(viewport_) / scale_; }
    signal<> size_changed;

    font_library* fonts() const { return fonts_; }
    font* default_font() const;
    glyph_atlas* atlas() const;

    // Every layer in the tree, lowest number first, equal numbers in tree order.
    std::vector<canvas_layer*> layers() const;

    // ---- frame
    void update_layout();
    // Lays out, then draws every visible layer; the list stays valid until the next call.
    const draw_list& build_frame();
    const draw_list& frame() const { return list_; }

    // ---- pointer input in window pixels; true when a control took the event
    bool pointer_press(int pointer, int button, glm::vec2 window_px);
    bool pointer_release(int pointer, int button, glm::vec2 window_px);
    bool pointer_motion(int pointer, glm::vec2 window_px, glm::vec2 relative = {0, 0});
    bool pointer_wheel(glm::vec2 window_px, glm::vec2 steps);
    // The topmost control under a point that the pointer would reach (mouse filter not ignore).
    control* control_at(glm::vec2 window_px);

    // ---- focus
    void set_focus(control* c);
    control* focus_owner() const { return focus_.get(); }
    control* hovered() const { return hover_.get(); }
    // Depth first in child order: the first control that can take focus.
    static control* first_focusable(const node* root);
    bool focus_first(const node* root);
    // Moves focus to the nearest focusable control in that direction on the same layer; false
    // with nothing (visible) focused, so the arrows then belong to the game.
    bool navigate(focus_direction d);
    bool accept();
    // Emits cancel_pressed; true when anyone listens.
    bool cancel();
    signal<> cancel_pressed;

    // The tree's gui stage: turns key, pad, mouse and touch events into the calls above.
    // Arrows / d-pad / left stick navigate, Enter / Space / pad A accept, Escape / pad B cancel. While the mouse
    // is captured (the last motion said so) mouse buttons pass by the controls.
    void handle_input(input_event& e);
    // Window screen units to drawable pixels (HiDPI): input positions are multiplied by it.
    void set_input_scale(float s) { input_scale_ = s; }
    float input_scale() const { return input_scale_; }
    // A position in window screen units (as input events carry them) in layer units.
    glm::vec2 window_to_layer(glm::vec2 p) const { return p * input_scale_ / scale_; }
    void set_mouse_captured(bool on) { mouse_captured_ = on; }

private:
    scene_tree& tree_;
    font_library* fonts_;
    glm::ivec2 viewport_{1280, 720};
    float scale_ = 1;
    float input_scale_ = 1;
    bool mouse_captured_ = false;
    int stick_held_[2] = {0, 0};  // left stick x, y: the direction last stepped, until it comes back
    draw_list list_;
    ref<control> focus_, hover_;
    std::map<int, ref<control>> captured_;  // pointer -> control that took its press

    void draw_control(canvas& cv, control* c, const color& parent_mod, const std::optional<rect2>& clip,
                      float clip_radius);
    control* hit(control* c, glm::vec2 win) const;
    control* topmost(glm::vec2 win) const;  // as of the last layout
    // Walks from the target up through pass filters; returns the control that stopped it.
    control* dispatch(control* target, ui_event& ev, glm::vec2 win);
    void set_hover(control* c);
};

}  // namespace engine
