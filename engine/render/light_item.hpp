// A light as the renderer sees it; light nodes own one and register it.
//   engine::light_item l;  l.kind = engine::light_kind::omni;  l.range = 14;  l.energy = 2;
//   renderer->add_light(&l);
#pragma once
#include <glm/glm.hpp>
#include "engine/render/transform_source.hpp"

namespace engine {

enum class light_kind { directional, omni, spot };

struct light_item {
    light_kind kind = light_kind::omni;
    const transform_source* owner = nullptr;  // position and direction (-z) come from its transform
    glm::vec3 position{0.f};                  // used when owner is null
    glm::vec3 direction{0, -1, 0};            // the way the light shines
    glm::vec3 color{1.f};
    float energy = 1.f;
    float specular = 1.f;
    float range = 5.f;
    float spot_angle_degrees = 45.f;  // half angle of the cone
    float spot_attenuation = 1.f;     // softness of the cone edge (0 hard .. 1 soft)
    bool shadow = false;              // casts shadows (omni and spot: when the settings allow them)
    float shadow_distance = 50.f;     // directional: how far from the camera shadows reach
    bool visible = true;
};

}  // namespace engine
