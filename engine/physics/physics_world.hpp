// The physics service: a Bullet collision world for bodies and queries, and a small dynamics
// world for loose debris. Create one per scene tree, register it, and step it once per
// physics frame (a physics_stepper node does that):
//   engine::physics_world physik;
//   tree.set_service<engine::physics_world>(&physik);
//   tree.root()->make_child<engine::physics_stepper>();
//   auto hit = physik.ray_cast(eye, target, {engine::LAYER_WORLD, {heldin}});
// Bodies moved by setting their node's position are picked up by the next query, the next
// step, and the first character move of the next physics frame. Unregister the service
// before the world goes; bodies left behind become inert.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics_query.hpp"
#include "engine/physics/shape.hpp"

class btCollisionWorld;
class btDiscreteDynamicsWorld;

namespace engine {

class collision_object;
class area;
class rigid_debris;
class nearby_shapes;

class physics_world {
public:
    physics_world();
    ~physics_world();
    physics_world(const physics_world&) = delete;
    physics_world& operator=(const physics_world&) = delete;

    // Syncs moved bodies, advances the debris and updates the areas' overlaps.
    void step(double dt);

    glm::vec3 gravity() const { return gravity_; }
    void set_gravity(const glm::vec3& g);

    // ---- queries (areas are never hit)
    std::optional<physics_hit> ray_cast(const glm::vec3& from, const glm::vec3& to, const query_filter& f = {});
    std::vector<physics_hit> ray_cast_all(const glm::vec3& from, const glm::vec3& to, const query_filter& f = {});
    // `s` placed at `from` (rotation included) and moved by `motion`.
    std::optional<physics_hit> shape_cast(const shape& s, const glm::mat4& from, const glm::vec3& motion,
                                          const query_filter& f = {});
    std::vector<physics_hit> shape_cast_all(const shape& s, const glm::mat4& from, const glm::vec3& motion,
                                            const query_filter& f = {});
    // Bodies overlapping `s` at `at`, one hit per body (the deepest contact).
    std::vector<physics_hit> overlap(const shape& s, const glm::mat4& at, const query_filter& f = {});

    size_t body_count() const { return objects_.size(); }
    size_t debris_count() const { return debris_.size(); }

    // ---- internal to the physics module
    btCollisionWorld* collision_world() const;
    btDiscreteDynamicsWorld* debris_world() const;
    nearby_shapes& scratch();  // reused gather buffer for character moves
    void attach(collision_object* o);
    // Areas holding the body hear body_exited unless notify is off (a body being destroyed).
    void detach(collision_object* o, bool notify = true);
    void mark_pending(collision_object* o);
    void unmark_pending(collision_object* o);
    // Rebuilds bodies whose shapes changed; every query and move calls it first.
    void flush();
    // flush() and then carry over the bodies whose nodes moved since the last sync.
    void sync_all();
    // sync_all() at most once per physics frame (character moves call it; their gathers also
    // sync the bodies right around them, so nearby movers are always exact).
    void sync_for_frame(uint64_t physics_frame);
    void attach_debris(rigid_debris* d);
    void detach_debris(rigid_debris* d);

private:
    struct bullet_parts;
    void update_areas();

    std::unique_ptr<bullet_parts> bt_;
    std::unique_ptr<nearby_shapes> scratch_;
    std::vector<collision_object*> objects_;
    std::vector<area*> areas_;
    std::vector<collision_object*> pending_;
    std::vector<rigid_debris*> debris_;
    glm::vec3 gravity_{0.f, -9.8f, 0.f};
    uint64_t synced_frame_ = ~uint64_t(0);
};

}  // namespace engine
