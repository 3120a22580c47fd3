/*
 * Feeds hand-made events through a real input_server and checks what the input layer makes of
 * them: the action map it fills, the last device it records and its touch switch. The fixture
 * attaches the server to the tree but does not start the layer. A test calls starten() itself, so
 * it can first add an action, fake a phone or detach the server. Results are read from the server
 * and from the global run state, which is reset before and after a test so that nothing carries
 * over.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_events.hpp"
#include "engine/input/input_server.hpp"
#include "engine/platform/os.hpp"
#include "game/steuerung/steuerung.hpp"

using namespace engine;
using spiel::steuerung;

namespace {

class steuerung_test : public testing::Test {
protected:
    scene_tree tree;
    input_server in;
    // The tree owns the node. The pointer is null until starten() and stale once the node has been
    // removed, until starten() sets it again.
    steuerung* s = nullptr;

    void SetUp() override {
        spiel::lauf().zuruecksetzen();
        in.attach(tree);
    }
    void TearDown() override {
        in.detach();
        // Without this, the phone override of one test would still hold for the next.
        os::clear_overrides();
        spiel::lauf().zuruecksetzen();
    }
    void starten() { s = tree.root()->make_child<steuerung>(); }
    void send(any_input_event e) { in.dispatch(std::move(e)); }
    void click(bool down) { send(mouse_button_event(mouse_button::left, down, {10, 10})); }
    void taste(key k, bool down, bool echo = false) { send(key_event(k, down, echo)); }
};

}  // namespace

TEST_F(steuerung_test, creates_the_thirteen_actions_once_and_keeps_an_existing_dead_zone) {
    in.map().add_action("rollen", 0.35f);  // as if from the project's own input settings
    starten();
    // A copy, not a reference, because the second start works on the same map and the comparison
    // needs the earlier state.
    auto first = in.map().entries();
    // A reload of the scene starts a second input layer.
    tree.root()->remove_child(s).reset();
    starten();
    auto& now = in.map().entries();
    ASSERT_EQ(now.size(), 13u);
    EXPECT_EQ(now[0].name, "rollen");
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].bindings, first[i].bindings) << now[i].name;
    EXPECT_FLOAT_EQ(in.map().deadzone("rollen"), 0.35f);
    for (const char* a : steuerung::AKTIONEN) {
        EXPECT_TRUE(in.map().has_action(a)) << a;
        // Compared as string_view, since != on two char pointers would compare addresses.
        if (std::string_view(a) != "rollen") {
            EXPECT_FLOAT_EQ(in.map().deadzone(a), 0.2f) << a;
        }
    }
    EXPECT_TRUE(in.map().bindings("gas").empty());
    EXPECT_TRUE(in.map().bindings("bremse").empty());
    EXPECT_EQ(in.map().bindings("trick").size(), 4u);
}

// "Shift" is either of the two keys.
TEST_F(steuerung_test, either_shift_key_rolls) {
    starten();
    for (key k : {key::left_shift, key::right_shift}) {
        taste(k, true);
        EXPECT_TRUE(in.is_action_pressed("rollen")) << static_cast<int>(k);
        taste(k, false);
        EXPECT_FALSE(in.is_action_pressed("rollen")) << static_cast<int>(k);
    }
}

TEST_F(steuerung_test, last_device_follows_the_rules_of_each_kind) {
    starten();
    ASSERT_FALSE(s->touch_aktiv);
    struct schritt {
        any_input_event e;
        const char* danach;
    } folge[] = {
        {pad_axis_event(0, pad_axis::left_x, 0.3f), "tastatur"},  // a stick resting a little off centre
        {pad_axis_event(0, pad_axis::left_x, 0.6f), "pad"},
        {mouse_motion_event({5, 5}, {1, 1}), "pad"},  // motion changes nothing
        {key_event(key::w, true), "tastatur"},
        {touch_event(0, {50, 50}, true), "touch"},
        {touch_drag_event(0, {60, 50}, {10, 0}), "touch"},
        {mouse_button_event(mouse_button::right, true, {1, 1}), "tastatur"},
        {pad_button_event(0, pad_button::a, true), "pad"},
    };
    // The rows build on each other: where an event changes nothing, the expected name is the one
    // left by the row before.
    for (auto& f : folge) {
        send(f.e);
        EXPECT_EQ(spiel::lauf().letzte_eingabe, f.danach);
    }
    // While the touch controls are on, keys leave the device alone; a pad still takes it.
    s->setze_touch(true);
    send(touch_event(1, {50, 50}, true));
    taste(key::w, true);
    EXPECT_EQ(spiel::lauf().letzte_eingabe, "touch");
    send(pad_button_event(0, pad_button::b, true));
    EXPECT_EQ(spiel::lauf().letzte_eingabe, "pad");
}

TEST_F(steuerung_test, key_t_switches_touch_and_the_mouse_punch) {
    starten();
    click(true);
    EXPECT_TRUE(in.is_action_pressed("schlagen"));
    click(false);

    taste(key::t, true);
    // If the repeat toggled too, touch would be off again by the time of the checks below.
    taste(key::t, true, true);  // a repeat of the held key changes nothing
    taste(key::t, false);
    EXPECT_TRUE(s->touch_aktiv);
    EXPECT_TRUE(in.touch_from_mouse());
    click(true);
    EXPECT_FALSE(in.is_action_pressed("schlagen"));
    click(false);
    taste(key::space, true);
    EXPECT_TRUE(in.is_action_pressed("schlagen"));  // keys are never taken off
    taste(key::space, false);

    taste(key::t, true);
    taste(key::t, false);
    EXPECT_FALSE(s->touch_aktiv);
    EXPECT_FALSE(in.touch_from_mouse());
    click(true);
    EXPECT_TRUE(in.is_action_pressed("schlagen"));
    // Three again after off and on: the mouse binding came back once, neither lost nor doubled.
    EXPECT_EQ(in.map().bindings("schlagen").size(), 3u);
}

TEST_F(steuerung_test, a_phone_starts_with_touch_as_the_last_device) {
    // Has to come before starten(), as the test looks at the state right after the start.
    os::override_phone(true);
    starten();
    EXPECT_EQ(spiel::lauf().letzte_eingabe, "touch");
}

TEST_F(steuerung_test, works_without_an_input_server) {
    // TearDown detaches once more, so detach() must also cope with a server that is already
    // detached.
    in.detach();
    starten();
    s->setze_touch(true);
    EXPECT_TRUE(s->touch_aktiv);
}
