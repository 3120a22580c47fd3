/*
 * Builds sound buffers from raw samples, 16-bit PCM, WAV files or Ogg Vorbis files. Every route
 * ends in the one constructor, which settles the channel count, rate and frame count. The
 * factories return shared pointers to const buffers, so the samples stay as they are once handed
 * out. WAV files go through SDL and other files through vorbis_stream; a failed load gives a null
 * pointer.
 */
#include "engine/audio/audio_buffer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/vorbis_stream.hpp"

namespace engine {

// frames_ is worked out from data_ and channels_, which the class declares before it and so
// initialises first; keep that order. Channel counts are clamped to 1 or 2, and a rate of zero or
// less becomes 48000.
audio_buffer::audio_buffer(std::vector<float> interleaved, int channels, int sample_rate, bool loop)
    : data_(std::move(interleaved)),
      channels_(std::clamp(channels, 1, 2)),
      rate_(sample_rate > 0 ? sample_rate : 48000),
      frames_(data_.size() / size_t(channels_)),
      loop_(loop) {
    // Drops an incomplete last frame: 7 floats in stereo make 3 frames, so 6 floats stay.
    data_.resize(frames_ * size_t(channels_));
}

std::shared_ptr<const audio_buffer> audio_buffer::from_mono(std::vector<float> samples, int sample_rate, bool loop) {
    return std::make_shared<const audio_buffer>(std::move(samples), 1, sample_rate, loop);
}

std::shared_ptr<const audio_buffer> audio_buffer::from_pcm16_mono(std::span<const int16_t> samples, int sample_rate,
                                                                  bool loop) {
    std::vector<float> f(samples.size());
    // -32768 becomes exactly -1, and 32767 lands just below 1.
    for (size_t i = 0; i < samples.size(); ++i) f[i] = float(samples[i]) / 32768.f;
    return from_mono(std::move(f), sample_rate, loop);
}

namespace {

// The suffix must be lower case, since only the characters of s are lowered.
bool ends_with_ci(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

std::shared_ptr<const audio_buffer> load_wav(const std::string& path, bool loop) {
    SDL_AudioSpec wav_format;
    Uint8* raw = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav_format, &raw, &len)) return nullptr;
    int channels = wav_format.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    std::shared_ptr<const audio_buffer> result;
    if (SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq, AUDIO_F32SYS, Uint8(channels),
                          wav_format.freq) >= 0) {
        // SDL converts in place and the data may grow on the way, as when 16-bit samples become
        // floats, so the buffer is made len_mult times as large.
        std::vector<Uint8> work(size_t(len) * size_t(cvt.len_mult));
        std::copy(raw, raw + len, work.begin());
        cvt.buf = work.data();
        cvt.len = int(len);
        if (SDL_ConvertAudio(&cvt) == 0) {
            // len_cvt is the size in bytes after conversion, which can be less than the work
            // buffer holds.
            std::vector<float> f(size_t(cvt.len_cvt) / sizeof(float));
            std::memcpy(f.data(), work.data(), f.size() * sizeof(float));
            result = std::make_shared<const audio_buffer>(std::move(f), channels, wav_format.freq, loop);
        }
    }
    SDL_FreeWAV(raw);
    return result;
}

}  // namespace

std::shared_ptr<const audio_buffer> audio_buffer::load_file(const std::string& path, bool loop) {
    if (ends_with_ci(path, ".wav")) return load_wav(path, loop);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>());
    auto stream = vorbis_stream::open(bytes);
    if (!stream) return nullptr;
    std::vector<float> all;
    std::vector<float> chunk(4096 * 2);
    for (;;) {
        size_t got = stream->read_native(chunk.data(), 4096);
        if (got == 0) break;
        // read_native counts frames, so each one adds two floats.
        all.insert(all.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(got * 2));
    }
    // The stream hands out stereo; keep mono files mono.
    if (stream->channels() == 1) {
        std::vector<float> mono(all.size() / 2);
        for (size_t i = 0; i < mono.size(); ++i) mono[i] = all[2 * i];
        return std::make_shared<const audio_buffer>(std::move(mono), 1, stream->sample_rate(), loop);
    }
    return std::make_shared<const audio_buffer>(std::move(all), 2, stream->sample_rate(), loop);
}

}  // namespace engine
