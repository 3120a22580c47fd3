// A loose piece (a box or a small convex chunk) thrown about by Bullet in the debris world: it
// bounces off static bodies on the layers in its mask and falls asleep when it comes to rest.
// The node follows the piece; free the node to remove it.
//   auto* s = parent->make_child<engine::rigid_debris>("Splitter", engine::shape::box({.1f, .05f,
//   .1f}), 2.f); s->set_linear_velocity({0, 4, 2}); s->set_angular_velocity({3, 0, 5});
#pragma once
#include <memory>

#include "engine/physics/collision_layers.hpp"
#include "engine/physics/shape.hpp"
#include "engine/scene3d/node_3d.hpp"

class btRigidBody;

namespace engine {

class physics_world;

class rigid_debris : public node_3d {
public:
    explicit rigid_debris(std::string name = "", shape s = shape::box({0.1f, 0.1f, 0.1f}), float mass = 1.f);
    ~rigid_debris() override;

    // Debris sits on no layer by default and collides with the world.
    uint32_t collision_layer() const { return layer_; }
    void set_collision_layer(uint32_t layer);
    uint32_t collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t mask);
    // Shape and mass are read when the node enters the tree.
    const shape& get_shape() const { return shape_; }
    void set_shape(const shape& s) { shape_ = s; }
    float mass() const { return mass_; }
    void set_mass(float m) { mass_ = m > 0 ? m : 0.001f; }

    glm::vec3 linear_velocity() const;
    void set_linear_velocity(const glm::vec3& v);
    glm::vec3 angular_velocity() const;  // radians per second about each world axis
    void set_angular_velocity(const glm::vec3& w);
    bool is_sleeping() const;

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    friend class physics_world;
    void sync_if_moved();  // the game moved the node: move the piece there
    void write_back();     // the piece moved: move the node

    shape shape_;
    float mass_;
    uint32_t layer_ = LAYER_NONE;
    uint32_t mask_ = LAYER_WORLD;
    glm::vec3 linear_{0.f}, angular_{0.f};
    std::unique_ptr<btConvexShape> bt_shape_;
    std::unique_ptr<btRigidBody> body_;
    physics_world* world_ = nullptr;
    bool in_world_ = false;
    uint64_t synced_version_ = 0;
};

}  // namespace engine
