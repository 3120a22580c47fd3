// The one frame iteration for desktop and web: poll input, up to max_steps fixed physics steps,
// one process frame (timers, tweens, tasks, deferred calls, frees), then render.
//   engine::main_loop loop(tree);
//   loop.poll_input = [&] { window.poll(); };
//   loop.render = [&] { renderer.draw(); };
//   loop.iteration(real_seconds_since_last_frame);
//   loop.set_interpolation(&interp);   // draw bodies between steps (see draw_interpolation)
#pragma once
#include <functional>

#include "engine/core/frame_interpolation.hpp"
#include "engine/core/scene_tree.hpp"

namespace engine {

class main_loop {
public:
    explicit main_loop(scene_tree& tree) : tree_(tree) {}

    void set_physics_hz(int hz) { physics_hz_ = hz < 1 ? 1 : hz; }
    int physics_hz() const { return physics_hz_; }
    void set_max_steps(int n) { max_steps_ = n < 1 ? 1 : n; }
    int max_steps() const { return max_steps_; }
    // Longest frame the loop accepts; a longer one (a stall, a debugger) counts as this long.
    void set_max_frame(double seconds) { max_frame_ = seconds; }
    // After loading: forget the time that piled up, so physics does not rush to catch up.
    void reset_accumulator() { accumulator_ = 0; }

    // Returns the number of physics steps taken.
    int iteration(double real_seconds);

    std::function<void()> poll_input;
    // Runs before each fixed step's node updates, with the unscaled step length.
    std::function<void(double)> before_physics;
    std::function<void()> render;
    double interpolation_fraction() const { return accumulator_ * physics_hz_; }
    void set_interpolation(frame_interpolation* i) { interpolation_ = i; }

private:
    scene_tree& tree_;
    int physics_hz_ = 60;
    int max_steps_ = 4;
    double max_frame_ = 0.25;
    double accumulator_ = 0;
    frame_interpolation* interpolation_ = nullptr;
};

}  // namespace engine
