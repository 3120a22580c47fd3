/*
 * Passes a node's sound controls on to its sound_source, looking up the tree's mixer anew for each
 * call.
 */
#include "engine/audio/audio_player.hpp"

#include "engine/core/scene_tree.hpp"

namespace engine {

mixer* audio_player::mix() const { return tree() ? tree()->service<mixer>() : nullptr; }

bool audio_player::set_stream_file(const std::string& path, bool loop) {
    auto bytes = vorbis_stream::read_file(path);
    // Opens the bytes once as a trial, so a bad file leaves the current sound in place.
    if (!vorbis_stream::open(bytes)) return false;
    source_.set_stream_data(std::move(bytes), loop);
    return true;
}

void audio_player::set_volume_db(float db) {
    source_.volume_db = db;
    source_.refresh(mix());
}

void audio_player::set_pitch(float p) {
    source_.pitch = p;
    source_.refresh(mix());
}

void audio_player::play(double from_seconds) { source_.play(mix(), nullptr, from_seconds, !can_process()); }

void audio_player::stop() { source_.stop(mix()); }

bool audio_player::is_playing() const { return source_.is_playing(mix()); }

double audio_player::playback_position() const { return source_.position(mix()); }

void audio_player::enter_tree() {
    // Asks can_process() again at each change, because the process mode may let this node run on
    // during a pause.
    pause_link_ = tree()->paused_changed.connect(this, [this](bool) { source_.set_paused(mix(), !can_process()); });
}

void audio_player::exit_tree() {
    source_.stop(mix());
    // The connected lambda holds this, so the link must not outlast the node's time in the tree.
    tree()->paused_changed.disconnect(pause_link_);
}

}  // namespace engine
