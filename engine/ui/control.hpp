// Base of every overlay UI element: a node with a rectangle laid out from anchors and offsets
// inside its parent control (or its canvas layer), a transform about a pivot, a colour modulate
// that children inherit, visibility, mouse filter, clipping, focus and the translation switch.
// Subclasses draw in draw() in their own coordinates and take pointer events in gui_input().
//   auto* c = layer->make_child<engine::color_rect>(engine::rgba8(0, 0, 0, 0.6f));
//   c->set_anchors_preset(engine::anchor_preset::full_rect);
//   auto* l = layer->make_child<engine::label>("Stufe 3");
//   l->set_anchors_preset(engine::anchor_preset::center_top);  l->set_position({-60, 12});
//   l->tween_modulate({1, 1, 1, 0}, 0.5);
#pragma once
#include <array>
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine {

class canvas;
class canvas_layer;
class gui;
class tween;

enum class mouse_filter { stop, pass, ignore };
enum class focus_mode { none, click, all };
enum class grow_direction { begin, end, both };
enum class h_align { left, center, right };
enum class v_align { top, center, bottom };
enum class anchor_preset {
    top_left,
    top_right,
    bottom_left,
    bottom_right,
    center_left,
    center_top,
    center_right,
    center_bottom,
    center,
    left_wide,
    top_wide,
    right_wide,
    bottom_wide,
    vcenter_wide,
    hcenter_wide,
    full_rect
};
enum class side { left = 0, top = 1, right = 2, bottom = 3 };

// Size flags for containers: fill the given cell, take a share of the spare room, or sit in it.
namespace size_flag {
constexpr int SHRINK_BEGIN = 0;
constexpr int FILL = 1;
constexpr int EXPAND = 2;
constexpr int SHRINK_CENTER = 4;
constexpr int SHRINK_END = 8;
constexpr int EXPAND_FILL = FILL | EXPAND;
}  // namespace size_flag

// A pointer event as a control sees it. pointer -1 is the mouse, 0.. the touch indices.
struct ui_event {
    enum class kind { press, release, motion, wheel };
    kind type = kind::press;
    int pointer = -1;
    int button = 1;            // mouse: 1 left, 2 middle, 3 right; touch: 1
    glm::vec2 position{0, 0};  // in the receiving control's own coordinates
    glm::vec2 window_position{0, 0};
    glm::vec2 relative{
        0,
        0};  // motion since the last event of this pointer, window pixels; wheel: its steps (y > 0 away from the player)
    bool accepted = false;  // set by accept(): the event stops here
    void accept() { accepted = true; }
};

class control : public node {
public:
    explicit control(std::string name = "");

    // ---- layout (all in interface units; the layer scales them to window pixels)
    void set_anchor(side s, float v) { anchor_[size_t(s)] = v; }
    float anchor(side s) const { return anchor_[size_t(s)]; }
    void set_anchors(float l, float t, float r, float b) { anchor_ = {l, t, r, b}; }
    void set_offset(side s, float v) { offset_[size_t(s)] = v; }
    float offset(side s) const { return offset_[size_t(s)]; }
    void set_offsets(float l, float t, float r, float b) { offset_ = {l, t, r, b}; }
    // Anchors of a preset; offsets are chosen so the control keeps its present size there
    // (full-rect and wide presets stretch instead), with `margin` from the anchored edges.
    void set_anchors_preset(anchor_preset p, float margin = 0);
    // Position and size move the offsets against the present parent size.
    void set_position(glm::vec2 p);
    void set_size(glm::vec2 s);
    void set_rect(const rect2& r) {
        set_position(r.pos);
        set_size(r.size);
    }
    glm::vec2 position() const { return rect_.pos; }  // in the parent's coordinates, before the transform
    glm::vec2 size() const { return rect_.size; }
    rect2 rect() const { return rect_; }
    rect2 local_rect() const { return {{0, 0}, rect_.size}; }
    void set_custom_minimum_size(glm::vec2 s) { custom_min_ = s; }
    glm::vec2 custom_minimum_size() const { return custom_min_; }
    // What the content needs (text, children of a container); max with the custom minimum.
    virtual glm::vec2 content_minimum_size() const { return {0, 0}; }
    glm::vec2 minimum_size() const;
    void set_grow(grow_direction h, grow_direction v) { grow_h_ = h, grow_v_ = v; }
    void set_size_flags(int h, int v) { flags_h_ = h, flags_v_ = v; }
    int size_flags_h() const { return flags_h_; }
    int size_flags_v() const { return flags_v_; }
    void set_stretch_ratio(float r) { stretch_ = r; }
    float stretch_ratio() const { return stretch_; }

    // ---- transform about the pivot (pixels from the top-left corner)
    void set_pivot(glm::vec2 p) { pivot_ = p; }
    glm::vec2 pivot() const { return pivot_; }
    void set_rotation(float radians) { rotation_ = radians; }
    float rotation() const { return rotation_; }
    void set_scale(glm::vec2 s) { scale_ = s; }
    glm::vec2 scale() const { return scale_; }
    // Control space to window pixels, as of the last layout pass.
    const xform2& global_transform() const { return global_xf_; }
    glm::vec2 to_local(glm::vec2 window_px) const { return global_xf_.inverse().apply(window_px); }
    // Bounding box in window pixels.
    rect2 global_rect() const;

    // ---- colour
    void set_modulate(const color& c) { modulate_ = c; }  // self and children
    const color& modulate() const { return modulate_; }
    void set_self_modulate(const color& c) { self_modulate_ = c; }  // self only
    const color& self_modulate() const { return self_modulate_; }
    color inherited_modulate() const;  // product of the modulates from the layer down to this one

    // ---- visibility
    void set_visible(bool v);
    bool visible() const { return visible_; }
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself, every control above, and its layer.
    bool is_visible_in_tree() const;

    // ---- input
    void set_mouse_filter(mouse_filter f) { filter_ = f; }
    mouse_filter get_mouse_filter() const { return filter_; }
    void set_clip_contents(bool on) { clip_ = on; }
    bool clip_contents() const { return clip_; }
    // A clipping control with a radius clips to its rect with rounded corners: a square with
    // half its side as the radius clips to a disc (a round map). Shapes of a custom ui shader
    // clip to the rect only; a plain clip inside a round one clips to the rects' overlap.
    void set_clip_radius(float r) { clip_radius_ = r; }
    float clip_radius() const { return clip_radius_; }
    // Where the pointer counts as on this control; round touch buttons narrow it to a circle.
    virtual bool has_point(glm::vec2 local) const { return local_rect().has_point(local); }

    // ---- focus
    void set_focus_mode(focus_mode m) { focus_ = m; }
    focus_mode get_focus_mode() const { return focus_; }
    virtual bool can_take_focus() const;
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    bool is_hovered() const;

    // ---- translation: the text shown for a source text written in German
    void set_auto_translate(bool on) { auto_translate_ = on; }
    bool auto_translate() const { return auto_translate_; }
    std::string tr(std::string_view source) const;
    uint64_t translation_generation() const;

    // ---- custom drawing: a callback drawn after draw(), in the control's coordinates
    std::function<void(canvas&)> on_draw;

    // ---- tweens on the core tween system, bound to this control's life
    tween& tween_modulate(const color& to, double seconds);
    tween& tween_position(glm::vec2 to, double seconds);
    tween& tween_scale(glm::vec2 to, double seconds);
    tween& tween_rotation(float to, double seconds);

    signal<> resized;
    signal<> visibility_changed;
    signal<> focus_entered;
    signal<> focus_exited;
    signal<> mouse_entered;
    signal<> mouse_exited;
    // Every pointer event that reaches this control, before gui_input(); accept() consumes it.
    signal<ui_event&> pointer_event;

    gui* ui() const;
    canvas_layer* layer() const;
    // Nearest control above (through plain nodes), nullptr at the layer's top.
    control* parent_control() const;

    // ---- hooks for subclasses and the gui
    virtual void draw(canvas&) {}
    virtual void gui_input(ui_event&) {}
    virtual void accept_pressed() {}  // keyboard or pad accept while focused
    virtual void focus_changed(bool) {}
    virtual void hover_changed(bool) {}
    // Containers place their children here; the default leaves them to their anchors.
    virtual void sort_children() {}
    // Sets the rect directly (containers use this).
    void fit_child(control* c, const rect2& r) const;
    // Visit the child controls, looking through plain nodes (not into other layers).
    void for_each_child_control(const std::function<void(control*)>& fn) const;
    static void for_each_control_below(const node* n, const std::function<void(control*)>& fn);

    // Layout pass: place from anchors unless a container placed this control already.
    void layout(const rect2& parent_rect, const xform2& parent_xf, bool placed_by_container);

private:
    friend class gui;
    std::array<float, 4> anchor_{0, 0, 0, 0};
    std::array<float, 4> offset_{0, 0, 0, 0};
    rect2 rect_;
    glm::vec2 parent_size_{0, 0};
    glm::vec2 custom_min_{0, 0};
    grow_direction grow_h_ = grow_direction::end, grow_v_ = grow_direction::end;
    int flags_h_ = size_flag::FILL, flags_v_ = size_flag::FILL;
    float stretch_ = 1;
    glm::vec2 pivot_{0, 0};
    float rotation_ = 0;
    glm::vec2 scale_{1, 1};
    xform2 global_xf_;
    color modulate_ = WHITE, self_modulate_ = WHITE;
    bool visible_ = true;
    mouse_filter filter_ = mouse_filter::stop;
    bool clip_ = false;
    float clip_radius_ = 0;
    focus_mode focus_ = focus_mode::none;
    bool auto_translate_ = true;
    bool placed_ = false;
    glm::vec2 last_size_{-1, -1};
};

}  // namespace engine
