// The game's action table, written with the engine's API: it must fit, survive a second set-up
// (a scene reload) unchanged, and behave as the table says on every device.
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

std::vector<row> game_table() {
    return {
        {"links",
         {b::physical(key::a), b::physical(key::left), b::axis(pad_axis::left_x, -1),
          b::pad(pad_button::dpad_left)}},
        {"rechts",
         {b::physical(key::d), b::physical(key::right), b::axis(pad_axis::left_x, +1),
          b::pad(pad_button::dpad_right)}},
        {"vor",
         {b::physical(key::w), b::physical(key::up), b::axis(pad_axis::left_y, -1),
          b::pad(pad_button::dpad_up)}},
        {"zurueck",
         {b::physical(key::s), b::physical(key::down), b::axis(pad_axis::left_y, +1),
          b::pad(pad_button::dpad_down)}},
        {"schlagen", {b::physical(key::space), b::mouse(mouse_button::left), b::pad(pad_button::a)}},
        {"blocken",
         {b::physical(key::f), b::mouse(mouse_button::right), b::pad(pad_button::left_shoulder),
          b::axis(pad_axis::left_trigger, +1)}},
        {"rollen", {b::physical(key::left_shift), b::mouse(mouse_button::middle), b::pad(pad_button::b)}},
        {"neustart", {b::physical(key::enter), b::physical(key::kp_enter), b::pad(pad_button::start)}},
        {"einsteigen", {b::physical(key::e), b::pad(pad_button::y)}},
        {"trick",
         {b::physical(key::q), b::mouse(mouse_button::extra1), b::pad(pad_button::right_shoulder),
          b::axis(pad_axis::right_trigger, +1)}},
        {"gas", {}},
        {"bremse", {}},
        {"ulti", {b::physical(key::r), b::pad(pad_button::x)}},
    };
}

void set_up(input_map& map) {
    for (auto& r : game_table()) {
        map.add_action(r.action, 0.2f); // keeps an existing action's dead zone
        for (auto& in : r.inputs)
            map.add_binding(r.action, in);
    }
    map.add_action("pause", 0.5f);
    for (auto in : {b::physical(key::escape), b::physical(key::p), b::pad(pad_button::start)})
        map.add_binding("pause", in);
}

const std::pair<const char*, input_binding> MOUSE_BINDINGS[] = {
    {"schlagen", b::mouse(mouse_button::left)},
    {"blocken", b::mouse(mouse_button::right)},
    {"rollen", b::mouse(mouse_button::middle)},
    {"trick", b::mouse(mouse_button::extra1)},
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

} // namespace

TEST(game_bindings, set_up_twice_changes_nothing_and_keeps_an_existing_dead_zone) {
    input_server in;
    in.map().add_action("vor", 0.35f); // from the project's own settings
    set_up(in.map());
    auto first = in.map().entries();
    set_up(in.map());
    auto& second = in.map().entries();

    ASSERT_EQ(second.size(), 14u);
    const char* order[] = {"vor",      "links",      "rechts", "zurueck", "schlagen", "blocken", "rollen",
                           "neustart", "einsteigen", "trick",  "gas",     "bremse",   "ulti",    "pause"};
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i].name, order[i]);
        EXPECT_EQ(second[i].bindings, first[i].bindings) << second[i].name;
    }
    EXPECT_FLOAT_EQ(in.map().deadzone("vor"), 0.35f);
    EXPECT_FLOAT_EQ(in.map().deadzone("links"), 0.2f);
    EXPECT_TRUE(in.map().bindings("gas").empty());
    EXPECT_TRUE(in.map().bindings("bremse").empty());
    EXPECT_EQ(in.map().bindings("blocken").size(), 4u);
}

TEST(game_bindings, every_device_reaches_its_actions) {
    input_server in;
    set_up(in.map());

    // The key where W sits presses "vor" though a French layout prints Z on it.
    in.dispatch(key_event(key::w, true, false, 'z'));
    EXPECT_TRUE(in.is_action_pressed("vor"));
    in.dispatch(key_event(key::w, false, false, 'z'));
    EXPECT_FALSE(in.is_action_pressed("vor"));

    // Start on the second pad is both the restart and the pause, in one event.
    pad_button_event start(1, pad_button::start, true);
    in.dispatch(start);
    EXPECT_TRUE(start.is_action_pressed("neustart"));
    EXPECT_TRUE(start.is_action_pressed("pause"));

    in.dispatch(mouse_button_event(mouse_button::extra1, true));
    EXPECT_TRUE(in.is_action_pressed("trick"));
    in.dispatch(pad_axis_event(0, pad_axis::left_trigger, 1.f));
    EXPECT_TRUE(in.is_action_pressed("blocken"));

    // The left stick up and to the left, read as one movement vector.
    in.dispatch(pad_axis_event(0, pad_axis::left_x, -0.6f));
    in.dispatch(pad_axis_event(0, pad_axis::left_y, -0.8f));
    glm::vec2 v = in.get_vector("links", "rechts", "vor", "zurueck");
    EXPECT_NEAR(v.x, -0.6f, 1e-5); // length 1 stays 1
    EXPECT_NEAR(v.y, -0.8f, 1e-5);
}

TEST(game_bindings, touch_switch_takes_the_mouse_buttons_off_and_puts_them_back_once) {
    fixture f;
    set_up(f.input.map());
    auto before = f.input.map().entries();

    set_touch(f.input, true);
    for (auto& [a, bind] : MOUSE_BINDINGS)
        EXPECT_FALSE(f.input.map().has_binding(a, bind)) << a;
    EXPECT_TRUE(f.input.map().has_binding("schlagen", b::physical(key::space))); // keys stay
    EXPECT_TRUE(f.input.map().has_binding("schlagen", b::pad(pad_button::a)));

    // A click now stands in for a finger: it does not punch.
    f.input.dispatch(mouse_button_event(mouse_button::left, true, {100, 200}));
    EXPECT_FALSE(f.input.is_action_pressed("schlagen"));
    f.input.dispatch(mouse_button_event(mouse_button::left, false, {100, 200}));

    set_touch(f.input, false);
    set_touch(f.input, false); // a second "off" adds nothing twice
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
    EXPECT_TRUE(f.input.is_action_pressed("schlagen"));
}
