/*
 * Holds one sound, either an audio buffer or shared Ogg bytes, starts it on a mixer and keeps the
 * returned id so that later calls can reach it. Setting one kind of source drops the other, so
 * play finds at most one. Changes to volume_db and pitch reach a sound that is already playing
 * only through refresh.
 */
#include "engine/audio/sound_source.hpp"

namespace engine {

void sound_source::set_buffer(std::shared_ptr<const audio_buffer> b) {
    buffer_ = std::move(b);
    ogg_.reset();
}

void sound_source::set_stream_data(std::shared_ptr<const std::vector<uint8_t>> ogg, bool loop) {
    ogg_ = std::move(ogg);
    ogg_loop_ = loop;
    buffer_.reset();
}

void sound_source::play(mixer* m, const spatial_params* spatial, double from_seconds, bool paused) {
    if (!m) return;
    // Must come before the ids are overwritten; otherwise the old sound would play on with nothing
    // here able to stop it.
    stop(m);
    int b = m->bus_index(bus);
    if (b < 0) b = mixer::MASTER;
    if (buffer_) {
        voice_params p{.volume_db = volume_db,
                       .pitch = pitch,
                       .loop = buffer_->loop(),
                       .bus = b,
                       .priority = priority,
                       .start_seconds = from_seconds,
                       .paused = paused};
        voice_ = spatial ? m->play_3d(buffer_, p, *spatial) : m->play(buffer_, p);
    } else if (ogg_) {
        auto s = vorbis_stream::open(ogg_);
        // Each play opens its own decoder on the shared bytes. If that fails, nothing sounds and
        // both ids stay 0 from the stop above.
        if (!s) return;
        s->set_loop(ogg_loop_);
        stream_ = m->play_stream(std::move(s), {.volume_db = volume_db, .bus = b, .paused = paused});
    }
}

void sound_source::stop(mixer* m) {
    if (!m) return;
    if (voice_) m->stop(voice_);
    if (stream_) m->stop_stream(stream_);
    voice_ = 0;
    stream_ = 0;
}

bool sound_source::is_playing(const mixer* m) const {
    if (!m) return false;
    return (voice_ && m->is_playing(voice_)) || (stream_ && m->is_stream_playing(stream_));
}

double sound_source::position(const mixer* m) const { return m && voice_ ? m->playback_position(voice_) : 0.0; }

void sound_source::refresh(mixer* m) {
    if (!m) return;
    if (voice_) {
        m->set_volume_db(voice_, volume_db);
        m->set_pitch(voice_, pitch);
    }
    if (stream_) m->set_stream_volume_db(stream_, volume_db);
}

void sound_source::set_spatial(mixer* m, const spatial_params& s) {
    if (m && voice_) m->set_spatial(voice_, s);
}

void sound_source::set_paused(mixer* m, bool paused) {
    if (!m) return;
    if (voice_) m->set_paused(voice_, paused);
    if (stream_) m->set_stream_paused(stream_, paused);
}

}  // namespace engine
