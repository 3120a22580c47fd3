/*
 * Keeps a local position, Euler rotation and scale per node and derives the world matrix from them
 * on demand. Local setters call mark_dirty, which flags the node and its 3D descendants;
 * global_transform then recomputes a flagged matrix from the parent's and caches it. Global
 * setters convert into the parent's space and go through the local ones. A top-level node treats
 * its local transform as its world transform.
 */
#include "engine/scene3d/node_3d.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {

glm::quat euler_yxz_to_quat(const glm::vec3& e) {
    glm::quat qy = glm::angleAxis(e.y, glm::vec3(0, 1, 0));
    glm::quat qx = glm::angleAxis(e.x, glm::vec3(1, 0, 0));
    glm::quat qz = glm::angleAxis(e.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: roll, then pitch, then yaw.
    return qy * qx * qz;
}

glm::vec3 quat_to_euler_yxz(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[col][row]
    float m12 = m[2][1];  // row 1, col 2
    // The element equals -sin(pitch). Rounding can push it slightly past 1, where asin would
    // return NaN, hence the clamp.
    float x = std::asin(-glm::clamp(m12, -1.f, 1.f));
    float y, z;
    if (std::abs(m12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At a pitch of 90 degrees up or down, yaw and roll turn about the same axis and cannot be
        // told apart, so all of it goes into yaw: pitch 90, yaw 30, roll 10 comes back as yaw 20,
        // roll 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {x, y, z};
}

void node_3d::set_position(const glm::vec3& p) {
    position_ = p;
    mark_dirty();
}
void node_3d::set_rotation(const glm::vec3& e) {
    rotation_ = e;
    mark_dirty();
}
void node_3d::set_yaw(float y) {
    rotation_.y = y;
    mark_dirty();
}
void node_3d::set_scale(const glm::vec3& s) {
    scale_ = s;
    mark_dirty();
}
glm::quat node_3d::quaternion() const { return euler_yxz_to_quat(rotation_); }
void node_3d::set_quaternion(const glm::quat& q) { set_rotation(quat_to_euler_yxz(q)); }

glm::mat4 node_3d::transform() const {
    glm::mat4 m = glm::mat4_cast(quaternion());
    // Scaling the columns applies scale before rotation, in the node's own axes.
    m[0] *= scale_.x;
    m[1] *= scale_.y;
    m[2] *= scale_.z;
    m[3] = glm::vec4(position_, 1.f);
    return m;
}

void node_3d::set_transform(const glm::mat4& m) {
    glm::vec3 s, t, skew;
    glm::vec4 persp;
    glm::quat r;
    // A matrix that cannot be decomposed, such as one with a zero scale, leaves the node
    // unchanged. Skew and perspective are dropped, as the node has nowhere to store them.
    if (!glm::decompose(m, s, r, t, skew, persp)) return;
    position_ = t;
    scale_ = s;
    rotation_ = quat_to_euler_yxz(r);
    mark_dirty();
}

node_3d* node_3d::parent_3d() const {
    for (node* p = parent(); p; p = p->parent())
        if (node_3d* n = p->as_node_3d()) return n;
    return nullptr;
}

void node_3d::set_top_level(bool on) {
    if (on == top_level_) return;
    // Read before the flag flips, since the flag decides which parent the matrix is built from.
    // Writing it back afterwards keeps the node where it was in the world.
    const glm::mat4 g = global_transform();
    top_level_ = on;
    set_global_transform(g);
}

const glm::mat4& node_3d::global_transform() const {
    // Several setter calls in a row cost one matrix computation, at the next read. The recursion
    // refreshes flagged ancestors on the way.
    if (dirty_) {
        node_3d* p = top_level_ ? nullptr : parent_3d();
        global_ = p ? p->global_transform() * transform() : transform();
        dirty_ = false;
    }
    return global_;
}

void node_3d::set_global_transform(const glm::mat4& m) {
    node_3d* p = top_level_ ? nullptr : parent_3d();
    set_transform(p ? glm::inverse(p->global_transform()) * m : m);
}

void node_3d::set_global_position(const glm::vec3& g) {
    node_3d* p = top_level_ ? nullptr : parent_3d();
    set_position(p ? glm::vec3(glm::inverse(p->global_transform()) * glm::vec4(g, 1.f)) : g);
}

glm::vec3 node_3d::global_basis_x() const { return glm::normalize(glm::vec3(global_transform()[0])); }
glm::vec3 node_3d::global_basis_y() const { return glm::normalize(glm::vec3(global_transform()[1])); }
glm::vec3 node_3d::global_basis_z() const { return glm::normalize(glm::vec3(global_transform()[2])); }

glm::vec3 node_3d::to_global(const glm::vec3& l) const { return glm::vec3(global_transform() * glm::vec4(l, 1.f)); }
glm::vec3 node_3d::to_local(const glm::vec3& g) const {
    return glm::vec3(glm::inverse(global_transform()) * glm::vec4(g, 1.f));
}

void node_3d::look_at(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 eye = global_position();
    glm::vec3 f = target - eye;
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    // With y as up, looking straight up or down would make the cross product below vanish, so +z
    // takes its place.
    glm::vec3 u = std::abs(glm::dot(f, glm::normalize(up))) > 0.999f ? glm::vec3(0, 0, 1) : up;
    // The node looks along its -z: a target at (0, 0, -5) seen from the origin gives z = (0, 0, 1)
    // and, with y up, x = (1, 0, 0), which is no rotation.
    glm::vec3 z = -f;
    glm::vec3 x = glm::normalize(glm::cross(u, z));
    glm::vec3 y = glm::cross(z, x);
    glm::mat4 m(1.f);
    glm::vec3 s = scale_;
    m[0] = glm::vec4(x * s.x, 0);
    m[1] = glm::vec4(y * s.y, 0);
    m[2] = glm::vec4(z * s.z, 0);
    m[3] = glm::vec4(eye, 1);
    set_global_transform(m);
}

bool node_3d::is_visible_in_tree() const {
    // One hidden 3D ancestor hides the node, even a top-level one, since top_level_ is not
    // consulted here.
    for (const node_3d* n = this; n; n = n->parent_3d())
        if (!n->visible_) return false;
    return true;
}

void node_3d::mark_dirty() {
    // Goes up on every call, even if the node was already dirty.
    ++version_;
    dirty_ = true;
    for (auto& c : children()) {
        if (node_3d* n = c->as_node_3d())
            n->mark_dirty();
        else {
            // A plain node between 3D nodes: its 3D children still follow this one.
            std::vector<node*> stack{c.get()};
            // Searches below plain nodes and stops at the first 3D node on each branch, whose own
            // mark_dirty takes care of the rest.
            while (!stack.empty()) {
                node* cur = stack.back();
                stack.pop_back();
                for (auto& cc : cur->children()) {
                    if (node_3d* m = cc->as_node_3d())
                        m->mark_dirty();
                    else
                        stack.push_back(cc.get());
                }
            }
        }
    }
}

}  // namespace engine
