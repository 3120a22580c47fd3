/*
 * Keeps the light item registered with the tree's renderer from enter_tree to exit_tree; the
 * destructor removes it if the node dies while still registered.
 */
#include "engine/scene3d/light_3d.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

light_3d::~light_3d() {
    if (renderer_) renderer_->remove_light(&item_);
}

void light_3d::enter_tree() {
    renderer_ = tree() ? tree()->service<renderer>() : nullptr;
    if (renderer_) renderer_->add_light(&item_);
}

void light_3d::exit_tree() {
    if (renderer_) renderer_->remove_light(&item_);
    renderer_ = nullptr;
}

}  // namespace engine
