// A full action table of a brawler written with the engine's API: it must fit, survive a second
// set-up (a scene reload) unchanged, and behave as the table says on every device.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "input_test_support.hpp"

using namespace engine;
using b = input_binding;
using input_test::fixture;

namespace {

struct row {
    const char* action;
    std::vector<input_binding> inputs;
};

std::vector<row> brawler_table() {
    return {
        {"left",
         {b::physical(key::a), b::physical(key::left), b::axis(pad_axis::left_x, -1), b::pad(pad_button::dpad_left)}},
        {"right",
         {b::physical(key::d), b::physical(key::right), b::axis(pad_axis::left_x, +1), b::pad(pad_button::dpad_right)}},
        {"forward",
         {b::physical(key::w), b::physical(key::up), b::axis(pad_axis::left_y, -1), b::pad(pad_button::dpad_up)}},
        {"back",
         {b::physical(key::s), b::physical(key::down), b::axis(pad_axis::left_y, +1), b::pad(pad_button::dpad_down)}},
        {"punch", {b::physical(key::space), b::mouse(mouse_button::left), b::pad(pad_button::a)}},
        {"guard",
         {b::physical(key::f), b::mouse(mouse_button::right), b::pad(pad_button::left_shoulder),
          b::axis(pad_axis::left_trigger, +1)}},
        {"dodge", {b::physical(key::left_shift), b::mouse(mouse_button::middle), b::pad(pad_button::b)}},
        {"restart", {b::physical(key::enter), b::physical(key::kp_enter), b::pad(pad_button::start)}},
        {"use", {b::physical(key::e), b::pad(pad_button::y)}},
        {"special",
         {b::physical(key::q), b::mouse(mouse_button::extra1), b::pad(pad_button::right_shoulder),
          b::axis(pad_axis::right_trigger, +1)}},
        {"throttle", {}},
        {"brake", {}},
        {"super", {b::physical(key::r), b::pad(pad_button::x)}},
    };
}

void set_up(input_map& map) {
    for (auto& r : brawler_table()) {
        map.add_action(r.action, 0.2f);  // keeps an existing action's dead zone
        for (auto& in : r.inputs) map.add_binding(r.action, in);
    }
    map.add_action("pause", 0.5f);
    for (auto in : {b::physical(key::escape), b::physical(key::p), b::pad(pad_button::start)})
        map.add_binding("pause", in);
}

const std::pair<const char*, input_binding> MOUSE_BINDINGS[] = {
    {"punch", b::mouse(mouse_button::left)},
    {"guard", b::mouse(mouse_button::right)},
    {"dodge", b::mouse(mouse_button::middle)},
    {"special", b::mouse(mouse_button::extra1)},
};

// The touch switch: mouse-button bindings off while touch is on, back when it goes off.
void set_touch(input_server& in, bool on) {
    in.set_touch_from_mouse(on);
    for (auto& [a, bind] : MOUSE_BINDINGS) {
        if (on)
            in.map().erase_binding(a, bind);
        else
            in.map().add_binding(a, bind);
    }
}

}  // namespace

TEST(action_table, set_up_twice_changes_nothing_and_keeps_an_existing_dead_zone) {
    input_server in;
    in.map().add_action("forward", 0.35f);  // from the project's own settings
    set_up(in.map());
    auto first = in.map().entries();
    set_up(in.map());
    auto& second = in.map().entries();

    ASSERT_EQ(second.size(), 14u);
    const char* order[] = {"forward", "left", "right",   "back",     "punch", "guard", "dodge",
                           "restart", "use",  "special", "throttle", "brake", "super", "pause"};
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i].name, order[i]);
        EXPECT_EQ(second[i].bindings, first[i].bindings) << second[i].name;
    }
    EXPECT_FLOAT_EQ(in.map().deadzone("forward"), 0.35f);
    EXPECT_FLOAT_EQ(in.map().deadzone("left"), 0.2f);
    EXPECT_TRUE(in.map().bindings("throttle").empty());
    EXPECT_TRUE(in.map().bindings("brake").empty());
    EXPECT_EQ(in.map().bindings("guard").size(), 4u);
}

TEST(action_table, every_device_reaches_its_actions) {
    input_server in;
    set_up(in.map());

    // The key where W sits presses "forward" though a French layout prints Z on it.
    in.dispatch(key_event(key::w, true, false, 'z'));
    EXPECT_TRUE(in.is_action_pressed("forward"));
    in.dispatch(key_event(key::w, false, false, 'z'));
    EXPECT_FALSE(in.is_action_pressed("forward"));

    // Start on the second pad is both the restart and the pause, in one event.
    pad_button_event start(1, pad_button::start, true);
    in.dispatch(start);
    EXPECT_TRUE(start.is_action_pressed("restart"));
    EXPECT_TRUE(start.is_action_pressed("pause"));

    in.dispatch(mouse_button_event(mouse_button::extra1, true));
    EXPECT_TRUE(in.is_action_pressed("special"));
    in.dispatch(pad_axis_event(0, pad_axis::left_trigger, 1.f));
    EXPECT_TRUE(in.is_action_pressed("guard"));

    // The left stick up and to the left, read as one movement vector.
    in.dispatch(pad_axis_event(0, pad_axis::left_x, -0.6f));
    in.dispatch(pad_axis_event(0, pad_axis::left_y, -0.8f));
    glm::vec2 v = in.get_vector("left", "right", "forward", "back");
    EXPECT_NEAR(v.x, -0.6f, 1e-5);  // length 1 stays 1
    EXPECT_NEAR(v.y, -0.8f, 1e-5);
}

TEST(action_table, touch_switch_takes_the_mouse_buttons_off_and_puts_them_back_once) {
    fixture f;
    set_up(f.input.map());
    auto before = f.input.map().entries();

    set_touch(f.input, true);
    for (auto& [a, bind] : MOUSE_BINDINGS) EXPECT_FALSE(f.input.map().has_binding(a, bind)) << a;
    EXPECT_TRUE(f.input.map().has_binding("punch", b::physical(key::space)));  // keys stay
    EXPECT_TRUE(f.input.map().has_binding("punch", b::pad(pad_button::a)));

    // A click now stands in for a finger: it does not punch.
    f.input.dispatch(mouse_button_event(mouse_button::left, true, {100, 200}));
    EXPECT_FALSE(f.input.is_action_pressed("punch"));
    f.input.dispatch(mouse_button_event(mouse_button::left, false, {100, 200}));

    set_touch(f.input, false);
    set_touch(f.input, false);  // a second "off" adds nothing twice
    auto& after = f.input.map().entries();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        auto x = after[i].bindings;
        auto y = before[i].bindings;
        auto less = [](const input_binding& p, const input_binding& q) {
            return std::tuple(int(p.type()), p.code(), p.direction(), p.device()) <
                   std::tuple(int(q.type()), q.code(), q.direction(), q.device());
        };
        std::sort(x.begin(), x.end(), less);
        std::sort(y.begin(), y.end(), less);
        EXPECT_EQ(x, y) << after[i].name;
    }
    f.input.dispatch(mouse_button_event(mouse_button::left, true));
    EXPECT_TRUE(f.input.is_action_pressed("punch"));
}
