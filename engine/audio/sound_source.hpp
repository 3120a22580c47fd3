// What a player node plays and how: a buffer (effects) or Ogg data (music), level, pitch, bus,
// priority, position. Shared by audio_player and audio_player_3d; it talks to the mixer.
//   engine::sound_source s;
//   s.set_buffer(buffer);
//   s.play(mix, nullptr);     // plain; pass spatial_params for a positional voice
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace engine {

class sound_source {
public:
    void set_buffer(std::shared_ptr<const audio_buffer> b);
    void set_stream_data(std::shared_ptr<const std::vector<uint8_t>> ogg, bool loop);
    const std::shared_ptr<const audio_buffer>& buffer() const { return buffer_; }
    bool has_sound() const { return buffer_ || ogg_; }

    float volume_db = 0.f;
    float pitch = 1.f;
    std::string bus = "Master";
    int priority = 0;

    // Restarts from `from_seconds`, cutting what played before.
    void play(mixer* m, const spatial_params* spatial, double from_seconds = 0, bool paused = false);
    void stop(mixer* m);
    bool is_playing(const mixer* m) const;
    double position(const mixer* m) const;
    // Pushes the current level and pitch to a playing sound.
    void refresh(mixer* m);
    void set_spatial(mixer* m, const spatial_params& s);
    void set_paused(mixer* m, bool paused);

private:
    std::shared_ptr<const audio_buffer> buffer_;
    std::shared_ptr<const std::vector<uint8_t>> ogg_;
    bool ogg_loop_ = false;
    voice_id voice_ = 0;
    stream_id stream_ = 0;
};

}  // namespace engine
