// The game's own mixer: voices from buffers, music streams, buses with effects, a listener
// for positional voices. The game thread calls the methods below; they only post commands to a
// lock-free queue. render() runs on the audio callback (or in a test, straight into a buffer).
//   engine::mixer mix;
//   int fx = mix.add_bus("Effekte");                      // sends to "Master"
//   mix.add_reverb(fx, {.room_size = 0.55f, .wet = 0.f});
//   engine::voice_id v = mix.play(buffer, {.volume_db = -6, .pitch = 1.2f, .bus = fx});
//   std::vector<float> out = mix.render_seconds(0.5);    // offline, interleaved stereo
//   mix.collect();                                        // once a frame: lets finished sounds go
// Positional voices: gain 1 up to unit_size, then unit_size / distance, silent beyond
// max_distance (0 = no limit); equal-power panning on the listener's right axis; Doppler from
// the source's and the listener's velocities.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_buffer.hpp"
#include "engine/audio/limiter.hpp"
#include "engine/audio/reverb.hpp"
#include "engine/audio/spsc_queue.hpp"
#include "engine/audio/vorbis_stream.hpp"

namespace engine {

using voice_id = uint32_t;   // 0 = none
using stream_id = uint32_t;  // 0 = none

struct voice_params {
    float volume_db = 0.f;
    float pitch = 1.f;  // 2 = an octave up (and twice as fast)
    bool loop = false;
    int bus = 0;                 // index from add_bus; 0 is "Master"
    int priority = 0;            // a full pool takes the voice of the lowest priority, then the oldest
    double start_seconds = 0.0;  // where in the buffer to begin
    bool paused = false;
};

struct spatial_params {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float unit_size = 1.f;
    float max_distance = 0.f;  // 0 = audible at any distance
    float doppler = 1.f;       // scales the Doppler shift; 0 turns it off
};

struct stream_params {
    float volume_db = 0.f;
    int bus = 0;
    float fade_in_seconds = 0.f;
    bool paused = false;
};

class mixer {
public:
    static constexpr int RATE = 48000;
    static constexpr int MAX_VOICES = 64;
    static constexpr int MAX_BUSES = 16;
    static constexpr int MAX_STREAMS = 4;
    static constexpr int MAX_EFFECTS = 4;
    static constexpr int MASTER = 0;
    static constexpr float SPEED_OF_SOUND = 343.f;

    explicit mixer(int voices = 32);
    ~mixer();
    mixer(const mixer&) = delete;
    mixer& operator=(const mixer&) = delete;

    // ---- voices
    voice_id play(std::shared_ptr<const audio_buffer> buffer, const voice_params& p = {});
    voice_id play_3d(std::shared_ptr<const audio_buffer> buffer, const voice_params& p, const spatial_params& s);
    void stop(voice_id v);
    void set_volume_db(voice_id v, float db);
    void set_pitch(voice_id v, float pitch);
    void set_paused(voice_id v, bool paused);
    void set_spatial(voice_id v, const spatial_params& s);
    bool is_playing(voice_id v) const;           // true from play() until the sound ends or is cut
    double playback_position(voice_id v) const;  // seconds into the buffer; 0 when not playing
    int voice_limit() const { return voice_limit_; }
    int voices_playing() const;

    // ---- listener (forward and up need not be unit length)
    void set_listener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up,
                      const glm::vec3& velocity = glm::vec3(0.f));
    // Counts set_listener calls, so the application can tell whether a listener node spoke.
    uint64_t listener_serial() const { return listener_serial_; }

    // ---- buses: a bus sends to one bus made before it, so "Master" (0) is always last
    int add_bus(const std::string& name, int send_to = MASTER);  // -1 when full or target unknown
    int bus_index(std::string_view name) const;                  // -1 when absent
    int bus_count() const { return int(buses_.size()); }
    const std::string& bus_name(int bus) const;
    void set_bus_volume_db(int bus, float db);
    float bus_volume_db(int bus) const;
    void set_bus_mute(int bus, bool mute);
    bool bus_mute(int bus) const;
    bool set_bus_send(int bus, int target);  // false for a target made after the bus
    int bus_send(int bus) const;             // -1 for "Master" itself

    // ---- effects on a bus, in order; the reverb is the one effect kind
    int add_reverb(int bus, const reverb_params& p);  // effect index, -1 when full
    int bus_effect_count(int bus) const;
    void set_reverb(int bus, int effect, const reverb_params& p);  // glides to the new values
    const reverb_params* reverb_of(int bus, int effect) const;

    // ---- music streams
    stream_id play_stream(std::unique_ptr<vorbis_stream> s, const stream_params& p = {});
    void stop_stream(stream_id s, float fade_out_seconds = 0.f);
    void set_stream_volume_db(stream_id s, float db);  // glides over 50 ms
    void set_stream_paused(stream_id s, bool paused);
    bool is_stream_playing(stream_id s) const;
    // Fades `from` out and the new stream in over the same time, with equal power.
    stream_id crossfade(stream_id from, std::unique_ptr<vorbis_stream> to, float seconds, const stream_params& p = {});

    // ---- the audio side
    void render(float* interleaved_stereo, size_t frames);
    std::vector<float> render_seconds(double seconds);
    // Game thread, once a frame: releases buffers and streams the audio side is done with.
    void collect();
    // Commands the game thread could not post because the queue was full.
    uint64_t dropped_commands() const { return dropped_; }

private:
    struct command;
    struct voice;
    struct stream_slot;
    struct bus_state;
    struct bus_info {
        std::string name;
        float volume_db = 0.f;
        bool mute = false;
        int send = -1;
        std::vector<std::unique_ptr<reverb>> effects;
        std::vector<reverb_params> effect_params;  // what each reverb is gliding to
    };

    bool post(const command& c);
    void post_bus(int bus);
    voice_id start_voice(std::shared_ptr<const audio_buffer> buffer, const voice_params& p, const spatial_params* s);

    // audio side
    void apply(const command& c);
    void render_block(float* out, size_t frames);
    void mix_voice(voice& v, size_t frames);
    void mix_stream(stream_slot& s, size_t frames);
    int find_voice(uint32_t id) const;
    int find_stream(uint32_t id) const;
    void free_voice(int slot);
    void free_stream(int slot);

    int voice_limit_;
    // game-thread side
    std::vector<bus_info> buses_;
    std::unordered_map<voice_id, std::shared_ptr<const audio_buffer>> live_voices_;
    std::unordered_map<stream_id, std::unique_ptr<vorbis_stream>> live_streams_;
    uint32_t next_voice_ = 0;
    uint32_t next_stream_ = 0;
    uint64_t dropped_ = 0;
    uint64_t listener_serial_ = 0;
    limiter master_limiter_{RATE};

    // shared: commands one way, state the game thread may read the other way
    std::unique_ptr<spsc_queue<command, 2048>> queue_;
    std::atomic<uint32_t> slot_voice_[MAX_VOICES];
    std::atomic<uint64_t> slot_frame_[MAX_VOICES];
    std::atomic<uint32_t> handled_voice_{0};
    std::atomic<uint32_t> slot_stream_[MAX_STREAMS];
    std::atomic<uint32_t> handled_stream_{0};

    // audio side only
    std::unique_ptr<voice[]> voices_;
    std::unique_ptr<stream_slot[]> streams_;
    std::unique_ptr<bus_state[]> bus_state_;
    uint64_t serial_ = 0;
    glm::vec3 listener_pos_{0.f}, listener_fwd_{0, 0, -1}, listener_up_{0, 1, 0}, listener_vel_{0.f};
    std::vector<float> scratch_;
};

}  // namespace engine
