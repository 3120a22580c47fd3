// The sound output: an SDL audio device at 48 kHz stereo float whose callback runs the mixer.
// When no device opens (no sound card, a server), a silent sink advances the mixer in real
// time instead, so sounds still end when they should and the game runs on.
//   engine::mixer mix;
//   engine::audio_device out(mix);
//   out.open();                              // false: silent
//   tree.set_service<engine::mixer>(&mix);
//   out.update(real_seconds);                // once a frame
// Destroy the device before the mixer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"

namespace engine {

class audio_device {
public:
    explicit audio_device(mixer& m);
    ~audio_device();
    audio_device(const audio_device&) = delete;
    audio_device& operator=(const audio_device&) = delete;

    bool open();
    void close();
    bool is_silent() const { return device_ == 0; }
    const std::string& driver() const { return driver_; }
    // Game thread, once a frame: lets finished sounds go and, when silent, mixes into nothing.
    void update(double real_seconds);

private:
    mixer& mixer_;
    uint32_t device_ = 0;
    bool started_sdl_audio_ = false;
    std::string driver_ = "silent";
    double pending_ = 0;
    std::vector<float> sink_;
};

}  // namespace engine
