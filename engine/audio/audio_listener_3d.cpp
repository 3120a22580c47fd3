/*
 * Measures the listener's velocity on physics steps and sends it with the current pose to the
 * mixer on entering the tree and on each process call.
 */
#include "engine/audio/audio_listener_3d.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/core/scene_tree.hpp"

namespace engine {

void audio_listener_3d::update_mixer() {
    mixer* m = tree() ? tree()->service<mixer>() : nullptr;
    if (m) m->set_listener(global_position(), -global_basis_z(), global_basis_y(), velocity_);
}

void audio_listener_3d::enter_tree() {
    has_last_ = false;
    velocity_ = glm::vec3(0.f);
    update_mixer();
}

void audio_listener_3d::physics_process(double dt) {
    glm::vec3 p = global_position();
    // The first step after entering has no earlier position, so it gives zero.
    velocity_ = (has_last_ && dt > 0) ? (p - last_position_) / float(dt) : glm::vec3(0.f);
    last_position_ = p;
    has_last_ = true;
}

void audio_listener_3d::process(double) { update_mixer(); }

}  // namespace engine
