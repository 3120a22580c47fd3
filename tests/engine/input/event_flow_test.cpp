// Event flow through the tree: input handlers, then the controls' hook, then unhandled-input
// handlers, stopping once handled; injected actions; mouse-to-touch emulation; the last device.
#include <gtest/gtest.h>

#include "engine/input/device_of.hpp"
#include "input_test_support.hpp"

using namespace engine;
using b = input_binding;
using input_test::fixture;

// The log must end with the line of whoever set handled, since each listener writes its line
// before it marks the event. With "gui" as the consumer both input lines and the hook's line are
// there, and no unhandled line follows.
TEST(event_flow, input_then_controls_then_unhandled_and_a_consumed_event_goes_no_further) {
    struct c {
        const char* consumer;  // where the event is marked handled
        std::vector<std::string> want;
    } cases[] = {
        {"none", {"Spaet:input", "Frueh:input", "gui", "Spaet:unhandled", "Frueh:unhandled"}},
        {"Spaet:input", {"Spaet:input"}},
        {"gui", {"Spaet:input", "Frueh:input", "gui"}},
        {"Spaet:unhandled", {"Spaet:input", "Frueh:input", "gui", "Spaet:unhandled"}},
    };
    for (auto& k : cases) {
        // Every row presses space and doesn't let go, so a new fixture keeps the held key and the
        // log out of the next row.
        fixture f;
        f.input.map().add_action("schlagen");
        f.input.map().add_binding("schlagen", b::physical(key::space));
        auto* early = f.add_recorder("Frueh");
        auto* late = f.add_recorder("Spaet");  // added last: asked first
        late->consume_in_input = std::string(k.consumer) == "Spaet:input";
        late->consume_unhandled = std::string(k.consumer) == "Spaet:unhandled";
        (void)early;
        // The hook runs inside dispatch, between the two passes, and takes f and k by reference.
        // Both outlive the dispatch call below.
        f.tree.gui_input_hook = [&](input_event& e) {
            f.log.push_back("gui:" + input_test::describe(e));
            if (std::string(k.consumer) == "gui") e.handled = true;
        };
        f.input.dispatch(key_event(key::space, true));
        std::vector<std::string> got;
        for (auto& line : f.log) {
            EXPECT_NE(line.find("[schlagen pressed]"), std::string::npos) << line;  // matched before anyone sees it
            // Cuts "Spaet:input:key 44 down [schlagen pressed]" to "Spaet:input", and the hook's
            // line to "gui", so the table needs no key numbers.
            got.push_back(line.substr(0, line.find(":key")));
        }
        EXPECT_EQ(got, k.want) << k.consumer;
    }
}

TEST(event_flow, injected_actions_reach_the_handlers_like_the_bound_key) {
    fixture f;
    f.input.map().add_action("schlagen");
    f.input.map().add_binding("schlagen", b::physical(key::space));
    // Asks the event itself, not the server's state, so moves grows by one entry per event that
    // carries a press or release of the action.
    struct fighter : node {
        std::vector<std::string> moves;
        void unhandled_input(input_event& e) override {
            if (is_action_pressed(e, "schlagen")) moves.push_back("schlag");
            if (is_action_released(e, "schlagen")) moves.push_back("los");
        }
    };
    auto* h = f.tree.root()->make_child<fighter>();
    f.input.begin_frame();
    // Injecting counts as a press in the current frame: both state queries below must be true with
    // no begin_frame in between.
    f.input.inject_action("schlagen", true);
    EXPECT_TRUE(f.input.is_action_pressed("schlagen"));
    EXPECT_TRUE(f.input.is_action_just_pressed("schlagen"));
    // Ends the injected hold, giving the first "schlag", "los" pair. The space key then has to
    // give the same pair again.
    f.input.inject_action("schlagen", false);
    f.input.dispatch(key_event(key::space, true));
    f.input.dispatch(key_event(key::space, true, true));  // a repeat is no new punch
    f.input.dispatch(key_event(key::space, false));
    // No action of this name was added to the map, so neither moves nor the state of "schlagen"
    // may change.
    f.input.inject_action("unbekannt", true);  // reaches nobody as an action
    EXPECT_EQ(h->moves, (std::vector<std::string>{"schlag", "los", "schlag", "los"}));
    EXPECT_FALSE(f.input.is_action_pressed("schlagen"));
}

TEST(event_flow, emulated_touch_follows_the_left_button_and_the_mouse_keeps_flowing) {
    fixture f;
    f.add_recorder("R");
    f.input.dispatch(mouse_button_event(mouse_button::left, true, {5, 5}));  // emulation still off
    // Lets the button go before the switch is thrown, so emulation starts with nothing held.
    f.input.dispatch(mouse_button_event(mouse_button::left, false, {5, 5}));
    f.input.set_touch_from_mouse(true);
    f.input.dispatch(mouse_motion_event({10, 10}, {1, 1}));  // no finger down: no drag
    // Only the left button stands in for a finger: this one shows up as "mouse 3 down" with no
    // touch line after it.
    f.input.dispatch(mouse_button_event(mouse_button::right, true, {10, 10}));
    f.input.dispatch(mouse_button_event(mouse_button::left, true, {10, 20}));
    // The finger is down now, so the motion is followed by a drag with the same numbers: from
    // (10,20) by (4,3) to (14,23).
    f.input.dispatch(mouse_motion_event({14, 23}, {4, 3}, 1));
    f.input.dispatch(mouse_button_event(mouse_button::left, false, {14, 23}));
    f.input.dispatch(mouse_button_event(mouse_button::left, true, {30, 40}));
    // The touch ends here, at the place of the last press, which is why "touch 0 up (30,40)" comes
    // before "mouse 1 up (30,40)" in the list. The later button release must not lift the finger a
    // second time.
    f.input.set_touch_from_mouse(false);  // lifts the finger it held
    f.input.dispatch(mouse_button_event(mouse_button::left, false, {30, 40}));

    std::vector<std::string> got;
    // The recorder logs each unconsumed event in both passes. Keeping the input pass alone lists
    // it once, and substr(8) drops the eight characters of "R:input:".
    for (auto& l : f.log)
        if (l.rfind("R:input:", 0) == 0) got.push_back(l.substr(8));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "mouse 1 down (5,5)",
                       "mouse 1 up (5,5)",
                       "motion (10,10) (1,1)",
                       "mouse 3 down (10,10)",
                       "mouse 1 down (10,20)",
                       "touch 0 down (10,20)",
                       "motion (14,23) (4,3)",
                       "drag 0 (14,23) (4,3)",
                       "mouse 1 up (14,23)",
                       "touch 0 up (14,23)",
                       "mouse 1 down (30,40)",
                       "touch 0 down (30,40)",
                       "touch 0 up (30,40)",
                       "mouse 1 up (30,40)",
                   }));
}

TEST(event_flow, last_device_follows_presses_not_motion) {
    struct c {
        any_input_event event;
        // When false, key and mouse button presses leave the last device alone; pad presses still
        // change it.
        bool keyboard_counts;
        input_device want;
    } cases[] = {
        {key_event(key::a, true), true, input_device::keyboard_mouse},
        {key_event(key::a, true), false, input_device::touch},  // touch controls on: keys leave it
        {mouse_button_event(mouse_button::left, true), false, input_device::touch},
        {pad_button_event(0, pad_button::a, true), false, input_device::pad},
        {pad_axis_event(0, pad_axis::left_x, 0.39f), true, input_device::touch},  // a stick resting off centre
        {pad_axis_event(0, pad_axis::left_x, -0.41f), true, input_device::pad},
        {mouse_motion_event({1, 1}, {1, 1}), true, input_device::touch},
        {touch_drag_event(0, {1, 1}, {1, 1}), true, input_device::touch},
        {mouse_wheel_event({0, 1}), true, input_device::keyboard_mouse},
    };
    for (auto& k : cases) {
        input_server in;
        // A new server starts at keyboard_mouse, so without this line the keyboard rows would pass
        // even if dispatch changed nothing. Starting from touch, a wanted touch means the event
        // was ignored.
        in.set_last_device(input_device::touch);  // as on a phone from the start
        in.set_keyboard_sets_device(k.keyboard_counts);
        // No tree is attached here, so the device is tracked by the server alone. For sticks the
        // size counts, not the sign: 0.39 is ignored and -0.41 switches to the pad, so the limit
        // lies between them.
        in.dispatch(k.event);
        EXPECT_EQ(in.last_device(), k.want) << input_test::describe(as_event(k.event));
    }
    input_server in;
    EXPECT_EQ(in.last_device(), input_device::keyboard_mouse);
    in.dispatch(touch_event(0, {1, 1}, true));
    EXPECT_EQ(in.last_device(), input_device::touch);
    // An action event names no hardware, so device_of returns an empty optional.
    EXPECT_FALSE(device_of(action_event("x", true)).has_value());
}

TEST(event_flow, server_is_a_tree_service_and_the_current_server) {
    // Declared outside the inner block so that it outlives the server and can still be asked for
    // the service afterwards.
    scene_tree tree;
    {
        input_server in;
        EXPECT_EQ(input_server::current(), &in);
        // The server is already the current one before this call; attaching is what makes the tree
        // find it.
        in.attach(tree);
        EXPECT_EQ(tree.service<input_server>(), &in);
    }
    // The server's end must clear both entries, or the tree and current() would hand out a
    // dangling pointer.
    EXPECT_EQ(tree.service<input_server>(), nullptr);
    EXPECT_EQ(input_server::current(), nullptr);
}

TEST(event_flow, vibration_goes_to_the_hook_and_without_one_does_nothing) {
    input_server in;
    in.vibrate_handheld(80);  // desktop: no hook, no harm
    std::vector<int> calls;
    in.handheld_vibration = [&](int ms) { calls.push_back(ms); };
    in.vibrate_handheld(80);
    // A length of zero doesn't reach the hook, so calls holds just the one 80 from the line
    // before.
    in.vibrate_handheld(0);
    EXPECT_EQ(calls, std::vector<int>{80});
    EXPECT_FALSE(in.rumble_pad(0, 1, 1, 100));  // no pad
}
