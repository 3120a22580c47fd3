/*
 * Turns uneven frame times into fixed physics steps, carrying the remainder in accumulator_ to the
 * next call and using it as the drawing fraction.
 */
#include "engine/core/main_loop.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

int main_loop::iteration(double real_seconds) {
    real_seconds = std::clamp(real_seconds, 0.0, max_frame_);
    if (poll_input) poll_input();
    const double step = 1.0 / physics_hz_;
    accumulator_ += real_seconds;
    // The small tolerance counts a step that rounding left just short; the accumulator may then
    // dip below zero, which is reset after the loop.
    int steps = static_cast<int>(std::floor(accumulator_ / step + 1e-9));
    if (steps > max_steps_) {
        // Drop what exceeds the cap: the game slows down instead of spiralling.
        accumulator_ -= (steps - max_steps_) * step;
        steps = max_steps_;
    }
    for (int i = 0; i < steps; ++i) {
        if (interpolation_) interpolation_->before_step();
        if (before_physics) before_physics(step);
        tree_.physics_frame(step);
        accumulator_ -= step;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    tree_.process_frame(real_seconds);
    if (render) {
        if (interpolation_) interpolation_->begin_draw(interpolation_fraction());
        render();
        if (interpolation_) interpolation_->end_draw();
    }
    return steps;
}

}  // namespace engine
