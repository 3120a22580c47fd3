// Action state: pressed, just pressed and released by frame, strength after the dead zone, the
// vector helper, several inputs holding one action, presses by code, and removed bindings.
#include <gtest/gtest.h>

#include "input_test_support.hpp"

using namespace engine;
using b = input_binding;

namespace {
// A server with four directions on the left stick, W as a second input for "vor", and "schlagen"
// on a key, a mouse button and a pad button.
struct server_with_actions {
    input_server in;
    server_with_actions() {
        auto& m = in.map();
        for (const char* a : {"links", "rechts", "vor", "zurueck"}) m.add_action(a, 0.2f);
        // The sign picks one half of the axis, so left and right share left_x without both being
        // held. On left_y the negative half is forward.
        m.add_binding("links", b::axis(pad_axis::left_x, -1));
        m.add_binding("rechts", b::axis(pad_axis::left_x, +1));
        m.add_binding("vor", b::axis(pad_axis::left_y, -1));
        m.add_binding("zurueck", b::axis(pad_axis::left_y, +1));
        m.add_binding("vor", b::physical(key::w));
        m.add_action("schlagen", 0.2f);
        m.add_binding("schlagen", b::physical(key::space));
        m.add_binding("schlagen", b::mouse(mouse_button::left));
        // Without a device number the binding answers to every pad.
        m.add_binding("schlagen", b::pad(pad_button::a));
    }
};
}  // namespace

TEST(action_state, just_pressed_and_released_hold_for_the_frame_of_the_change) {
    server_with_actions s;
    auto& in = s.in;
    // begin_frame() ends the "just" states of the previous frame, so events that belong to a frame
    // are dispatched after it.
    in.begin_frame();
    in.dispatch(key_event(key::space, true));
    EXPECT_TRUE(in.is_action_pressed("schlagen"));
    EXPECT_TRUE(in.is_action_just_pressed("schlagen"));
    in.dispatch(key_event(key::space, true, true));  // a repeat changes nothing
    in.begin_frame();
    EXPECT_TRUE(in.is_action_pressed("schlagen"));
    EXPECT_FALSE(in.is_action_just_pressed("schlagen"));
    in.begin_frame();
    in.dispatch(key_event(key::space, false));
    // The release takes effect at once within the frame, and the "just released" state lasts until
    // the next begin_frame().
    EXPECT_FALSE(in.is_action_pressed("schlagen"));
    EXPECT_TRUE(in.is_action_just_released("schlagen"));
    in.begin_frame();
    EXPECT_FALSE(in.is_action_just_released("schlagen"));

    // A tap shorter than a frame is seen as both.
    in.begin_frame();
    in.dispatch(key_event(key::space, true));
    in.dispatch(key_event(key::space, false));
    EXPECT_FALSE(in.is_action_pressed("schlagen"));
    EXPECT_TRUE(in.is_action_just_pressed("schlagen"));
    EXPECT_TRUE(in.is_action_just_released("schlagen"));
}

TEST(action_state, an_action_stays_held_while_any_of_its_inputs_holds_it) {
    server_with_actions s;
    auto& in = s.in;
    in.dispatch(key_event(key::space, true));
    in.dispatch(mouse_button_event(mouse_button::left, true));
    in.dispatch(pad_button_event(0, pad_button::a, true));
    // The same button on another pad is a separate hold, so letting go of pad 0 must not end it.
    in.dispatch(pad_button_event(1, pad_button::a, true));
    in.dispatch(key_event(key::space, false));
    in.dispatch(mouse_button_event(mouse_button::left, false));
    in.dispatch(pad_button_event(0, pad_button::a, false));
    EXPECT_TRUE(in.is_action_pressed("schlagen"));  // the second pad still holds it
    in.dispatch(pad_button_event(1, pad_button::a, false));
    EXPECT_FALSE(in.is_action_pressed("schlagen"));
}

TEST(action_state, axis_strength_is_rescaled_past_the_dead_zone) {
    struct c {
        float axis;
        bool left, right;
        float left_strength, right_strength;
    } cases[] = {
        {0.f, false, false, 0.f, 0.f},  {0.15f, false, false, 0.f, 0.f},   // inside the dead zone of 0.2
        {0.2f, false, false, 0.f, 0.f},                                    // at it: not beyond
        {0.6f, false, true, 0.f, 0.5f},                                    // (0.6 - 0.2) / 0.8
        {1.f, false, true, 0.f, 1.f},   {-0.28f, true, false, 0.1f, 0.f},  // (0.28 - 0.2) / 0.8
        {-1.f, true, false, 1.f, 0.f},
    };
    for (auto& k : cases) {
        // A fresh server for each case keeps an earlier axis value from turning a press into a
        // mere change.
        server_with_actions s;
        s.in.dispatch(pad_axis_event(0, pad_axis::left_x, k.axis));
        EXPECT_EQ(s.in.is_action_pressed("links"), k.left) << k.axis;
        EXPECT_EQ(s.in.is_action_pressed("rechts"), k.right) << k.axis;
        EXPECT_NEAR(s.in.action_strength("links"), k.left_strength, 1e-5) << k.axis;
        EXPECT_NEAR(s.in.action_strength("rechts"), k.right_strength, 1e-5) << k.axis;
        // The axis is the second action's strength minus the first's, so -0.28 on the stick gives
        // 0 - 0.1 = -0.1.
        EXPECT_NEAR(s.in.get_axis("links", "rechts"), k.right_strength - k.left_strength, 1e-5) << k.axis;
        // Raw strength skips the dead zone: at 0.15 it is 0.15 although action_strength() is 0.
        // The sign of the axis picks the action on that side.
        EXPECT_NEAR(s.in.action_raw_strength(k.axis < 0 ? "links" : "rechts"), std::abs(k.axis), 1e-5);
    }
}

// The dead zone is applied to the length of the raw vector, not to each axis. For (0.15, 0.15) the
// length is about 0.212, which rescales to about 0.015 and gives about 0.011 per axis, where the
// two action strengths alone would give 0. At (1, 1) the length of 1.41 is cut to 1, which leaves
// 0.707 per axis.
TEST(action_state, vector_has_a_round_dead_zone_and_never_exceeds_one) {
    struct c {
        float x, y, want_x, want_y;
    } cases[] = {
        {0.1f, 0.1f, 0, 0},                // length 0.14 < 0.2
        {0.15f, 0.15f, 0.0106f, 0.0106f},  // each axis inside the zone, the vector just past it
        {0.3f, -0.4f, 0.225f, -0.3f},      // length 0.5 -> 0.375
        {0.6f, 0.f, 0.5f, 0},              // (0.6 - 0.2) / 0.8
        {0.f, -1.f, 0, -1},
        {0.36f, 0.48f, 0.3f, 0.4f},  // length 0.6 -> 0.5 along the same direction
        {1.f, 1.f, 0.7071068f, 0.7071068f},
    };
    for (auto& k : cases) {
        server_with_actions s;
        s.in.dispatch(pad_axis_event(0, pad_axis::left_x, k.x));
        s.in.dispatch(pad_axis_event(0, pad_axis::left_y, k.y));
        // The arguments go negative x, positive x, negative y, positive y, so forward comes out as
        // a negative y.
        glm::vec2 v = s.in.get_vector("links", "rechts", "vor", "zurueck");
        EXPECT_NEAR(v.x, k.want_x, 1e-3) << k.x << "," << k.y;
        EXPECT_NEAR(v.y, k.want_y, 1e-3) << k.x << "," << k.y;
    }
    // Keys give full length; W and the stick down cancel out.
    server_with_actions s;
    s.in.dispatch(key_event(key::w, true));
    EXPECT_NEAR(s.in.get_vector("links", "rechts", "vor", "zurueck").y, -1.f, 1e-6);
    // W gives "vor" a strength of 1 and the stick gives "zurueck" the same, so y is 1 - 1 = 0.
    s.in.dispatch(pad_axis_event(0, pad_axis::left_y, 1.f));
    EXPECT_NEAR(s.in.get_vector("links", "rechts", "vor", "zurueck").y, 0.f, 1e-6);
    // An explicit dead zone overrides the actions' own.
    server_with_actions t;
    t.in.dispatch(pad_axis_event(0, pad_axis::left_x, 0.6f));
    // With a zone of 0.5 the result is (0.6 - 0.5) / 0.5 = 0.2 instead of the 0.5 that the
    // actions' own zone gives.
    EXPECT_NEAR(t.in.get_vector("links", "rechts", "vor", "zurueck", 0.5f).x, 0.2f, 1e-5);
}

TEST(action_state, axis_presses_and_lets_go_only_when_crossing_the_dead_zone) {
    server_with_actions s;
    std::vector<std::string> seen;
    // The walk crosses 0.2 upwards at 0.5 and downwards at the second 0.1. The values 0.7, 0.9 and
    // 0.3 move within the held range, and the first and last values change nothing.
    for (float v : {0.1f, 0.5f, 0.7f, 0.9f, 0.3f, 0.1f, 0.05f}) {
        // The event needs a name because it is asked about its actions after the dispatch.
        pad_axis_event e(0, pad_axis::left_x, v);
        s.in.dispatch(e);
        if (e.is_action_pressed("rechts")) seen.push_back("press " + std::to_string(v).substr(0, 3));
        // Passing true also accepts repeats, so what remains after taking out the real presses is
        // the echo of an axis that is already held.
        if (e.is_action_pressed("rechts", true) && !e.is_action_pressed("rechts")) seen.push_back("echo");
        if (e.is_action_released("rechts")) seen.push_back("release " + std::to_string(v).substr(0, 3));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"press 0.5", "echo", "echo", "echo", "release 0.1"}));
}

TEST(action_state, presses_by_code_sit_beside_the_devices) {
    server_with_actions s;
    auto& in = s.in;
    in.press_action("links", 0.3f);  // the touch stick: strength as given, no dead zone of its own
    EXPECT_TRUE(in.is_action_pressed("links"));
    EXPECT_FLOAT_EQ(in.action_strength("links"), 0.3f);
    // The second press replaces the strength instead of adding to it, and one release_action()
    // further down is enough to end it.
    in.press_action("links", 0.7f);  // moving it changes the one press
    EXPECT_FLOAT_EQ(in.action_strength("links"), 0.7f);

    in.dispatch(key_event(key::w, true));
    // A press by code is a hold of its own next to the W key, so releasing it leaves the key's
    // hold in place.
    in.press_action("vor", 0.5f);
    in.release_action("vor");  // the stick lets go, the key still holds
    EXPECT_TRUE(in.is_action_pressed("vor"));
    in.release_action("links");
    EXPECT_FALSE(in.is_action_pressed("links"));

    in.press_action("fehlt");  // an unknown action is nothing
    EXPECT_FALSE(in.is_action_pressed("fehlt"));
}

TEST(action_state, removing_a_binding_or_action_lets_go_of_what_it_held) {
    server_with_actions s;
    auto& in = s.in;
    in.dispatch(mouse_button_event(mouse_button::left, true));
    in.dispatch(key_event(key::space, true));
    // Erasing a binding ends the hold of that input at once, although the button is still
    // physically down.
    in.map().erase_binding("schlagen", b::mouse(mouse_button::left));
    EXPECT_TRUE(in.is_action_pressed("schlagen"));  // Space still holds it
    in.map().erase_binding("schlagen", b::physical(key::space));
    EXPECT_FALSE(in.is_action_pressed("schlagen"));
    // Losing the last hold counts as a normal release, even though no key event caused it.
    EXPECT_TRUE(in.is_action_just_released("schlagen"));
    // The mouse button that went up later must not press or release anything.
    in.dispatch(mouse_button_event(mouse_button::left, false));
    in.dispatch(key_event(key::space, false));
    EXPECT_FALSE(in.is_action_pressed("schlagen"));

    // The pad button is down when the action is erased. The action added again under the same name
    // starts without holds or bindings, so the old press must not carry over.
    in.dispatch(pad_button_event(0, pad_button::a, true));
    in.map().erase_action("schlagen");
    in.map().add_action("schlagen");
    EXPECT_FALSE(in.is_action_pressed("schlagen"));

    // A binding for every pad, taken off, releases the action on each pad.
    in.dispatch(pad_axis_event(2, pad_axis::left_x, -1.f));
    EXPECT_TRUE(in.is_action_pressed("links"));
    // The binding names no pad, while the hold came from pad 2. Erasing has to find the holds by
    // binding, whichever device made them.
    in.map().erase_binding("links", b::axis(pad_axis::left_x, -1));
    EXPECT_FALSE(in.is_action_pressed("links"));
}

TEST(action_state, input_map_refuses_duplicates_and_unknown_actions) {
    input_map m;
    EXPECT_TRUE(m.add_action("a", 0.3f));
    // A second add is refused and leaves the first dead zone of 0.3 as it was. An empty name is
    // refused too.
    EXPECT_FALSE(m.add_action("a", 0.9f));
    EXPECT_FLOAT_EQ(m.deadzone("a"), 0.3f);
    EXPECT_FALSE(m.add_action(""));
    EXPECT_TRUE(m.add_binding("a", b::physical(key::p)));
    EXPECT_FALSE(m.add_binding("a", b::physical(key::p)));
    // The physical position and the printed label are told apart, even for the same letter.
    EXPECT_TRUE(m.add_binding("a", b::label('p')));  // by label is another binding
    EXPECT_TRUE(m.add_binding("a", b::pad(pad_button::start, 0)));
    EXPECT_TRUE(m.add_binding("a", b::pad(pad_button::start)));  // one pad and every pad differ
    EXPECT_FALSE(m.add_binding("missing", b::physical(key::p)));
    EXPECT_FALSE(m.erase_binding("a", b::physical(key::q)));
    // The four are P by position, P by label, Start on pad 0 and Start on every pad. The refused
    // duplicate and the failed erase changed nothing.
    EXPECT_EQ(m.bindings("a").size(), 4u);
    // An unknown action gives an empty list, so callers can loop over it without checking first.
    EXPECT_TRUE(m.bindings("missing").empty());
    EXPECT_TRUE(m.erase_action("a"));
    EXPECT_FALSE(m.has_action("a"));
}
