// The scripted driver: events arrive in the frame (or at the game time) the script says, in its
// order, and two runs of one script give the same play exactly.
#include <gtest/gtest.h>

#include "engine/core/main_loop.hpp"
#include "engine/input/input_player.hpp"
#include "input_test_support.hpp"

using namespace engine;

namespace {

// Writes down, per frame, what it was handed and what the state queries said while processing.
class player_probe : public node {
public:
    explicit player_probe(input_server& in) : in_(in) {}
    std::vector<std::string> log;

protected:
    void unhandled_input(input_event& e) override {
        log.push_back(std::to_string(in_.frame()) + " " + input_test::describe(e));
    }
    void process(double) override {
        if (in_.is_action_just_pressed("schlagen")) log.push_back(std::to_string(in_.frame()) + " just pressed");
        if (in_.is_action_just_released("schlagen")) log.push_back(std::to_string(in_.frame()) + " just released");
    }

private:
    input_server& in_;
};

input_script sample_script() {
    input_script s;
    s.tap(3, key::space, 2);
    s.add(0, mouse_motion_event({1, 2}, {1, 2}));
    s.add(3, pad_axis_event(0, pad_axis::left_x, 0.75f));  // same frame: after the key, as added
    s.add(4, touch_event(0, {10, 10}, true));
    s.action(4, "schlagen", true);
    s.action(4, "schlagen", false);
    s.add(8, touch_drag_event(0, {12, 10}, {2, 0}));
    return s;
}

std::vector<std::string> play(const input_script& script, input_player::timing t, int frames, double dt,
                              double time_scale = 1.0, int pause_from = -1, int pause_to = -1) {
    scene_tree tree;
    input_server in;
    in.attach(tree);
    in.map().add_action("schlagen");
    in.map().add_binding("schlagen", input_binding::physical(key::space));
    auto* probe = tree.root()->make_child<player_probe>(in);
    tree.set_time_scale(time_scale);
    input_player player(in, script, t);
    main_loop loop(tree);
    loop.poll_input = [&] {
        in.begin_frame();
        player.poll();
    };
    for (int i = 0; i < frames; ++i) {
        tree.set_paused(i >= pause_from && i < pause_to);
        loop.iteration(dt);
    }
    EXPECT_TRUE(player.finished());
    return probe->log;
}

}  // namespace

TEST(input_player, frames_script_arrives_in_its_frames_and_order) {
    // The server counts frames from 1; script frame n is the server's frame n + 1.
    auto log = play(sample_script(), input_player::timing::frames, 12, 1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{
                       "1 motion (1,2) (1,2)",
                       "4 key 44 down [schlagen pressed]",
                       "4 pad0 axis 0 0.75",
                       "4 just pressed",  // seen by the process step of the same frame, once
                       "5 touch 0 down (10,10)",
                       "5 action schlagen down [schlagen pressed]",
                       "5 action schlagen up [schlagen released]",  // the key still holds it
                       "6 key 44 up [schlagen released]",
                       "6 just released",
                       "9 drag 0 (12,10) (2,0)",
                   }));
}

TEST(input_player, two_runs_of_one_script_are_the_same) {
    input_script s = sample_script();
    for (int i = 0; i < 50; ++i) s.tap(10 + i * 0.5, i % 2 ? key::space : key::w, 0.25);
    auto a = play(s, input_player::timing::game_time, 800, 0.05);
    auto b = play(s, input_player::timing::game_time, 800, 0.05);
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, b);
}

TEST(input_player, game_time_follows_time_scale_and_stops_while_paused) {
    input_script s;
    s.key(0.5, key::space, true);
    struct c {
        double scale;
        int pause_from, pause_to;
        const char* want;
    } cases[] = {
        {1.0, -1, -1, "6 key 44 down [schlagen pressed]"},   // after 5 frames of 0.1 s
        {0.5, -1, -1, "11 key 44 down [schlagen pressed]"},  // slow motion: twice the frames
        {1.0, 2, 6, "10 key 44 down [schlagen pressed]"},    // four paused frames do not count
    };
    for (auto& k : cases) {
        auto log = play(s, input_player::timing::game_time, 14, 0.1, k.scale, k.pause_from, k.pause_to);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], k.want) << k.scale << " " << k.pause_from;
    }
}
