// What main_loop asks of whoever draws moving things between two fixed steps: note the state
// before each step, then around the drawing put things where they are at the fraction of the
// step that has passed, and back afterwards. engine/scene3d's draw_interpolation is the one.
//   loop.set_interpolation(&interp);
#pragma once

namespace engine {

class frame_interpolation {
public:
    virtual ~frame_interpolation() = default;
    virtual void before_step() = 0;
    // `fraction` 0..1: how far the time has come from the last step towards the next one.
    virtual void begin_draw(double fraction) = 0;
    virtual void end_draw() = 0;
};

}  // namespace engine
