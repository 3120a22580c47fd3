// A node with a 3D transform: position, rotation (Euler angles applied in Y, X, Z order, so
// rotation().y is the yaw) and scale, relative to the nearest 3D ancestor.
//   auto* n = parent->make_child<engine::node_3d>("Figur");
//   n->set_position({1, 0, 2});
//   n->set_yaw(1.57f);                       // local +z now points along (sin y, 0, cos y)
//   glm::vec3 p = n->global_position();
//   cam->set_top_level(true);               // placed in world space, not by its parent
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/node.hpp"
#include "engine/render/transform_source.hpp"

namespace engine {

class node_3d : public node, public transform_source {
public:
    explicit node_3d(std::string name = "") : node(std::move(name)) {}

    node_3d* as_node_3d() override { return this; }
    const node_3d* as_node_3d() const override { return this; }

    const glm::vec3& position() const { return position_; }
    void set_position(const glm::vec3& p);
    const glm::vec3& rotation() const { return rotation_; }
    void set_rotation(const glm::vec3& euler_yxz);
    float yaw() const { return rotation_.y; }
    void set_yaw(float y);
    void rotate_y(float angle) { set_yaw(rotation_.y + angle); }
    const glm::vec3& scale() const { return scale_; }
    void set_scale(const glm::vec3& s);
    glm::quat quaternion() const;
    void set_quaternion(const glm::quat& q);

    // Local transform (relative to the nearest 3D ancestor).
    glm::mat4 transform() const;
    void set_transform(const glm::mat4& m);
    // World transform, cached until this node or an ancestor moves.
    const glm::mat4& global_transform() const;
    void set_global_transform(const glm::mat4& m);
    glm::vec3 global_position() const { return glm::vec3(global_transform()[3]); }
    void set_global_position(const glm::vec3& p);
    // Unit axes of the world transform (scale removed).
    glm::vec3 global_basis_x() const;
    glm::vec3 global_basis_y() const;
    glm::vec3 global_basis_z() const;
    glm::vec3 to_global(const glm::vec3& local_point) const;
    glm::vec3 to_local(const glm::vec3& global_point) const;
    // Turn so that local -z looks at `target` (as cameras and lights expect).
    void look_at(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

    // A top-level node keeps its own world placement: its transform is global and it does not
    // move with its parent (a chase camera owned by the car it follows).
    void set_top_level(bool on);
    bool is_top_level() const { return top_level_; }

    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    void show() { visible_ = true; }
    void hide() { visible_ = false; }
    bool is_visible_in_tree() const;

    node_3d* parent_3d() const;
    // Bumped whenever the world transform may have changed; renderers and physics compare it.
    uint64_t transform_version() const { return version_; }

    // What the renderer reads of a node that owns draw items or lights.
    const glm::mat4& world_transform() const override { return global_transform(); }
    uint64_t world_version() const override { return version_; }
    bool shown() const override { return is_visible_in_tree(); }

protected:
    void parent_changed() override { mark_dirty(); }

private:
    void mark_dirty();

    glm::vec3 position_{0.f};
    glm::vec3 rotation_{0.f};
    glm::vec3 scale_{1.f};
    bool visible_ = true;
    bool top_level_ = false;
    mutable bool dirty_ = true;
    mutable glm::mat4 global_{1.f};
    uint64_t version_ = 0;
};

// Euler angles (applied Y, then X, then Z) to a rotation and back.
glm::quat euler_yxz_to_quat(const glm::vec3& e);
glm::vec3 quat_to_euler_yxz(const glm::quat& q);

}  // namespace engine
