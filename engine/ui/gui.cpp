/*
 * Runs the control trees under the canvas layers: layout, drawing, pointer routing and focus.
 * build_frame() lays out and then draws the layers from bottom to top, while hit testing walks the
 * same order backwards so the topmost control wins. Input arrives through the scene tree's hook in
 * handle_input(), which turns device events into pointer, navigation, accept and cancel calls and
 * marks those the interface used as handled. Captured, hovered and focused controls are held
 * through refs and looked up again at each use.
 */
#include "engine/ui/gui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_events.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/scroll_container.hpp"

namespace engine {

namespace {

// Tree order of two nodes: ancestors first, then child order.
bool tree_before(const node* a, const node* b) {
    // Both paths are reversed to run from the root down, so the first difference lies just below
    // the last common ancestor, where child order decides.
    std::vector<const node*> pa, pb;
    for (const node* n = a; n; n = n->parent()) pa.push_back(n);
    for (const node* n = b; n; n = n->parent()) pb.push_back(n);
    std::reverse(pa.begin(), pa.end());
    std::reverse(pb.begin(), pb.end());
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == pa.size()) return i != pb.size();  // a is an ancestor of b (or the same)
    if (i == pb.size()) return false;
    return pa[i]->index_in_parent() < pb[i]->index_in_parent();
}

// The list holds one level only; callers descend from each entry themselves. A vector also lets
// hit testing walk it in reverse.
std::vector<control*> child_controls(const node* n) {
    std::vector<control*> out;
    control::for_each_control_below(n, [&](control* c) { out.push_back(c); });
    return out;
}

}  // namespace

// The hook captures this, so the gui must stay at its address while it is registered.
gui::gui(scene_tree& tree, font_library* fonts) : tree_(tree), fonts_(fonts) {
    tree_.set_service<gui>(this);
    tree_.gui_input_hook = [this](input_event& e) { handle_input(e); };
}

gui::~gui() {
    // If another gui has registered since, its service entry and hook are left alone.
    if (tree_.service<gui>() == this) {
        tree_.set_service<gui>(nullptr);
        tree_.gui_input_hook = nullptr;
    }
}

font* gui::default_font() const { return fonts_ ? fonts_->body() : nullptr; }
glyph_atlas* gui::atlas() const { return fonts_ ? &fonts_->atlas() : nullptr; }

void gui::set_viewport_size(glm::ivec2 px) {
    // At least one pixel each way keeps a minimised window from giving a zero-sized layout.
    px = glm::max(px, glm::ivec2(1, 1));
    if (px == viewport_) return;
    viewport_ = px;
    size_changed.emit();
}

void gui::set_content_scale(float s) {
    s = std::clamp(s, 0.25f, 4.f);
    if (s == scale_) return;
    scale_ = s;
    size_changed.emit();
}

std::vector<canvas_layer*> gui::layers() const {
    std::vector<canvas_layer*> out;
    for (node* n : tree_.group_members(canvas_layer::GROUP))
        if (auto* l = dynamic_cast<canvas_layer*>(n)) out.push_back(l);
    // Sorted from bottom to top: by layer number, then by tree order among equal numbers.
    std::stable_sort(out.begin(), out.end(), [](canvas_layer* a, canvas_layer* b) {
        if (a->layer() != b->layer()) return a->layer() < b->layer();
        return tree_before(a, b);
    });
    return out;
}

// Controls are laid out in layer units, and the root transform scales them to window pixels.
// Drawing and pointer tests call this first, so they work on current rectangles.
void gui::update_layout() {
    rect2 r{{0, 0}, layer_size()};
    xform2 xf = xform2::scaling({scale_, scale_});
    for (canvas_layer* l : layers()) {
        if (!l->visible()) continue;
        for (control* c : child_controls(l))
            if (c->visible()) c->layout(r, xf, false);
    }
}

// Draws a control before its children, so children appear on top. Modulate and clip are passed
// down the recursion, not kept on the canvas, so siblings do not affect each other.
void gui::draw_control(canvas& cv, control* c, const color& parent_mod, const std::optional<rect2>& clip,
                       float clip_radius) {
    if (!c->visible()) return;
    color m = parent_mod * c->modulate();
    if (m.a <= 0.f) return;  // nothing below a fully transparent control shows
    cv.set_transform(c->global_transform());
    cv.set_clip(clip, clip_radius);
    std::optional<rect2> inner = clip;
    float inner_radius = clip_radius;
    if (c->clip_contents()) {
        rect2 g = c->global_rect();
        inner = clip ? clip->intersection(g) : g;
        // A radius of the control's own is scaled to window pixels. Otherwise the parent's radius
        // survives only if the clip rectangle is unchanged; a smaller rectangle has different
        // corners, so they become square.
        if (c->clip_radius() > 0)
            inner_radius = c->clip_radius() * c->global_transform().mean_scale();
        else if (inner != clip)
            inner_radius = 0;
        cv.set_clip(inner, inner_radius);  // a clipping control clips its own drawing too
    }
    // self_modulate tints this control alone; the children below receive m without it.
    cv.set_modulate(m * c->self_modulate());
    c->draw(cv);
    if (c->on_draw) {
        // draw() may have changed the canvas transform, so the callback starts from the control's
        // own again.
        cv.set_transform(c->global_transform());
        c->on_draw(cv);
    }
    for (control* ch : child_controls(c)) draw_control(cv, ch, m, inner, inner_radius);
}

// The returned list is a member that the next call clears and refills, so use it before building
// another frame.
const draw_list& gui::build_frame() {
    update_layout();
    list_.clear();
    canvas cv(list_, atlas());
    for (canvas_layer* l : layers()) {
        if (!l->visible()) continue;
        for (control* c : child_controls(l)) draw_control(cv, c, WHITE, std::nullopt, 0);
    }
    return list_;
}

// ---- pointer routing

control* gui::hit(control* c, glm::vec2 win) const {
    // A control that is hidden or cannot process takes its whole subtree out of hit testing.
    if (!c->visible() || !c->can_process()) return nullptr;
    glm::vec2 local = c->to_local(win);
    // Clipped content cannot be hit outside the clipping rectangle. Without clipping, children may
    // stick out of their parent, which is why they are tested before the parent's own has_point().
    if (c->clip_contents() && !c->local_rect().has_point(local)) return nullptr;
    auto kids = child_controls(c);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (control* h = hit(*it, win)) return h;
    // The ignore filter excludes only this control; its children were already tried above.
    if (c->get_mouse_filter() != mouse_filter::ignore && c->has_point(local)) return c;
    return nullptr;
}

control* gui::control_at(glm::vec2 win) {
    update_layout();
    return topmost(win);
}

// Expects a current layout; callers run update_layout() first.
control* gui::topmost(glm::vec2 win) const {
    auto ls = layers();
    for (auto it = ls.rbegin(); it != ls.rend(); ++it) {
        canvas_layer* l = *it;
        if (!l->visible() || !l->can_process()) continue;
        auto kids = child_controls(l);
        for (auto k = kids.rbegin(); k != kids.rend(); ++k)
            if (control* h = hit(*k, win)) return h;
    }
    return nullptr;
}

// Offers the event to the target and then to its ancestors until one accepts it or has the stop
// filter. Returns the control that ended the climb, or null if none did or if a handler destroyed
// the control, which leaves nothing to capture.
control* gui::dispatch(control* target, ui_event& ev, glm::vec2 win) {
    for (control* c = target; c; c = c->parent_control()) {
        if (c->get_mouse_filter() == mouse_filter::ignore) continue;
        ref<control> alive(c);
        // Each control on the way up gets the position in its own coordinates.
        ev.position = c->to_local(win);
        c->pointer_event.emit(ev);
        if (!alive.get()) return nullptr;
        // Listeners of the signal come first and can keep the event from the control's own handler
        // by accepting it.
        if (!ev.accepted) c->gui_input(ev);
        if (!alive.get()) return nullptr;
        if (ev.accepted || c->get_mouse_filter() == mouse_filter::stop) return c;
    }
    return nullptr;
}

bool gui::pointer_press(int pointer, int button, glm::vec2 win) {
    update_layout();
    // The mouse is pointer -1 and touches use their index, so only the mouse hovers. The target is
    // looked up after this, because the hover signals may change what lies under the pointer.
    if (pointer < 0) set_hover(topmost(win));
    control* target = topmost(win);
    if (!target) return false;
    ui_event ev;
    ev.type = ui_event::kind::press;
    ev.pointer = pointer;
    ev.button = button;
    ev.window_position = win;
    control* taker = dispatch(target, ev, win);
    if (!taker) return false;
    // From here on, motion and release of this pointer go to the taker even outside its rectangle,
    // so drags keep working.
    captured_[pointer] = ref<control>(taker);
    if (taker->get_focus_mode() != focus_mode::none && taker->can_take_focus()) set_focus(taker);
    return true;
}

bool gui::pointer_release(int pointer, int button, glm::vec2 win) {
    ui_event ev;
    ev.type = ui_event::kind::release;
    ev.pointer = pointer;
    ev.button = button;
    ev.window_position = win;
    auto it = captured_.find(pointer);
    // A captured release goes to the control that took the press, wherever the pointer is now. The
    // capture is removed before any handler runs.
    if (it != captured_.end()) {
        control* c = it->second.get();
        captured_.erase(it);
        if (c) {
            ev.position = c->to_local(win);
            c->pointer_event.emit(ev);
            ref<control> alive(c);
            if (!ev.accepted && alive.get()) c->gui_input(ev);
            return true;
        }
    }
    // With no capture, or one whose control is gone, the release goes to whatever lies under the
    // pointer.
    update_layout();
    control* target = topmost(win);
    return target && dispatch(target, ev, win);
}

bool gui::pointer_motion(int pointer, glm::vec2 win, glm::vec2 relative) {
    ui_event ev;
    ev.type = ui_event::kind::motion;
    ev.pointer = pointer;
    ev.window_position = win;
    ev.relative = relative;
    auto it = captured_.find(pointer);
    if (it != captured_.end()) {
        if (control* c = it->second.get()) {
            ev.position = c->to_local(win);
            c->pointer_event.emit(ev);
            ref<control> alive(c);
            if (!ev.accepted && alive.get()) c->gui_input(ev);
            // Hover follows the real position during a drag, so a captured button can be left and
            // entered again while held.
            if (pointer < 0) set_hover(topmost(win));
            return true;
        }
        // The control that took the press no longer exists, so the stale capture is dropped and
        // the motion is routed normally.
        captured_.erase(it);
    }
    if (pointer >= 0) return false;  // a finger that pressed nothing drags nothing
    update_layout();
    control* target = topmost(win);
    set_hover(target);
    return target && dispatch(target, ev, win);
}

bool gui::pointer_wheel(glm::vec2 win, glm::vec2 steps) {
    update_layout();
    control* target = topmost(win);
    if (!target) return false;
    ui_event ev;
    ev.type = ui_event::kind::wheel;
    ev.window_position = win;
    ev.relative = steps;
    // Only a control that wants the wheel takes it; a stopping button does not swallow it.
    for (control* c = target; c; c = c->parent_control()) {
        if (c->get_mouse_filter() == mouse_filter::ignore) continue;
        ev.position = c->to_local(win);
        ref<control> alive(c);
        c->pointer_event.emit(ev);
        if (!ev.accepted && alive.get()) c->gui_input(ev);
        // Checked before the liveness test, so a handler that accepts the wheel and destroys its
        // control still counts as having used it.
        if (ev.accepted) return true;
        if (!alive.get()) return false;
    }
    return false;
}

void gui::set_hover(control* c) {
    control* old = hover_.get();
    // Staying on the same control sends no signals, so mouse_entered fires once per entry.
    if (old == c) return;
    // Stored before the callbacks, so code they run already sees the new state.
    hover_ = ref<control>(c);
    if (old) {
        old->hover_changed(false);
        old->mouse_exited.emit();
    }
    if (c) {
        c->hover_changed(true);
        c->mouse_entered.emit();
    }
}

// ---- focus

void gui::set_focus(control* c) {
    // A control that cannot take focus leaves the current owner in place, while null clears the
    // focus.
    if (c && !c->can_take_focus()) return;
    control* old = focus_.get();
    if (old == c) return;
    focus_ = ref<control>(c);
    if (old) {
        old->focus_changed(false);
        old->focus_exited.emit();
    }
    if (c) {
        // Keep it in sight inside any scrolling list above it.
        for (control* p = c->parent_control(); p; p = p->parent_control())
            if (auto* sc = dynamic_cast<scroll_container*>(p)) sc->ensure_visible(c);
        c->focus_changed(true);
        c->focus_entered.emit();
    }
}

// Searches depth first, parent before children. A hidden control ends the search of its branch;
// nodes that are not controls are passed through. Only focus_mode::all qualifies here, whereas a
// pointer press focuses any mode but none.
control* gui::first_focusable(const node* root) {
    if (!root) return nullptr;
    if (auto* c = dynamic_cast<const control*>(root)) {
        if (!c->visible()) return nullptr;
        if (c->get_focus_mode() == focus_mode::all && c->can_take_focus()) return const_cast<control*>(c);
    }
    for (auto& ch : root->children())
        if (control* f = first_focusable(ch.get())) return f;
    return nullptr;
}

bool gui::focus_first(const node* root) {
    control* c = first_focusable(root);
    if (!c) return false;
    set_focus(c);
    return true;
}

// Picks the best-scoring focusable control ahead of the current one, within the same canvas layer.
// Returns false and keeps the focus when nothing lies that way.
bool gui::navigate(focus_direction d) {
    update_layout();
    control* cur = focus_.get();
    // Without a focus owner the arrows belong to the game; pages focus their first button.
    if (!cur || !cur->can_take_focus()) return false;
    glm::vec2 dir = d == focus_direction::up     ? glm::vec2(0, -1)
                    : d == focus_direction::down ? glm::vec2(0, 1)
                    : d == focus_direction::left ? glm::vec2(-1, 0)
                                                 : glm::vec2(1, 0);
    rect2 cr = cur->global_rect();
    glm::vec2 from = cr.center();
    control* best = nullptr;
    float best_score = 1e30f;
    std::vector<control*> all;
    std::function<void(const node*)> collect = [&](const node* n) {
        control::for_each_control_below(n, [&](control* c) {
            // Returning before the recursion leaves out everything below a hidden control.
            if (!c->visible()) return;
            if (c != cur && c->get_focus_mode() == focus_mode::all && c->can_take_focus()) all.push_back(c);
            collect(c);
        });
    };
    if (canvas_layer* l = cur->layer()) collect(l);
    for (control* c : all) {
        rect2 r = c->global_rect();
        glm::vec2 delta = r.center() - from;
        float along = delta.x * dir.x + delta.y * dir.y;
        // Along is the distance in the pressed direction; candidates behind or level with the
        // current centre are dropped.
        if (along <= 0.5f) continue;
        float across = std::abs(delta.x * dir.y - delta.y * dir.x);
        // Overlapping in the cross direction counts as straight ahead.
        float half_c = (dir.x != 0) ? (cr.size.y + r.size.y) * 0.5f : (cr.size.x + r.size.x) * 0.5f;
        float off = std::max(0.f, across - half_c);
        // The lowest score wins. Pressing right among controls 40 high, a centre 100 ahead and 30
        // down overlaps (30 < 40) and scores 100 + 0 + 3 = 103. One 60 ahead and 80 down is 40
        // past overlap and scores 60 + 160 + 8 = 228, so the farther but straighter control is
        // chosen.
        float score = along + off * 4 + across * 0.1f;
        // The strict comparison lets the control found first in the tree win a tie.
        if (score < best_score) best_score = score, best = c;
    }
    if (!best) return false;
    set_focus(best);
    return true;
}

bool gui::accept() {
    control* c = focus_.get();
    if (!c || !c->can_take_focus()) return false;
    c->accept_pressed();
    return true;
}

bool gui::cancel() {
    // With no listener the press is reported as unused, so it stays available to the game.
    if (cancel_pressed.count() == 0) return false;
    cancel_pressed.emit();
    return true;
}

void gui::handle_input(input_event& base) {
    auto* e = dynamic_cast<mapped_event*>(&base);
    if (!e) return;
    auto nav = [&](focus_direction d) {
        // Read before navigate(), which may move the focus.
        control* f = focus_.get();
        if (navigate(d) || (f && f->can_take_focus())) e->handled = true;  // a focused page keeps its arrows
    };
    switch (e->kind()) {
    case input_kind::mouse_button: {
        auto& m = static_cast<mouse_button_event&>(*e);
        if (mouse_captured_) return;  // during play the mouse steers the camera, not the HUD
        // Event positions are multiplied by input_scale_ to reach the window coordinates the
        // layout uses; relative motion needs the same factor.
        glm::vec2 p = m.position * input_scale_;
        bool took = m.pressed ? pointer_press(-1, int(m.button), p) : pointer_release(-1, int(m.button), p);
        if (took) e->handled = true;
        break;
    }
    case input_kind::mouse_motion: {
        auto& m = static_cast<mouse_motion_event&>(*e);
        // Only motion events carry the capture state, so button and wheel events rely on the value
        // remembered here.
        mouse_captured_ = m.captured;
        if (m.captured) return;
        if (pointer_motion(-1, m.position * input_scale_, m.relative * input_scale_)) e->handled = true;
        break;
    }
    case input_kind::mouse_wheel: {
        auto& w = static_cast<mouse_wheel_event&>(*e);
        if (mouse_captured_) return;
        if (pointer_wheel(w.position * input_scale_, w.delta)) e->handled = true;
        break;
    }
    case input_kind::touch: {
        auto& t = static_cast<touch_event&>(*e);
        glm::vec2 p = t.position * input_scale_;
        // Touches report button 1 and use their index as pointer, so each finger has its own
        // capture.
        bool took = t.pressed ? pointer_press(t.index, 1, p) : pointer_release(t.index, 1, p);
        if (took) e->handled = true;
        break;
    }
    case input_kind::touch_drag: {
        auto& t = static_cast<touch_drag_event&>(*e);
        if (pointer_motion(t.index, t.position * input_scale_, t.relative * input_scale_)) e->handled = true;
        break;
    }
    case input_kind::key: {
        auto& k = static_cast<key_event&>(*e);
        // Key releases do nothing here. Repeats from a held key keep moving the focus, but the
        // echo checks below let accept and cancel fire once per press.
        if (!k.pressed) return;
        switch (k.physical) {
        case key::up: nav(focus_direction::up); break;
        case key::down: nav(focus_direction::down); break;
        case key::left: nav(focus_direction::left); break;
        case key::right: nav(focus_direction::right); break;
        case key::enter:
        case key::kp_enter:
        case key::space:
            if (!k.echo && accept()) e->handled = true;
            break;
        case key::escape:
            if (!k.echo && cancel()) e->handled = true;
            break;
        default: break;
        }
        break;
    }
    case input_kind::pad_button: {
        auto& b = static_cast<pad_button_event&>(*e);
        if (!b.pressed) return;
        switch (b.button) {
        case pad_button::dpad_up: nav(focus_direction::up); break;
        case pad_button::dpad_down: nav(focus_direction::down); break;
        case pad_button::dpad_left: nav(focus_direction::left); break;
        case pad_button::dpad_right: nav(focus_direction::right); break;
        case pad_button::a:
            if (accept()) e->handled = true;
            break;
        case pad_button::b:
            if (cancel()) e->handled = true;
            break;
        default: break;
        }
        break;
    }
    case input_kind::pad_axis: {
        // The left stick navigates like the d-pad: one step each time it is pushed past half way.
        auto& a = static_cast<pad_axis_event&>(*e);
        if (a.axis != pad_axis::left_x && a.axis != pad_axis::left_y) return;
        int axis = a.axis == pad_axis::left_x ? 0 : 1;
        // A reference, so the change below is remembered per axis between events.
        int& held = stick_held_[axis];
        int dir = a.value > 0.5f ? 1 : a.value < -0.5f ? -1 : 0;
        // The gap between 0.5 and 0.3 stops a trembling stick from repeating. Values 0.6, 0.4, 0.6
        // make one step, because 0.4 does not clear held; after 0.2 the next 0.6 steps again.
        // Swinging straight from 0.6 to -0.6 also steps, as the direction differs from held.
        if (dir == 0 && std::abs(a.value) < 0.3f) held = 0;
        if (dir != 0 && dir != held) {
            held = dir;
            nav(axis == 0 ? (dir > 0 ? focus_direction::right : focus_direction::left)
                          : (dir > 0 ? focus_direction::down : focus_direction::up));
        }
        break;
    }
    default: break;
    }
}

}  // namespace engine
