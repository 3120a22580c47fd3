/*
 * Mixes both channels to mono, runs that signal through the high-pass and the pre-delay ring, then
 * through two differently tuned banks of parallel combs and serial allpasses, and blends the
 * result back into the caller's buffers. set_params only stores a clamped target; process moves
 * the current values towards it once per block and refreshes the coefficients before it touches a
 * sample. The delay memory is sized in the constructor, so process allocates nothing.
 */
#include "engine/audio/reverb.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Delay lengths in samples at 44.1 kHz; mutually prime so the echoes never line up.
constexpr int COMB_TUNING[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_TUNING[4] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr float FIXED_GAIN = 0.015f;
constexpr float SCALE_WET = 3.f;
constexpr float SCALE_DAMP = 0.4f;
constexpr float SCALE_ROOM = 0.28f;
constexpr float OFFSET_ROOM = 0.7f;
constexpr float MAX_PRE_DELAY_S = 0.5f;
constexpr float GLIDE_SECONDS = 0.05f;

reverb_params clamped(reverb_params p) {
    // std::clamp lets NaN through because its comparisons are false, and a NaN would then
    // circulate in the feedback buffers, so non-finite input becomes 0.
    auto c01 = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; };
    p.room_size = c01(p.room_size);
    p.damping = c01(p.damping);
    p.wet = c01(p.wet);
    p.dry = c01(p.dry);
    p.spread = c01(p.spread);
    p.pre_delay_ms = std::isfinite(p.pre_delay_ms) ? std::clamp(p.pre_delay_ms, 0.f, MAX_PRE_DELAY_S * 1000) : 0.f;
    p.high_pass_hz = std::isfinite(p.high_pass_hz) ? std::max(p.high_pass_hz, 0.f) : 0.f;
    return p;
}
}  // namespace

reverb::reverb(int sample_rate) : rate_(sample_rate > 0 ? sample_rate : 48000) {
    double scale = rate_ / 44100.0;
    for (int side = 0; side < 2; ++side) {
        // Both banks get the same mono input, so the longer right-hand lines are what makes the
        // sides differ. At 48000 Hz the first comb has 1215 samples on the left and 1240 on the
        // right.
        int extra = side * STEREO_SPREAD;
        for (int i = 0; i < 8; ++i)
            combs_[side][i].buf.assign(size_t(std::lround((COMB_TUNING[i] + extra) * scale)), 0.f);
        for (int i = 0; i < 4; ++i)
            allpasses_[side][i].buf.assign(size_t(std::lround((ALLPASS_TUNING[i] + extra) * scale)), 0.f);
    }
    // The extra slot makes the longest delay reachable: at 48000 Hz the ring has 24001 slots, and
    // a delay of 24000 reads the oldest.
    pre_.assign(size_t(MAX_PRE_DELAY_S * static_cast<float>(rate_)) + 1, 0.f);
    snap_params(target_);
}

void reverb::set_params(const reverb_params& p) { target_ = clamped(p); }

void reverb::snap_params(const reverb_params& p) {
    target_ = clamped(p);
    cur_ = target_;
    update_coefficients();
}

void reverb::clear() {
    for (auto& side : combs_)
        for (auto& c : side) {
            std::fill(c.buf.begin(), c.buf.end(), 0.f);
            c.store = 0;
        }
    for (auto& side : allpasses_)
        for (auto& a : side) std::fill(a.buf.begin(), a.buf.end(), 0.f);
    std::fill(pre_.begin(), pre_.end(), 0.f);
    hp_x_ = hp_y_ = 0;
}

void reverb::update_coefficients() {
    // Room sizes 0 to 1 give 0.7 to 0.98. At 1 or above the combs would never die away.
    feedback_ = cur_.room_size * SCALE_ROOM + OFFSET_ROOM;
    damp1_ = cur_.damping * SCALE_DAMP;
    damp2_ = 1.f - damp1_;
    if (cur_.high_pass_hz > 0) {
        float rc = 1.f / (2.f * 3.14159265f * cur_.high_pass_hz);
        hp_coef_ = rc / (rc + 1.f / float(rate_));
    } else {
        hp_coef_ = 1.f;
    }
}

void reverb::process(float* left, float* right, size_t frames) {
    if (frames == 0) return;
    // Glide every parameter by the share of the time constant this block covers.
    float k = 1.f - std::exp(-float(frames) / (GLIDE_SECONDS * float(rate_)));
    reverb_params from = cur_;
    auto glide = [k](float& c, float t) {
        c += (t - c) * k;
        if (std::fabs(t - c) < 1e-5f) c = t;
    };
    glide(cur_.room_size, target_.room_size);
    glide(cur_.damping, target_.damping);
    glide(cur_.wet, target_.wet);
    glide(cur_.dry, target_.dry);
    glide(cur_.spread, target_.spread);
    glide(cur_.pre_delay_ms, target_.pre_delay_ms);
    cur_.high_pass_hz = target_.high_pass_hz;
    update_coefficients();

    const size_t pre_len = pre_.size();
    size_t delay = std::min(pre_len - 1, size_t(cur_.pre_delay_ms * 0.001f * float(rate_)));
    const float inv = 1.f / float(frames);
    const bool hp_on = cur_.high_pass_hz > 0;
    for (size_t i = 0; i < frames; ++i) {
        // Reaches 1 on the last frame, so the ramp ends exactly where the next block's starts.
        float s = float(i + 1) * inv;
        float wet = (from.wet + (cur_.wet - from.wet) * s) * SCALE_WET;
        float dry = from.dry + (cur_.dry - from.dry) * s;
        float spread = from.spread + (cur_.spread - from.spread) * s;
        // Spread 1 keeps each bank on its own side; spread 0 puts half of both on each side, which
        // is mono. The two gains add up to wet either way.
        float wet1 = wet * (spread * 0.5f + 0.5f);
        float wet2 = wet * ((1.f - spread) * 0.5f);

        float in = (left[i] + right[i]) * FIXED_GAIN;
        if (hp_on) {
            float y = hp_coef_ * (hp_y_ + in - hp_x_);
            hp_x_ = in;
            hp_y_ = y;
            in = y;
        }
        pre_[pre_idx_] = in;
        // Adding pre_len first keeps the unsigned subtraction from wrapping. A delay of 0 reads
        // the sample just written.
        size_t read = pre_idx_ + pre_len - delay;
        if (read >= pre_len) read -= pre_len;
        in = pre_[read];
        if (++pre_idx_ == pre_len) pre_idx_ = 0;

        float out[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            float acc = 0;
            for (auto& c : combs_[side]) {
                float o = c.buf[c.idx];
                // A one-pole low-pass inside the feedback loop: highs fade faster than lows. The
                // two weights add up to 1, so damping never raises the loop gain above feedback_.
                c.store = o * damp2_ + c.store * damp1_;
                c.buf[c.idx] = in + c.store * feedback_;
                if (++c.idx == c.buf.size()) c.idx = 0;
                acc += o;
            }
            for (auto& a : allpasses_[side]) {
                float b = a.buf[a.idx];
                a.buf[a.idx] = acc + b * 0.5f;
                acc = b - acc;
                if (++a.idx == a.buf.size()) a.idx = 0;
            }
            out[side] = acc;
        }
        float l = left[i], r = right[i];
        left[i] = out[0] * wet1 + out[1] * wet2 + l * dry;
        right[i] = out[1] * wet1 + out[0] * wet2 + r * dry;
    }
}

}  // namespace engine
