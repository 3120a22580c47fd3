// A body that does not move by itself: buildings, props, the floor, standing people. Setting
// its node's position moves it (pedestrians), and character bodies collide with it where it
// is. Adding and freeing one is cheap, so streamed blocks come and go as whole bodies.
// Give it its shapes before it enters the tree: then it joins the world in one go.
//   auto b = std::make_unique<engine::static_body>("Block");
//   for (auto& k : kisten) b->add_shape(engine::shape::box(k.halb), k.lage);
//   stadt->add_child(std::move(b));
#pragma once
#include "engine/physics/collision_object.hpp"

namespace engine {

class static_body : public collision_object {
public:
    explicit static_body(std::string name = "") : collision_object(std::move(name)) {}

protected:
    bool joins_debris_world() const override { return true; }
    void configure(btCollisionObject& o) override;
};

}  // namespace engine
