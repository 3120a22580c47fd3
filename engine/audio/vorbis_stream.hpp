// An Ogg Vorbis file decoded bit by bit while it plays (music), with loop and resampling to
// the mixer's rate. The mixer owns a stream once it plays; the game thread never touches it then.
//   auto s = engine::vorbis_stream::open_file("klaenge/musik_stadt.ogg");  // nullptr if unreadable
//   s->set_loop(true);
//   mixer.play_stream(std::move(s), {.volume_db = -15});
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace engine {

class vorbis_stream {
public:
    static std::unique_ptr<vorbis_stream> open(std::shared_ptr<const std::vector<uint8_t>> bytes);
    static std::unique_ptr<vorbis_stream> open_file(const std::string& path);
    // The whole file, for players that open a fresh stream on every play; nullptr if unreadable.
    static std::shared_ptr<const std::vector<uint8_t>> read_file(const std::string& path);
    ~vorbis_stream();
    vorbis_stream(const vorbis_stream&) = delete;
    vorbis_stream& operator=(const vorbis_stream&) = delete;

    int channels() const { return channels_; }
    int sample_rate() const { return rate_; }
    size_t total_frames() const { return total_frames_; }
    void set_loop(bool on) { loop_ = on; }
    bool loop() const { return loop_; }
    // True once a stream without loop has played its last frame.
    bool finished() const { return finished_; }

    // Frames at the file's own rate, stereo interleaved (mono is doubled); wraps to the start
    // when looping; returns 0 at the end.
    size_t read_native(float* stereo, size_t frames);
    // Frames resampled to out_rate, stereo interleaved; after the end the rest is silence.
    // Returns how many frames carried sound.
    size_t read(float* stereo, size_t frames, int out_rate);

private:
    vorbis_stream() = default;
    bool next_native_frame(float& l, float& r);

    std::shared_ptr<const std::vector<uint8_t>> bytes_;
    stb_vorbis* v_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    size_t total_frames_ = 0;
    bool loop_ = false;
    bool finished_ = false;
    bool source_done_ = false;

    // Decoded frames waiting to be resampled.
    std::vector<float> chunk_;
    size_t chunk_frames_ = 0;
    size_t chunk_pos_ = 0;
    // Linear interpolation between the two frames around the read position.
    bool primed_ = false;
    float prev_[2] = {0, 0};
    float cur_[2] = {0, 0};
    bool cur_valid_ = true;
    double frac_ = 0;
};

}  // namespace engine
