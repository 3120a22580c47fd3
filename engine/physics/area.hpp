// A region that reports the bodies inside it: bodies on a layer in its mask enter and exit as
// the world steps. Areas are never hit by moves or queries.
//   auto* zone = parent->make_child<engine::area>("Tuer");
//   zone->add_shape(engine::shape::box({1, 1.5f, 1}));
//   zone->set_collision_mask(engine::LAYER_WORLD);
//   zone->body_entered.connect(this, [this](engine::collision_object* b) { ... });
#pragma once
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/physics/collision_object.hpp"

namespace engine {

class area : public collision_object {
public:
    explicit area(std::string name = "") : collision_object(std::move(name)) {}

    signal<collision_object*> body_entered;
    signal<collision_object*> body_exited;  // also sent when a body inside leaves the tree

    // Bodies inside as of the last physics step, in the order they entered.
    std::vector<collision_object*> overlapping_bodies() const;
    bool overlaps(const collision_object* body) const;

protected:
    bool joins_collision_world() const override { return false; }

private:
    friend class physics_world;
    std::vector<uint64_t> inside_;  // node ids
};

}  // namespace engine
