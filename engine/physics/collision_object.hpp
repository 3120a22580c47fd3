// Base of every physics body node: collision layer and mask, its shapes, and its place in the
// tree's physics_world (joined on entering the tree, left on exiting). Shapes come from
// collision_shape children or from add_shape(); the body follows its node's world transform.
//   auto* b = parent->make_child<engine::static_body>("Block");
//   b->add_shape(engine::shape::box({2, 3, 2}), glm::translate(glm::mat4(1), {0, 3, 0}));
//   b->set_collision_layer(engine::LAYER_WORLD);
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collision_layers.hpp"
#include "engine/physics/shape.hpp"
#include "engine/scene3d/node_3d.hpp"

class btCollisionObject;
class btCompoundShape;

namespace engine {

class physics_world;
class collision_shape;
class nearby_shapes;

class collision_object : public node_3d {
public:
    explicit collision_object(std::string name = "");
    ~collision_object() override;

    uint32_t collision_layer() const { return layer_; }
    void set_collision_layer(uint32_t layer);
    uint32_t collision_mask() const { return mask_; }
    void set_collision_mask(uint32_t mask);

    // A shape placed at `offset` in the body's frame; returns its index among the added shapes.
    size_t add_shape(const shape& s, const glm::mat4& offset = glm::mat4(1.f));
    void clear_shapes();  // the shapes added with add_shape (collision_shape children stay)
    // Enabled shapes from both sources.
    size_t shape_count() const;
    // Re-read the offsets of collision_shape children after moving them within the body.
    void refresh_shapes();

    physics_world* world() const { return world_; }

    // Internal to the physics module.
    struct shape_entry {
        shape desc;
        glm::mat4 offset{1.f};
        collision_shape* owner = nullptr;
        std::unique_ptr<btConvexShape> bt;
        std::unique_ptr<btConvexShape> inflated;  // characters' sweep shape
    };
    btCollisionObject* bullet_object() const { return object_.get(); }
    const std::vector<std::unique_ptr<shape_entry>>& shape_entries() const { return shapes_; }
    bool in_world() const { return in_world_; }
    // Writes the node's transform into Bullet when the node moved since the last time.
    void sync_if_moved();

protected:
    void enter_tree() override;
    void exit_tree() override;

    // Characters sweep a shape grown by their safe margin; 0 for everything else.
    virtual float inflate() const { return 0.f; }
    // Areas stay out of the collision world: nothing collides with them.
    virtual bool joins_collision_world() const { return true; }
    virtual bool joins_debris_world() const { return false; }
    virtual void configure(btCollisionObject& /*o*/) {}
    void mark_shapes_dirty();
    void write_transform();

private:
    friend class physics_world;
    friend class collision_shape;

    void shape_node_added(collision_shape* s);
    void shape_node_removed(collision_shape* s);
    // Rebuilds the Bullet shape from the entries and re-adds the body to the worlds.
    void rebuild();
    void remove_from_worlds();
    void add_to_worlds();

    uint32_t layer_ = LAYER_WORLD;
    uint32_t mask_ = LAYER_WORLD;
    std::vector<std::unique_ptr<shape_entry>> shapes_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCollisionObject> mirror_;  // the static copy debris bounces off
    physics_world* world_ = nullptr;
    size_t world_index_ = 0;
    bool in_world_ = false;
    bool in_debris_world_ = false;
    bool pending_ = false;
    uint64_t synced_version_ = ~uint64_t(0);
};

}  // namespace engine
