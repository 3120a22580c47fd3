// A node that plays one sound at a time through the tree's mixer service; it pauses with the
// game unless its process mode says otherwise (music players are set to always).
//   auto* p = parent->make_child<engine::audio_player>("Wind");
//   p->set_buffer(wind_loop);
//   p->set_volume_db(-20);
//   p->play();
//   musik->set_stream_file("klaenge/musik_stadt.ogg", /*loop=*/true);
// Without a mixer service in the tree every call is a quiet no-op.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_source.hpp"
#include "engine/core/node.hpp"

namespace engine {

class audio_player : public node {
public:
    explicit audio_player(std::string name = "") : node(std::move(name)) {}

    void set_buffer(std::shared_ptr<const audio_buffer> b) { source_.set_buffer(std::move(b)); }
    void set_stream_data(std::shared_ptr<const std::vector<uint8_t>> ogg, bool loop) {
        source_.set_stream_data(std::move(ogg), loop);
    }
    // Music: an Ogg Vorbis file streamed while it plays; false (and nothing set) when the file
    // is missing or is not Ogg Vorbis.
    bool set_stream_file(const std::string& path, bool loop);
    const std::shared_ptr<const audio_buffer>& buffer() const { return source_.buffer(); }
    void set_volume_db(float db);
    float volume_db() const { return source_.volume_db; }
    void set_pitch(float p);
    float pitch() const { return source_.pitch; }
    void set_bus(std::string name) { source_.bus = std::move(name); }
    const std::string& bus() const { return source_.bus; }
    void set_priority(int p) { source_.priority = p; }

    void play(double from_seconds = 0.0);
    void stop();
    bool is_playing() const;
    double playback_position() const;

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    mixer* mix() const;
    sound_source source_;
    connection_id pause_link_ = 0;
};

}  // namespace engine
