// A shape as a child node of a body; its transform relative to the body is the shape's offset.
// Switching it off takes effect at the end of the frame, so a body never loses its shape in
// the middle of the physics pass that is testing against it.
//   auto* cs = body->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.8f));
//   cs->set_position({0, 0.9f, 0});
//   cs->set_disabled(true);                 // applied by the end of this frame
#pragma once
#include "engine/physics/shape.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class collision_object;

class collision_shape : public node_3d {
public:
    explicit collision_shape(std::string name = "", shape s = shape::box({0.5f, 0.5f, 0.5f}));

    const shape& get_shape() const { return shape_; }
    void set_shape(const shape& s);
    bool disabled() const { return disabled_; }
    void set_disabled(bool d);

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    void apply_disabled(bool d);

    shape shape_;
    bool disabled_ = false;
    collision_object* body_ = nullptr;
};

}  // namespace engine
