// Steps the tree's physics_world once per physics frame. Put it first under the root, so the
// step (debris, areas, moved bodies) comes before the other nodes' physics_process.
//   tree.root()->make_child<engine::physics_stepper>("Physik");
#pragma once
#include "engine/core/node.hpp"

namespace engine {

class physics_stepper : public node {
public:
    explicit physics_stepper(std::string name = "physics_stepper") : node(std::move(name)) {}

protected:
    void physics_process(double dt) override;
};

}  // namespace engine
