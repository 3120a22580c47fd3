// A Freeverb-style stereo reverb (eight damped combs and four allpasses per side), with a
// pre-delay and a high-pass on what goes into the room. Parameter changes glide over ~50 ms,
// so the game can move the wet level every half second without zipper noise.
//   engine::reverb r(48000);
//   r.set_params({.room_size = 0.55f, .damping = 0.6f, .wet = 0.f, .dry = 1.f, .spread = 0.8f});
//   r.process(left, right, frames);   // in place
#pragma once
#include <cstddef>
#include <vector>

namespace engine {

struct reverb_params {
    float room_size = 0.8f;      // 0..1: longer tail
    float damping = 0.5f;        // 0..1: darker tail
    float wet = 0.5f;            // level of the room, 0..1
    float dry = 1.0f;            // level of the direct sound, 0..1 (1 = unchanged)
    float spread = 1.0f;         // stereo width of the room, 0..1
    float pre_delay_ms = 150.f;  // gap before the room answers, 0..500
    float high_pass_hz = 0.f;    // keeps low rumble out of the room; 0 = off
};

class reverb {
public:
    explicit reverb(int sample_rate);

    void set_params(const reverb_params& p);   // glides towards the new values
    void snap_params(const reverb_params& p);  // jumps there at once (set-up)
    const reverb_params& params() const { return target_; }
    void clear();  // empties the room
    void process(float* left, float* right, size_t frames);

private:
    struct comb {
        std::vector<float> buf;
        size_t idx = 0;
        float store = 0;
    };
    struct allpass {
        std::vector<float> buf;
        size_t idx = 0;
    };
    void update_coefficients();

    int rate_;
    reverb_params target_;
    reverb_params cur_;
    comb combs_[2][8];
    allpass allpasses_[2][4];
    std::vector<float> pre_;
    size_t pre_idx_ = 0;
    float hp_x_ = 0, hp_y_ = 0;
    float feedback_ = 0, damp1_ = 0, damp2_ = 0;
    float hp_coef_ = 1;
};

}  // namespace engine
