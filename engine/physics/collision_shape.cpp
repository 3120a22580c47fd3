/*
 * Lends a shape to the body that is its direct parent, registering on entering the tree and
 * leaving on exit. Changes only mark the body's shapes dirty; the body reads them back when it
 * rebuilds.
 */
#include "engine/physics/collision_shape.hpp"

#include "engine/physics/collision_object.hpp"

namespace engine {

collision_shape::collision_shape(std::string name, shape s) : node_3d(std::move(name)), shape_(std::move(s)) {}

void collision_shape::set_shape(const shape& s) {
    shape_ = s;
    if (body_) body_->mark_shapes_dirty();
}

void collision_shape::set_disabled(bool d) {
    if (!is_inside_tree()) {
        apply_disabled(d);
        return;
    }
    call_deferred([this, d] { apply_disabled(d); });
}

void collision_shape::apply_disabled(bool d) {
    // Setting the same state again must not cost the body a rebuild.
    if (d == disabled_) return;
    disabled_ = d;
    if (body_) body_->mark_shapes_dirty();
}

void collision_shape::enter_tree() {
    node* p = parent();
    body_ = p ? dynamic_cast<collision_object*>(p) : nullptr;
    if (body_) body_->shape_node_added(this);
}

void collision_shape::exit_tree() {
    if (body_) body_->shape_node_removed(this);
    body_ = nullptr;
}

}  // namespace engine
