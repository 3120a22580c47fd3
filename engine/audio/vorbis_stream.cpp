/*
 * Pulls music through three layers: read_native decodes at the file's own rate and handles
 * looping, next_native_frame hands out single frames from chunk_, and read interpolates between
 * neighbouring frames to reach the output rate. Because chunk_ is filled ahead, calling
 * read_native on a stream that is also used through read takes frames out of its sequence.
 */
#include "engine/audio/vorbis_stream.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {
constexpr size_t CHUNK_FRAMES = 1024;
}  // namespace

std::unique_ptr<vorbis_stream> vorbis_stream::open(std::shared_ptr<const std::vector<uint8_t>> bytes) {
    // The decoder takes the length as an int, so larger data is refused before the cast. The null
    // test also covers a failed read_file.
    if (!bytes || bytes->empty() || bytes->size() > size_t(INT32_MAX)) return nullptr;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes->data(), int(bytes->size()), &error, nullptr);
    if (!v) return nullptr;
    stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate == 0) {
        stb_vorbis_close(v);
        return nullptr;
    }
    std::unique_ptr<vorbis_stream> s(new vorbis_stream());
    // The decoder reads from this memory without copying it, so the stream shares ownership for as
    // long as v_ is open; the destructor closes v_ before this member is released.
    s->bytes_ = std::move(bytes);
    s->v_ = v;
    s->channels_ = info.channels;
    s->rate_ = int(info.sample_rate);
    s->total_frames_ = stb_vorbis_stream_length_in_samples(v);
    s->chunk_.resize(CHUNK_FRAMES * 2);
    return s;
}

std::shared_ptr<const std::vector<uint8_t>> vorbis_stream::read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                        std::istreambuf_iterator<char>());
}

std::unique_ptr<vorbis_stream> vorbis_stream::open_file(const std::string& path) { return open(read_file(path)); }

vorbis_stream::~vorbis_stream() {
    if (v_) stb_vorbis_close(v_);
}

size_t vorbis_stream::read_native(float* stereo, size_t frames) {
    size_t done = 0;
    bool wrapped_empty = false;  // guards against a file that decodes to nothing
    float tmp[512 * 8];
    while (done < frames) {
        int want = int(std::min<size_t>(frames - done, 512));
        int ch = channels_ > 8 ? 8 : channels_;
        int got = stb_vorbis_get_samples_float_interleaved(v_, ch, tmp, want * ch);
        if (got <= 0) {
            // Any decoded frame clears the flag, so only two empty reads in a row, with a rewind
            // between them, end a looping stream.
            if (!loop_ || wrapped_empty) break;
            stb_vorbis_seek_start(v_);
            wrapped_empty = true;
            continue;
        }
        wrapped_empty = false;
        for (int i = 0; i < got; ++i) {
            float l = tmp[i * ch];
            float r = ch >= 2 ? tmp[i * ch + 1] : l;
            stereo[(done + size_t(i)) * 2] = l;
            stereo[(done + size_t(i)) * 2 + 1] = r;
        }
        done += size_t(got);
    }
    return done;
}

bool vorbis_stream::next_native_frame(float& l, float& r) {
    if (chunk_pos_ >= chunk_frames_) {
        if (source_done_) return false;
        chunk_frames_ = read_native(chunk_.data(), CHUNK_FRAMES);
        chunk_pos_ = 0;
        if (chunk_frames_ == 0) {
            source_done_ = true;
            return false;
        }
    }
    l = chunk_[chunk_pos_ * 2];
    r = chunk_[chunk_pos_ * 2 + 1];
    ++chunk_pos_;
    return true;
}

size_t vorbis_stream::read(float* stereo, size_t frames, int out_rate) {
    if (!primed_) {
        primed_ = true;
        // Interpolation needs two frames, so the first call loads both. A source with no frames is
        // finished at once.
        if (!next_native_frame(prev_[0], prev_[1])) finished_ = true;
        cur_valid_ = next_native_frame(cur_[0], cur_[1]);
        if (!cur_valid_) cur_[0] = cur_[1] = 0;
    }
    // Native frames to advance per output frame: 44100 Hz played at 48000 Hz gives 0.91875.
    const double step = out_rate > 0 ? double(rate_) / out_rate : 1.0;
    size_t sounded = 0;
    for (size_t i = 0; i < frames; ++i) {
        if (finished_) {
            stereo[i * 2] = stereo[i * 2 + 1] = 0;
            continue;
        }
        float f = float(frac_);
        stereo[i * 2] = prev_[0] + (cur_[0] - prev_[0]) * f;
        stereo[i * 2 + 1] = prev_[1] + (cur_[1] - prev_[1]) * f;
        ++sounded;
        frac_ += step;
        // A step above 1 can pass several native frames: 96000 Hz played at 48000 Hz takes two per
        // output frame.
        while (frac_ >= 1.0 && !finished_) {
            frac_ -= 1.0;
            // Past the end cur_ is silence, so the last real frame still plays out of prev_ before
            // the stream finishes. A three-frame file at its own rate returns exactly 3 sounded
            // frames.
            if (!cur_valid_) {
                finished_ = true;
                break;
            }
            prev_[0] = cur_[0];
            prev_[1] = cur_[1];
            cur_valid_ = next_native_frame(cur_[0], cur_[1]);
            if (!cur_valid_) cur_[0] = cur_[1] = 0;
        }
    }
    return sounded;
}

}  // namespace engine
