// Plays an input_script into the input server, by frames or by game time, the same way on every
// run. Poll it once per frame where the window's events would be read:
//   engine::input_player player(input, script, engine::input_player::timing::frames);
//   loop.poll_input = [&] { input.begin_frame(); player.poll(); };
// Frames count from the first poll (frame 0). Game time is the sum of the finished frames'
// lengths under the tree's time scale, standing still while the tree is paused; an event is due
// once that sum reaches its time (so game time needs the server attached to a tree).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/input/input_script.hpp"

namespace engine {

class input_server;

class input_player {
public:
    enum class timing { frames, game_time };

    input_player(input_server& server, input_script script, timing t = timing::frames);

    void poll();
    bool finished() const { return next_ >= script_.size(); }
    size_t sent() const { return next_; }
    // Frames polled so far (minus one) or game seconds, in the script's unit.
    double now() const { return now_; }

private:
    input_server& server_;
    input_script script_;
    timing timing_;
    size_t next_ = 0;
    double now_ = 0;
    bool started_ = false;
    uint64_t last_tree_frame_ = 0;
    bool was_paused_ = false;
    double time_scale_ = 1.0;
};

}  // namespace engine
