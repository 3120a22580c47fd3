/*
 * Keeps a modifier registered with the skeleton directly above it, moving the link when the parent
 * changes and removing it on destruction.
 */
#include "engine/anim/skeleton_modifier.hpp"

#include "engine/anim/skeleton.hpp"

namespace engine {

skeleton_modifier::~skeleton_modifier() {
    if (skeleton_) skeleton_->unlink(this);
}

void skeleton_modifier::parent_changed() {
    node_3d::parent_changed();
    if (skeleton_) skeleton_->unlink(this);
    skeleton_ = parent() ? dynamic_cast<skeleton*>(parent()) : nullptr;
    if (skeleton_) {
        skeleton_->link(this);
        // Comes after link(), so an override can already rely on get_skeleton().
        skeleton_entered(*skeleton_);
    }
}

}  // namespace engine
