// What the physics queries take and give back.
//   engine::query_filter f{engine::LAYER_WORLD, {held_body}};
//   if (auto hit = world->ray_cast(from, to, f)) use(hit->point, hit->normal, hit->collider.get());
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.hpp"
#include "engine/physics/collision_layers.hpp"

namespace engine {

class collision_object;

struct query_filter {
    query_filter(uint32_t layers = LAYER_ALL, std::vector<const collision_object*> skip = {})
        : mask(layers), exclude(std::move(skip)) {}

    uint32_t mask;                                 // layers the query sees
    std::vector<const collision_object*> exclude;  // bodies it looks through
};

// One contact of a query or of a character's move. `fraction` is how far along the ray or the
// motion the contact lies (0 for resting contacts); `normal` points away from the collider.
struct physics_hit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f, 1.f, 0.f};
    float fraction = 0.f;
    ref<collision_object> collider;
    uint64_t collider_id = 0;
};

}  // namespace engine
