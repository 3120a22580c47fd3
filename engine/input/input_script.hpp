// A timed list of input events for tests that play the game; input_player sends them.
// Times are frame numbers or seconds of game time, whichever the player is told.
//   engine::input_script s;
//   s.key(10, engine::key::w, true).key(70, engine::key::w, false)   // hold W for 60 frames
//    .tap(80, engine::key::space, 2)                                 // press, release 2 later
//    .add(90, engine::action_event("schlagen", true));
// Events at the same time go out in the order they were added.
#pragma once
#include <vector>

#include "engine/input/input_events.hpp"

namespace engine {

class input_script {
public:
    struct entry {
        double at;
        any_input_event event;
    };

    input_script& add(double at, any_input_event e);
    input_script& key(double at, engine::key k, bool pressed);
    input_script& tap(double at, engine::key k, double hold);
    input_script& action(double at, std::string name, bool pressed, float strength = 1.f);

    const std::vector<entry>& entries() const { return entries_; }  // by time, stable
    size_t size() const { return entries_.size(); }

private:
    std::vector<entry> entries_;
};

}  // namespace engine
