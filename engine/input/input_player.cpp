#include "engine/input/input_player.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"

namespace engine {

namespace {
// Sums of 1/60 fall a hair short of round times; an event at 0.5 s is due on the 30th frame.
constexpr double DUE_SLACK = 1e-9;
}  // namespace

input_player::input_player(input_server& server, input_script script, timing t)
    : server_(server), script_(std::move(script)), timing_(t) {}

void input_player::poll() {
    scene_tree* tree = server_.tree();
    if (!started_) {
        started_ = true;
        now_ = 0;
        if (tree) last_tree_frame_ = tree->frame_count();
    } else if (timing_ == timing::frames) {
        now_ += 1;
    } else if (tree && tree->frame_count() != last_tree_frame_) {
        // The frame that just ended ran under the pause and time scale in force when it began.
        last_tree_frame_ = tree->frame_count();
        if (!was_paused_) now_ += tree->real_delta() * time_scale_;
    }
    if (tree) {
        was_paused_ = tree->paused();
        time_scale_ = tree->time_scale();
    }
    auto& list = script_.entries();
    while (next_ < list.size() && list[next_].at <= now_ + DUE_SLACK) {
        any_input_event copy = list[next_].event;
        ++next_;
        server_.dispatch(std::move(copy));
    }
}

}  // namespace engine
