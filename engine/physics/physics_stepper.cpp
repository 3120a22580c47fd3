/*
 * Passes the physics step on to the tree's physics_world, when it has one.
 */
#include "engine/physics/physics_stepper.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

void physics_stepper::physics_process(double dt) {
    if (auto* w = tree()->service<physics_world>()) w->step(dt);
}

}  // namespace engine
