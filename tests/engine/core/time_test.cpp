/*
 * Drives a scene tree with frames of chosen length and checks what depends on time: waiting
 * coroutine tasks, timers, tweens, easing curves and the main loop's fixed steps. Time passes only
 * through process_frame(), physics_frame() or the loop's iteration(), so results can be tied to an
 * exact frame. Tasks and tweens belong to a node and must end with it, which several tests provoke
 * by freeing the owner halfway. The random generator is tested on its own, without a tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/main_loop.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"

using namespace engine;

namespace {

// A plain node that exists only to own tasks and tweens.
struct holder : node {
    using node::node;
};

// Runs `frames` frames of `dt` seconds each.
void run(scene_tree& tree, int frames, double dt) {
    for (int i = 0; i < frames; ++i) tree.process_frame(dt);
}

// The arguments are copied into the coroutine, but `hits` is a bare pointer: its target has to
// live until the task has ended.
task waiter(clocks kind, double seconds, int* hits) {
    co_await wait(seconds, kind);
    ++*hits;
}

}  // namespace

struct clock_case {
    clocks kind;
    bool paused;
    double scale;
    // Frames of 0.1 s until a 1 s wait ends; -1 never within 40 frames.
    int frames_needed;
};

// Runs the same one-second wait as a task, a timer and a tween under one clock setting; they have
// to end on the same frame.
class four_kinds_of_time : public ::testing::TestWithParam<clock_case> {};

TEST_P(four_kinds_of_time, waits_timers_and_tweens_agree) {
    auto c = GetParam();
    scene_tree tree;
    tree.set_paused(c.paused);
    tree.set_time_scale(c.scale);
    auto* h = tree.root()->make_child<holder>("H");
    // Without this, a paused tree could stop the owner and hide whether the clock itself stands
    // still.
    h->set_process_mode(process_mode::always);  // the owner itself runs; the clock decides
    int task_hits = 0, timer_hits = 0;
    h->start(waiter(c.kind, 1.0, &task_hits));
    auto t = tree.create_timer(1.0, c.kind);
    t->timeout.connect([&] { ++timer_hits; });
    float value = 0;
    auto& tw = h->create_tween().set_clock(c.kind);
    tw.method<float>([&](float v) { value = v; }, 0.f, 1.f, 1.0);

    int frames = 0;
    // Ten doubles of 0.1 add up to slightly less than 1.0, so ending on frame 10 and not 11 needs
    // some allowance for rounding. The cap of 40 ends the loop for clocks that stand still.
    while (task_hits == 0 && frames < 40) {
        tree.process_frame(0.1);
        ++frames;
    }
    if (c.frames_needed < 0) {
        EXPECT_EQ(task_hits, 0);
        EXPECT_EQ(timer_hits, 0);
        EXPECT_FLOAT_EQ(value, 0.f);
    } else {
        EXPECT_EQ(frames, c.frames_needed);
        EXPECT_EQ(timer_hits, 1);
        EXPECT_FLOAT_EQ(value, 1.f);
    }
}

// The frames needed are 1 s / (0.1 s * scale) where the clock obeys the scale: 20 at 0.5 and 5 at
// 2.0. The unscaled and real clocks take 10 at whatever scale is set. Both game clocks stop in a
// pause, and both real ones run on.
INSTANTIATE_TEST_SUITE_P(
    table, four_kinds_of_time,
    ::testing::Values(clock_case{clocks::game, false, 1.0, 10}, clock_case{clocks::game, false, 0.5, 20},
                      clock_case{clocks::game, true, 1.0, -1}, clock_case{clocks::game_unscaled, false, 0.25, 10},
                      clock_case{clocks::game_unscaled, true, 1.0, -1}, clock_case{clocks::real, true, 0.25, 10},
                      clock_case{clocks::real, false, 2.0, 10}, clock_case{clocks::real_scaled, true, 2.0, 5},
                      clock_case{clocks::real_scaled, false, 0.5, 20}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(tasks, sequence_of_waits_and_frames) {
    scene_tree tree;
    auto* h = tree.root()->make_child<holder>("H");
    std::vector<int> marks;
    // The captures live in the lambda object, not in the coroutine, so `sub` and `seq` are kept as
    // named variables that outlast their tasks.
    auto sub = [&]() -> task {
        marks.push_back(2);
        co_await next_frame();
        marks.push_back(3);
    };
    auto seq = [&]() -> task {
        marks.push_back(1);
        co_await sub();
        co_await wait(0.25, clocks::game);
        marks.push_back(4);
        co_await next_physics_frame();
        marks.push_back(5);
    };
    h->start(seq());
    EXPECT_EQ(marks, (std::vector<int>{1, 2}));  // runs until its first wait at once
    tree.process_frame(0.1);
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3}));
    // The 0.25 s wait began during the previous frame. These two frames give it 0.2 s, and the
    // third reaches 0.3 s and lets mark 4 through.
    run(tree, 2, 0.1);
    EXPECT_EQ(marks.size(), 3u);
    tree.process_frame(0.1);
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4}));
    // An ordinary frame must not wake a task that waits for a physics frame.
    tree.process_frame(0.1);
    EXPECT_EQ(marks.size(), 4u);
    tree.physics_frame(1.0 / 60);
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(h->running_tasks(), 0u);
}

TEST(tasks, owner_freed_while_waiting_never_resumes) {
    // Freed by queue_free, by direct removal, and with the wait inside a nested task.
    for (int way = 0; way < 3; ++way) {
        scene_tree tree;
        auto* h = tree.root()->make_child<holder>("H");
        int after = 0;
        auto inner = [&]() -> task {
            co_await wait(0.5, clocks::real);
            ++after;
        };
        // Way 2 puts the wait one level deeper, so freeing the owner has to end both coroutines;
        // either of them resuming would raise `after`.
        auto outer = [&]() -> task {
            if (way == 2)
                co_await inner();
            else
                co_await wait(0.5, clocks::real);
            ++after;
        };
        h->start(outer());
        tree.process_frame(0.1);
        // remove_child() hands over ownership and reset() destroys the node at once, while
        // queue_free() leaves it to the tree.
        if (way == 1)
            tree.root()->remove_child(h).reset();
        else
            h->queue_free();
        // Two seconds are four times the wait, on a clock that neither pause nor scale holds back.
        run(tree, 20, 0.1);
        EXPECT_EQ(after, 0) << "way " << way;
    }
}

TEST(tasks, task_awaits_a_tween) {
    scene_tree tree;
    auto* h = tree.root()->make_child<holder>("H");
    float v = 0;
    bool done = false;
    auto seq = [&]() -> task {
        auto& tw = h->create_tween();
        tw.method<float>([&](float x) { v = x; }, 0.f, 10.f, 0.3);
        co_await tw.finished();
        done = true;
    };
    h->start(seq());
    run(tree, 2, 0.1);
    EXPECT_FALSE(done);
    // The third frame reaches 0.3 s: the tween sets its end value, and the awaiting task goes on
    // in the same frame.
    tree.process_frame(0.1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(v, 10.f);
}

TEST(tweens, sequence_parallel_interval_callback_and_loops) {
    scene_tree tree;
    auto* h = tree.root()->make_child<holder>("H");
    float a = 0, b = 0;
    std::vector<double> calls;
    auto& tw = h->create_tween();
    tw.method<float>([&](float x) { a = x; }, 0.f, 1.f, 1.0);
    // parallel() joins this step to the one before, so both start at 0 and the interval follows
    // the longer one, from 1.0 s to 1.5 s.
    tw.parallel().method<float>([&](float x) { b = x; }, 0.f, 2.f, 0.5);
    tw.interval(0.5);
    tw.callback([&] { calls.push_back(tw.elapsed()); });
    tree.process_frame(0.25);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    tree.process_frame(0.5);
    // At 0.75 s this 0.5 s step is over and holds its end value while `a` is still on its way.
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    tree.process_frame(0.5);
    EXPECT_TRUE(calls.empty());  // interval runs until 1.5 s
    // The total is now 1.75 s, so the interval is over and the callback has run once.
    tree.process_frame(0.5);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(tw.is_running());

    // A property step reads its start value when it begins, not when it is made.
    float p = 5;
    int loops = 0;
    auto& t2 = h->create_tween().set_loops(3);
    t2.property<float>([&] { return p; }, [&](float x) { p = x; }, 10.f, 0.2);
    t2.callback([&] { ++loops; });
    // Changed after the tween was made but before its first frame: halfway from 8 to 10 is 9,
    // while a start value read too early would give 7.5.
    p = 8;
    tree.process_frame(0.1);
    EXPECT_FLOAT_EQ(p, 9.f);
    // Three rounds of 0.2 s need 0.6 s; the frames go on to 1.1 s to show that no fourth round
    // starts.
    run(tree, 10, 0.1);
    EXPECT_EQ(loops, 3);
}

TEST(tweens, die_with_their_owner_and_stop_on_kill) {
    scene_tree tree;
    auto* h = tree.root()->make_child<holder>("H");
    float v = 0;
    h->create_tween().method<float>([&](float x) { v = x; }, 0.f, 1.f, 1.0);
    tree.process_frame(0.5);
    h->queue_free();
    tree.process_frame(0.1);
    // Read one frame after queue_free(), since the tween may still move during the frame in which
    // its owner goes.
    float frozen = v;
    run(tree, 10, 0.1);
    EXPECT_FLOAT_EQ(v, frozen);

    auto* h2 = tree.root()->make_child<holder>("H2");
    auto& tw = h2->create_tween();
    tw.method<float>([&](float x) { v = x; }, 0.f, 1.f, 1.0);
    tree.process_frame(0.5);
    tw.kill();
    run(tree, 10, 0.1);
    // kill() leaves the value where it was, halfway, and does not jump to the end.
    EXPECT_FLOAT_EQ(v, 0.5f);
}

// One point on a curve: at progress `x` the eased value must be `expected`.
struct ease_case {
    trans t;
    ease e;
    double x, expected;
};

TEST(tweens, easing_curves_at_known_points) {
    // The expected values are worked out apart from the code under test. Quad out at 0.5 is 1 -
    // 0.5 * 0.5 = 0.75, and cubic in_out at 0.25 is 4 * 0.25^3 = 0.0625.
    const ease_case cases[] = {
        {trans::linear, ease::in, 0.3, 0.3},
        {trans::quad, ease::in, 0.5, 0.25},
        {trans::quad, ease::out, 0.5, 0.75},
        {trans::cubic, ease::in_out, 0.25, 0.0625},
        {trans::cubic, ease::in_out, 0.5, 0.5},
        {trans::sine, ease::in, 0.5, 1.0 - std::cos(M_PI / 4)},
        {trans::sine, ease::out, 0.5, std::sin(M_PI / 4)},
        {trans::quart, ease::in, 0.5, 0.0625},
        {trans::quint, ease::out, 0.5, 1.0 - 0.03125},
        {trans::expo, ease::out, 0.5, 1.0 - std::pow(2.0, -5.0)},
        {trans::circ, ease::in, 0.6, 0.2},
        {trans::back, ease::in, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {trans::bounce, ease::out, 1.0 / 2.75, 1.0},
        {trans::bounce, ease::out, 0.5, 7.5625 * (0.5 - 1.5 / 2.75) * (0.5 - 1.5 / 2.75) + 0.75},
        {trans::elastic, ease::out, 1.0, 1.0},
    };
    for (auto& c : cases)
        EXPECT_NEAR(ease_value(c.t, c.e, c.x), c.expected, 1e-9)
            << "trans " << int(c.t) << " ease " << int(c.e) << " x " << c.x;
    // Every curve starts at 0 and ends at 1; back overshoots below 0 on the way in.
    for (int t = 0; t <= int(trans::bounce); ++t)
        for (int e = 0; e <= int(ease::out_in); ++e) {
            // The loops count through the enum values up to bounce and out_in, so a value added
            // after either of these would not be reached.
            EXPECT_DOUBLE_EQ(ease_value(trans(t), ease(e), 0.0), 0.0);
            EXPECT_DOUBLE_EQ(ease_value(trans(t), ease(e), 1.0), 1.0);
        }
    EXPECT_LT(ease_value(trans::back, ease::in, 0.2), 0.0);
    // Elastic swings past its goal early on: the usual formula gives 1.25 here.
    EXPECT_GT(ease_value(trans::elastic, ease::out, 0.1), 1.0);
}

TEST(main_loop, fixed_steps_cap_and_clamp) {
    scene_tree tree;
    // Counts the physics steps that really reach a node, to compare with what iteration() returns.
    struct counter : node {
        using node::node;
        int steps = 0;
        void physics_process(double) override { ++steps; }
    };
    auto* c = tree.root()->make_child<counter>("C");
    main_loop loop(tree);
    int renders = 0;
    loop.render = [&] { ++renders; };
    EXPECT_EQ(loop.iteration(1.0 / 60), 1);
    EXPECT_EQ(loop.iteration(0.5 / 60), 0);
    EXPECT_EQ(loop.iteration(0.5 / 60), 1);  // leftovers add up
    EXPECT_EQ(loop.iteration(0.2), 4);       // 12 steps due, capped at 4, the rest dropped
    // One step, not five: the 8 steps cut off by the cap are not made up for later.
    EXPECT_EQ(loop.iteration(1.0 / 60), 1);
    loop.set_physics_hz(30);
    EXPECT_EQ(loop.iteration(1.0 / 30), 1);
    EXPECT_EQ(loop.iteration(10.0), 4);  // a stall is clamped, then capped
    // The returned counts add up: 1 + 0 + 1 + 4 + 1 + 1 + 4 = 12. Rendering happens once per
    // iteration, even in the one without a physics step, hence 7.
    EXPECT_EQ(c->steps, 12);
    EXPECT_EQ(renders, 7);
    EXPECT_EQ(tree.frame_count(), 7u);
}

TEST(pcg32, matches_the_reference_stream_and_maps_ranges) {
    pcg32 r(42, 54);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected) EXPECT_EQ(r.next_u32(), e);
    pcg32 g(3417);
    bool lo = false, hi = false;
    for (int i = 0; i < 10000; ++i) {
        float f = g.randf();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
        int k = g.randi_range(-2, 2);
        ASSERT_GE(k, -2);
        ASSERT_LE(k, 2);
        // Both ends of randi_range() belong to the range, so -2 and 2 must each turn up among the
        // 10000 draws. The float ranges leave out their upper end.
        lo |= k == -2;
        hi |= k == 2;
        float x = g.randf_range(3.f, 5.f);
        ASSERT_GE(x, 3.f);
        ASSERT_LT(x, 5.f);
    }
    EXPECT_TRUE(lo && hi);
    EXPECT_EQ(g.randi_range(7, 7), 7);
    // An empty range has to give 0 instead of dividing by zero.
    EXPECT_EQ(g.bounded(0), 0u);
    // Equal seeds must give equal streams, which anything replayed from a seed relies on.
    pcg32 a(3417), b(3417);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next_u32(), b.next_u32());
}

TEST(tasks, nested_tasks_that_finish_at_once_or_later_both_hand_back) {
    scene_tree tree;
    auto* h = tree.root()->make_child<holder>("H");
    std::vector<int> marks;
    // Finishes without ever waiting, so control has to return to the awaiting task within the same
    // call.
    auto sofort = [&](int n) -> task {
        marks.push_back(n);
        co_return;
    };
    auto spaeter = [&](int n) -> task {
        co_await wait(0.1, clocks::game);
        marks.push_back(n);
    };
    auto kette = [&]() -> task {
        co_await sofort(1);
        co_await sofort(2);  // two in a row without any wait: no suspension of the caller
        marks.push_back(3);
        co_await spaeter(4);
        co_await sofort(5);
        co_await spaeter(6);
        marks.push_back(7);
    };
    h->start(kette());
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3}));
    tree.process_frame(0.1);
    // Mark 5 follows 4 in the same frame. The wait before 6 starts in that frame but is not
    // credited with its 0.1 s, or 6 would be here already.
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4, 5}));
    tree.process_frame(0.1);
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(h->running_tasks(), 0u);
}
