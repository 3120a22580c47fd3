/*
 * Lends its settings to the renderer by pointer while in the tree, and withdraws them on exit or
 * destruction.
 */
#include "engine/scene3d/world_environment.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

world_environment::~world_environment() {
    if (renderer_ && renderer_->environment_source() == &settings_) renderer_->set_environment_source(nullptr);
}

void world_environment::enter_tree() {
    renderer_ = tree() ? tree()->service<renderer>() : nullptr;
    if (renderer_) renderer_->set_environment_source(&settings_);
}

void world_environment::exit_tree() {
    // Another environment may have taken over since, and its settings must stay in place.
    if (renderer_ && renderer_->environment_source() == &settings_) renderer_->set_environment_source(nullptr);
    renderer_ = nullptr;
}

}  // namespace engine
