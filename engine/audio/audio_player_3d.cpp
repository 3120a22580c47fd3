/*
 * Plays one sound from the node's world position. Physics steps measure the velocity, and each
 * process call sends the whole spatial state to the mixer while the sound plays.
 */
#include "engine/audio/audio_player_3d.hpp"

#include "engine/core/scene_tree.hpp"

namespace engine {

mixer* audio_player_3d::mix() const { return tree() ? tree()->service<mixer>() : nullptr; }

spatial_params audio_player_3d::spatial() const {
    return {.position = global_position(),
            .velocity = velocity_,
            .unit_size = unit_size_,
            .max_distance = max_distance_,
            .doppler = doppler_ ? 1.f : 0.f};
}

void audio_player_3d::set_volume_db(float db) {
    source_.volume_db = db;
    source_.refresh(mix());
}

void audio_player_3d::set_pitch(float p) {
    source_.pitch = p;
    source_.refresh(mix());
}

void audio_player_3d::play(double from_seconds) {
    // The start already carries the position, so the first block is heard from the right place.
    spatial_params s = spatial();
    source_.play(mix(), &s, from_seconds, !can_process());
}

void audio_player_3d::stop() { source_.stop(mix()); }

bool audio_player_3d::is_playing() const { return source_.is_playing(mix()); }

double audio_player_3d::playback_position() const { return source_.position(mix()); }

void audio_player_3d::enter_tree() {
    // Forgets the old position, since a node put back 100 m away would otherwise seem to move at
    // 6000 m/s over a 1/60 s step.
    has_last_ = false;
    velocity_ = glm::vec3(0.f);
    pause_link_ = tree()->paused_changed.connect(this, [this](bool) { source_.set_paused(mix(), !can_process()); });
}

void audio_player_3d::exit_tree() {
    source_.stop(mix());
    tree()->paused_changed.disconnect(pause_link_);
}

void audio_player_3d::physics_process(double dt) {
    glm::vec3 p = global_position();
    velocity_ = (has_last_ && dt > 0) ? (p - last_position_) / float(dt) : glm::vec3(0.f);
    last_position_ = p;
    has_last_ = true;
}

void audio_player_3d::process(double) {
    // Range and Doppler setters only store their values; a playing sound picks them up here.
    if (mixer* m = mix(); m && source_.is_playing(m)) source_.set_spatial(m, spatial());
}

}  // namespace engine
