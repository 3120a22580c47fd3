// Collision layer bits shared by the engine and the game. Layer n is bit n-1, so layer 1 is 1
// and layer 2 is 2; a body's mask lists the layers it collides with.
//   body->set_collision_layer(engine::LAYER_BYSTANDERS);
//   body->set_collision_mask(engine::LAYER_WORLD | engine::LAYER_BYSTANDERS);
#pragma once
#include <cstdint>

namespace engine {

constexpr uint32_t LAYER_NONE = 0;
constexpr uint32_t LAYER_WORLD = 1u << 0;       // buildings, props, cars, the floor
constexpr uint32_t LAYER_BYSTANDERS = 1u << 1;  // standing groups and pedestrians
constexpr uint32_t LAYER_ALL = 0xffffffffu;

}  // namespace engine
