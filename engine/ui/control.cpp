/*
 * Turns anchors, offsets and container decisions into rectangles and window transforms, and
 * answers questions about visibility, focus and translation through the tree. layout() runs from
 * parent to child: it computes the rectangle, grows it to the minimum size, builds the transform,
 * lets sort_children() place children and then recurses. The placed_ flag carries a container's
 * choice from fit_child() to the child's own layout(). Setters such as set_position() write the
 * offsets back, so that the next pass arrives at the same rectangle.
 */
#include "engine/ui/control.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/translation_service.hpp"

namespace engine {

control::control(std::string name) : node(std::move(name)) {}

gui* control::ui() const { return tree() ? tree()->service<gui>() : nullptr; }

canvas_layer* control::layer() const {
    for (node* p = parent(); p; p = p->parent())
        if (auto* l = dynamic_cast<canvas_layer*>(p)) return l;
    return nullptr;
}

control* control::parent_control() const {
    for (node* p = parent(); p; p = p->parent()) {
        if (auto* c = dynamic_cast<control*>(p)) return c;
        // The search ends at a layer even if a control sits above it; otherwise a control in a
        // nested layer would take that outer control's size and modulate.
        if (dynamic_cast<canvas_layer*>(p)) return nullptr;
    }
    return nullptr;
}

void control::for_each_control_below(const node* n, const std::function<void(control*)>& fn) {
    for (auto& ch : n->children()) {
        node* c = ch.get();
        if (auto* ctl = dynamic_cast<control*>(c)) {
            // The walk does not enter a control found here: its children are reached by its own
            // call, so layout() visits them with the right parent rectangle.
            fn(ctl);
        } else if (!dynamic_cast<canvas_layer*>(c)) {
            for_each_control_below(c, fn);
        }
    }
}

void control::for_each_child_control(const std::function<void(control*)>& fn) const {
    for_each_control_below(this, fn);
}

glm::vec2 control::minimum_size() const { return glm::max(custom_min_, content_minimum_size()); }

rect2 control::global_rect() const {
    glm::vec2 s = rect_.size;
    // All four corners are needed because rotation can make any of them the extreme: a 10 by 10
    // rectangle turned by 45 degrees spans about 14.1 by 14.1.
    glm::vec2 q[4] = {global_xf_.apply({0, 0}), global_xf_.apply({s.x, 0}), global_xf_.apply(s),
                      global_xf_.apply({0, s.y})};
    glm::vec2 lo = q[0], hi = q[0];
    for (auto& p : q) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo, hi - lo};
}

color control::inherited_modulate() const {
    color m = modulate_;
    for (control* p = parent_control(); p; p = p->parent_control()) m *= p->modulate_;
    return m;
}

void control::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    visibility_changed.emit();
}

bool control::is_visible_in_tree() const {
    for (const node* p = this; p; p = p->parent()) {
        if (auto* c = dynamic_cast<const control*>(p)) {
            if (!c->visible_) return false;
        } else if (auto* l = dynamic_cast<const canvas_layer*>(p)) {
            // The nearest layer decides and nothing above it is asked, so a layer placed under a
            // hidden control still shows.
            return l->visible();
        }
    }
    return true;
}

bool control::can_take_focus() const { return focus_ != focus_mode::none && is_visible_in_tree() && can_process(); }

void control::grab_focus() {
    if (auto* g = ui()) g->set_focus(this);
}

void control::release_focus() {
    // Focus is cleared only if this control holds it, so a late call cannot take it from another
    // one.
    if (auto* g = ui())
        if (g->focus_owner() == this) g->set_focus(nullptr);
}

bool control::has_focus() const {
    auto* g = ui();
    return g && g->focus_owner() == this;
}

bool control::is_hovered() const {
    auto* g = ui();
    return g && g->hovered() == this;
}

std::string control::tr(std::string_view source) const {
    if (!auto_translate_ || !tree()) return std::string(source);
    auto* t = tree()->service<translation_service>();
    return t ? t->tr(source) : std::string(source);
}

uint64_t control::translation_generation() const {
    if (!auto_translate_ || !tree()) return 0;
    auto* t = tree()->service<translation_service>();
    return t ? t->generation() : 0;
}

namespace {
glm::vec2 parent_size_of(const control* c, glm::vec2 fallback) {
    // Asking for the parent's present size lets the setters work before this control's first
    // layout pass. The fallback, the size stored by the last pass, serves controls with neither a
    // parent control nor a layer.
    if (auto* p = c->parent_control()) return p->size();
    if (auto* g = c->ui())
        if (c->layer()) return g->layer_size();
    return fallback;
}
}  // namespace

void control::set_position(glm::vec2 p) {
    glm::vec2 ps = parent_size_of(this, parent_size_);
    glm::vec2 s = rect_.size;
    // An offset is what remains after the anchor's share. With anchor 1, a parent 800 wide and p.x
    // 700 it is -100, and layout() gets 800 - 100 = 700 again. The far side moves along, so the
    // size stays.
    offset_[0] = p.x - anchor_[0] * ps.x;
    offset_[2] = p.x + s.x - anchor_[2] * ps.x;
    offset_[1] = p.y - anchor_[1] * ps.y;
    offset_[3] = p.y + s.y - anchor_[3] * ps.y;
    rect_.pos = p;
}

void control::set_size(glm::vec2 s) {
    glm::vec2 ps = parent_size_of(this, parent_size_);
    offset_[2] = rect_.pos.x + s.x - anchor_[2] * ps.x;
    offset_[3] = rect_.pos.y + s.y - anchor_[3] * ps.y;
    // A size below the minimum lasts only until the next layout(), which grows it again.
    rect_.size = s;
}

void control::set_anchors_preset(anchor_preset p, float m) {
    glm::vec2 s = rect_.size;
    glm::vec2 mn = minimum_size();
    // A control that has no size yet uses its minimum, or the centred and right-hand presets would
    // be computed for zero width.
    if (s.x <= 0) s.x = mn.x;
    if (s.y <= 0) s.y = mn.y;
    float w = s.x, h = s.y;
    using ap = anchor_preset;
    switch (p) {
    case ap::top_left:
        anchor_ = {0, 0, 0, 0};
        offset_ = {m, m, m + w, m + h};
        break;
    case ap::top_right:
        anchor_ = {1, 0, 1, 0};
        // With margin 10, width 100 and a parent 800 wide this spans 690 to 790.
        offset_ = {-m - w, m, -m, m + h};
        break;
    case ap::bottom_left:
        anchor_ = {0, 1, 0, 1};
        offset_ = {m, -m - h, m + w, -m};
        break;
    case ap::bottom_right:
        anchor_ = {1, 1, 1, 1};
        offset_ = {-m - w, -m - h, -m, -m};
        break;
    case ap::center_left:
        anchor_ = {0, .5f, 0, .5f};
        offset_ = {m, -h / 2, m + w, h / 2};
        break;
    case ap::center_top:
        anchor_ = {.5f, 0, .5f, 0};
        offset_ = {-w / 2, m, w / 2, m + h};
        break;
    case ap::center_right:
        anchor_ = {1, .5f, 1, .5f};
        offset_ = {-m - w, -h / 2, -m, h / 2};
        break;
    case ap::center_bottom:
        anchor_ = {.5f, 1, .5f, 1};
        offset_ = {-w / 2, -m - h, w / 2, -m};
        break;
    case ap::center:
        anchor_ = {.5f, .5f, .5f, .5f};
        offset_ = {-w / 2, -h / 2, w / 2, h / 2};
        break;
    case ap::left_wide:
        anchor_ = {0, 0, 0, 1};
        offset_ = {m, m, m + w, -m};
        break;
    case ap::top_wide:
        anchor_ = {0, 0, 1, 0};
        offset_ = {m, m, -m, m + h};
        break;
    case ap::right_wide:
        anchor_ = {1, 0, 1, 1};
        offset_ = {-m - w, m, -m, -m};
        break;
    case ap::bottom_wide:
        anchor_ = {0, 1, 1, 1};
        offset_ = {m, -m - h, -m, -m};
        break;
    case ap::vcenter_wide:
        anchor_ = {0, .5f, 1, .5f};
        offset_ = {m, -h / 2, -m, h / 2};
        break;
    case ap::hcenter_wide:
        anchor_ = {.5f, 0, .5f, 1};
        offset_ = {-w / 2, m, w / 2, -m};
        break;
    case ap::full_rect:
        anchor_ = {0, 0, 1, 1};
        offset_ = {m, m, -m, -m};
        break;
    }
    // A control anchored to the right or bottom grows back into the screen when its text grows;
    // a centred one grows both ways.
    auto grow_for = [](float a0, float a1) {
        // Exact comparison works here because the presets above assign these very constants.
        if (a0 == 0.5f && a1 == 0.5f) return grow_direction::both;
        if (a0 == 1.f && a1 == 1.f) return grow_direction::begin;
        return grow_direction::end;
    };
    grow_h_ = grow_for(anchor_[0], anchor_[2]);
    grow_v_ = grow_for(anchor_[1], anchor_[3]);
}

void control::fit_child(control* c, const rect2& r) const {
    // Anchors and offsets are left alone, so they take effect again as soon as no container places
    // the child.
    c->rect_ = r;
    c->placed_ = true;
}

void control::layout(const rect2& parent_rect, const xform2& parent_xf, bool placed_by_container) {
    parent_size_ = parent_rect.size;
    glm::vec2 mn = minimum_size();
    if (!placed_by_container) {
        glm::vec2 ps = parent_rect.size;
        float l = anchor_[0] * ps.x + offset_[0], t = anchor_[1] * ps.y + offset_[1];
        float r = anchor_[2] * ps.x + offset_[2], b = anchor_[3] * ps.y + offset_[3];
        auto grow = [](float& lo, float& hi, float need, grow_direction g) {
            // For 690 to 790 and a need of 150, end gives 690 to 840, begin 640 to 790 and both
            // 665 to 815. A rectangle that is large enough is not shrunk.
            if (hi - lo >= need) return;
            if (g == grow_direction::end)
                hi = lo + need;
            else if (g == grow_direction::begin)
                lo = hi - need;
            else {
                float c = (lo + hi) * 0.5f;
                lo = c - need * 0.5f;
                hi = c + need * 0.5f;
            }
        };
        grow(l, r, mn.x, grow_h_);
        grow(t, b, mn.y, grow_v_);
        rect_ = {{l, t}, {r - l, b - t}};
    } else {
        rect_.size = glm::max(rect_.size, mn);
    }
    // The mark holds for one pass; a container has to place the child again each time, or its
    // anchors apply.
    placed_ = false;
    // Applied from right to left: the pivot moves to the origin, scale and rotation act there, and
    // the result moves to its place in the parent. The pivot point therefore stays fixed under
    // both.
    xform2 local = xform2::translation(rect_.pos + pivot_) * xform2::rotation(rotation_) * xform2::scaling(scale_) *
                   xform2::translation(-pivot_);
    global_xf_ = parent_xf * local;
    // The rectangle and transform are final by now, so listeners see the new values. last_size_
    // starts at -1, which makes the first pass emit too.
    if (rect_.size != last_size_) {
        last_size_ = rect_.size;
        resized.emit();
    }
    // Has to come before the recursion, which reads the rectangles and placed_ flags written here.
    sort_children();
    rect2 mine = local_rect();
    for_each_child_control([&](control* c) {
        if (c->visible_) c->layout(mine, global_xf_, c->placed_);
    });
}

tween& control::tween_modulate(const color& to, double seconds) {
    auto& tw = create_tween();
    tw.property<color>([this] { return modulate_; }, [this](color c) { modulate_ = c; }, to, seconds);
    return tw;
}

tween& control::tween_position(glm::vec2 to, double seconds) {
    auto& tw = create_tween();
    // Going through set_position() keeps the offsets in step; a change to rect_ alone would be
    // undone by the next layout().
    tw.property<glm::vec2>([this] { return position(); }, [this](glm::vec2 p) { set_position(p); }, to, seconds);
    return tw;
}

tween& control::tween_scale(glm::vec2 to, double seconds) {
    auto& tw = create_tween();
    tw.property<glm::vec2>([this] { return scale_; }, [this](glm::vec2 s) { scale_ = s; }, to, seconds);
    return tw;
}

tween& control::tween_rotation(float to, double seconds) {
    auto& tw = create_tween();
    tw.property<float>([this] { return rotation_; }, [this](float r) { rotation_ = r; }, to, seconds);
    return tw;
}

}  // namespace engine
