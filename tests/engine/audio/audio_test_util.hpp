// Small signal helpers for the audio tests: test tones and measurements on rendered output.
#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_buffer.hpp"
#include "engine/audio/mixer.hpp"

namespace audio_test {

constexpr double PI = 3.14159265358979323846;

// The tone starts at phase 0 and peaks at amp. The sample count is cut to a whole number: 0.1 s at
// 48000 gives 4800.
inline std::shared_ptr<const engine::audio_buffer> sine(double hz, double seconds, int rate = 48000, float amp = 0.5f,
                                                        bool loop = false) {
    std::vector<float> s(size_t(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amp * float(std::sin(2 * PI * hz * double(i) / rate));
    return engine::audio_buffer::from_mono(std::move(s), rate, loop);
}

// Noise from a fixed seed. The unsigned arithmetic wraps around, so each call yields the same
// samples.
inline std::shared_ptr<const engine::audio_buffer> burst(double seconds, int rate = 48000) {
    std::vector<float> s(size_t(seconds * rate));
    uint32_t x = 12345;
    for (auto& v : s) {
        x = x * 1664525u + 1013904223u;
        // The upper 24 bits, shifted to be centred on zero, give -1 up to just under 1; halving
        // keeps the peak at 0.5.
        v = float(int32_t(x >> 8) - (1 << 23)) / float(1 << 23) * 0.5f;
    }
    return engine::audio_buffer::from_mono(std::move(s), rate);
}

// One channel (0 left, 1 right) of interleaved stereo, frames [from, to).
inline std::vector<float> channel(const std::vector<float>& st, int ch, size_t from = 0, size_t to = SIZE_MAX) {
    size_t frames = st.size() / 2;
    // The end is clamped to the frames present, and a start at or beyond it yields an empty
    // result.
    to = std::min(to, frames);
    std::vector<float> out;
    for (size_t i = from; i < to; ++i) out.push_back(st[i * 2 + size_t(ch)]);
    return out;
}

inline double rms(const std::vector<float>& s) {
    double e = 0;
    for (float v : s) e += double(v) * v;
    return s.empty() ? 0 : std::sqrt(e / double(s.size()));
}

// Takes an amplitude ratio: 0.5 gives about -6.02, and 0 gives minus infinity.
inline double db(double ratio) { return 20 * std::log10(ratio); }

// Frequency from the rising zero crossings, with the crossing times interpolated.
inline double frequency(const std::vector<float>& s, int rate = 48000) {
    double first = -1, last = -1;
    int count = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            // A step from -0.1 to 0.3 crosses zero a quarter of a sample after i - 1.
            double t = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
            if (first < 0) first = t;
            last = t;
            ++count;
        }
    if (count < 2) return 0;
    // n crossings enclose n - 1 periods: 11 crossings over 4800 samples at 48000 give 10 / 0.1 =
    // 100 Hz.
    return double(count - 1) / ((last - first) / rate);
}

// The first step compares with the sample before from, hence the lower bound of 1.
inline float max_step(const std::vector<float>& s, size_t from = 1, size_t to = SIZE_MAX) {
    float m = 0;
    to = std::min(to, s.size());
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

}  // namespace audio_test
