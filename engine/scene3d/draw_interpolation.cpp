/*
 * Smooths the motion of tracked nodes between fixed steps by moving the nodes themselves while a
 * frame is drawn. before_step notes each pose, begin_draw saves the present pose and writes a mix
 * of the two into the node, and end_draw writes the saved pose back. The order matters: a step run
 * between begin_draw and end_draw would start from mixed poses.
 */
#include "engine/scene3d/draw_interpolation.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

draw_interpolation::pose draw_interpolation::pose_of(const node_3d& n) {
    return {n.position(), n.rotation(), n.scale()};
}

draw_interpolation::entry* draw_interpolation::find(const node_3d* n) {
    // The key alone is not enough: a new node can get the address of a destroyed one, so an entry
    // whose ref has gone empty does not count.
    for (auto& e : entries_)
        if (e.key == n && e.node.get()) return &e;
    return nullptr;
}

void draw_interpolation::track(node_3d* n) {
    if (!n || find(n)) return;
    entry e;
    e.node = n;
    e.key = n;
    entries_.push_back(e);
}

void draw_interpolation::untrack(const node_3d* n) {
    std::erase_if(entries_, [n](const entry& e) { return e.key == n; });
}

bool draw_interpolation::tracks(const node_3d* n) const {
    return std::any_of(entries_.begin(), entries_.end(), [n](const entry& e) { return e.key == n; });
}

void draw_interpolation::reset_node(const node_3d* n) {
    for (auto& e : entries_)
        if (e.key == n) e.snap = true;
}

void draw_interpolation::follow(node_3d* n) {
    if (!n || !n->tree()) return;
    if (auto* d = n->tree()->service<draw_interpolation>()) d->track(n);
}

void draw_interpolation::reset(const node_3d* n) {
    if (!n || !n->tree()) return;
    if (auto* d = n->tree()->service<draw_interpolation>()) d->reset_node(n);
}

void draw_interpolation::before_step() {
    std::erase_if(entries_, [](const entry& e) { return !e.node.get(); });
    for (auto& e : entries_) {
        e.before = pose_of(*e.node.get());
        e.noted = true;
        e.snap = false;
    }
}

void draw_interpolation::begin_draw(double fraction) {
    // A second call before end_draw would save the mixed pose as the true one.
    if (drawing_) return;
    drawing_ = true;
    const float t = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
    for (auto& e : entries_) {
        node_3d* n = e.node.get();
        e.moved = false;
        if (!n) continue;
        e.now = pose_of(*n);
        if (!e.noted || e.snap || e.before == e.now) continue;
        const glm::quat a = euler_yxz_to_quat(e.before.rotation), b = euler_yxz_to_quat(e.now.rotation);
        // At fraction 0.25, a node that went from x = 0 to x = 4 is drawn at x = 1.
        n->set_position(glm::mix(e.before.position, e.now.position, t));
        // Slerp takes the shorter arc, so a yaw going from 179 to -179 degrees passes through 180
        // and not through 0. An unchanged rotation skips the trip through quaternions, which could
        // return other angles for the same rotation.
        if (e.before.rotation != e.now.rotation) n->set_rotation(quat_to_euler_yxz(glm::slerp(a, b, t)));
        n->set_scale(glm::mix(e.before.scale, e.now.scale, t));
        e.moved = true;
    }
}

void draw_interpolation::end_draw() {
    if (!drawing_) return;
    drawing_ = false;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        node_3d* n = it->node.get();
        if (!n || !it->moved) continue;
        n->set_position(it->now.position);
        n->set_rotation(it->now.rotation);
        n->set_scale(it->now.scale);
        it->moved = false;
    }
}

}  // namespace engine
