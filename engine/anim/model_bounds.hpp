// The union of the rest-pose boxes of every mesh instance in a subtree (the holder included),
// in the holder's frame: the car body measured before its collision box is sized.
//   engine::aabb b = engine::model_bounds(*karosserie);
#pragma once
#include "engine/render/aabb.hpp"

namespace engine {

class node_3d;

aabb model_bounds(const node_3d& holder);

}  // namespace engine
