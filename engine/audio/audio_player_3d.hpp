// A positional player: its sound comes from where the node stands, fades with distance (full
// up to unit_size, then unit_size / distance, silent beyond max_distance) and shifts in pitch
// with its speed relative to the listener. Its speed is measured on the physics steps.
//   auto* s = car->make_child<engine::audio_player_3d>("Sirene");
//   s->set_buffer(siren_loop);
//   s->set_unit_size(14);
//   s->set_max_distance(180);
//   s->play(start_offset);
#pragma once
#include <memory>
#include <string>

#include "engine/audio/sound_source.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class audio_player_3d : public node_3d {
public:
    explicit audio_player_3d(std::string name = "") : node_3d(std::move(name)) {}

    void set_buffer(std::shared_ptr<const audio_buffer> b) { source_.set_buffer(std::move(b)); }
    const std::shared_ptr<const audio_buffer>& buffer() const { return source_.buffer(); }
    void set_volume_db(float db);
    float volume_db() const { return source_.volume_db; }
    void set_pitch(float p);
    float pitch() const { return source_.pitch; }
    void set_bus(std::string name) { source_.bus = std::move(name); }
    const std::string& bus() const { return source_.bus; }
    void set_priority(int p) { source_.priority = p; }
    void set_unit_size(float u) { unit_size_ = u; }
    float unit_size() const { return unit_size_; }
    void set_max_distance(float d) { max_distance_ = d; }
    float max_distance() const { return max_distance_; }
    void set_doppler(bool on) { doppler_ = on; }
    bool doppler() const { return doppler_; }
    const glm::vec3& velocity() const { return velocity_; }

    void play(double from_seconds = 0.0);
    void stop();
    bool is_playing() const;
    double playback_position() const;

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override;
    void physics_process(double dt) override;

private:
    mixer* mix() const;
    spatial_params spatial() const;
    sound_source source_;
    float unit_size_ = 1.f;
    float max_distance_ = 0.f;
    bool doppler_ = true;
    glm::vec3 velocity_{0.f};
    glm::vec3 last_position_{0.f};
    bool has_last_ = false;
    connection_id pause_link_ = 0;
};

}  // namespace engine
