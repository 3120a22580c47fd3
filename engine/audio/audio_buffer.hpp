// A sound held in memory as float samples (mono or interleaved stereo) at its own rate.
// The mixer resamples it on the fly, so buffers keep the rate they were made at.
//   auto b = engine::audio_buffer::from_mono(std::move(samples), 22050);
//   auto c = engine::audio_buffer::from_pcm16_mono(pcm, 22050, /*loop=*/true);
//   auto d = engine::audio_buffer::load_file("klaenge/schlag.ogg");   // nullptr when unreadable
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class audio_buffer {
public:
    audio_buffer(std::vector<float> interleaved, int channels, int sample_rate, bool loop = false);

    static std::shared_ptr<const audio_buffer> from_mono(std::vector<float> samples, int sample_rate,
                                                         bool loop = false);
    static std::shared_ptr<const audio_buffer> from_pcm16_mono(std::span<const int16_t> samples, int sample_rate,
                                                               bool loop = false);
    // Ogg Vorbis or RIFF WAV, decoded whole; nullptr for a missing or undecodable file.
    static std::shared_ptr<const audio_buffer> load_file(const std::string& path, bool loop = false);

    int channels() const { return channels_; }
    int sample_rate() const { return rate_; }
    size_t frames() const { return frames_; }
    double seconds() const { return rate_ > 0 ? double(frames_) / rate_ : 0.0; }
    // A looping buffer plays forward from its first to its last frame and starts over.
    bool loop() const { return loop_; }
    const float* data() const { return data_.data(); }
    float sample(size_t frame, int channel = 0) const { return data_[frame * channels_ + channel]; }

private:
    std::vector<float> data_;
    int channels_;
    int rate_;
    size_t frames_;
    bool loop_;
};

}  // namespace engine
