// On-screen action buttons: presses become action events the game's handlers see.
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/touch_button.hpp"

using namespace engine;

namespace {

// Stands in for the game: it notes what arrives as unhandled input, so an entry proves that the
// action event really went through the tree.
struct fighter : node {
    std::vector<std::string> seen;
    void unhandled_input(input_event& e) override {
        if (is_action_pressed(e, "schlagen")) seen.push_back("press");
        if (is_action_released(e, "schlagen")) seen.push_back("release");
    }
};

struct touch : ::testing::Test {
    scene_tree tree;
    gui ui{tree};
    input_server input;
    fighter* f = nullptr;
    canvas_layer* layer = nullptr;
    touch_button* hit = nullptr;
    void SetUp() override {
        // The input server needs the tree and the action name before a button can send anything.
        input.attach(tree);
        input.map().add_action("schlagen");
        ui.set_viewport_size({400, 300});
        f = tree.root()->make_child<fighter>();
        layer = tree.root()->make_child<canvas_layer>("Steuerung", 10);
        hit = layer->make_child<touch_button>("schlagen");
        // The middle is at (340, 240), where the tests press.
        hit->set_rect({{300, 200}, {80, 80}});
    }
};

TEST_F(touch, press_and_release_send_the_action_through_the_tree) {
    touch_event down(1, {340, 240}, true), up(1, {200, 100}, false);  // lifted elsewhere: still its own
    input.dispatch(down);
    EXPECT_TRUE(input.is_action_pressed("schlagen"));
    input.dispatch(up);
    EXPECT_FALSE(input.is_action_pressed("schlagen"));
    EXPECT_EQ(f->seen, (std::vector<std::string>{"press", "release"}));
}

TEST_F(touch, round_hit_area_and_a_second_finger) {
    touch_event corner(0, {302, 202}, true);
    input.dispatch(corner);  // outside the circle: the game's
    EXPECT_FALSE(hit->is_held());
    touch_event a(1, {340, 240}, true), b(2, {345, 245}, true), b_up(2, {345, 245}, false);
    input.dispatch(a);
    input.dispatch(b);
    input.dispatch(b_up);  // the other finger lifting lets nothing go
    EXPECT_TRUE(hit->is_held());
    // The second finger is on the button too, but an action that is already held is not pressed
    // again.
    EXPECT_EQ(f->seen, (std::vector<std::string>{"press"}));
}

TEST_F(touch, hiding_or_removing_a_held_button_releases_its_action) {
    touch_event a(0, {340, 240}, true);
    input.dispatch(a);
    layer->hide();
    // Hiding lets the action go only once a frame is processed.
    tree.process_frame(1.0 / 60);
    EXPECT_FALSE(input.is_action_pressed("schlagen"));
    EXPECT_FALSE(hit->is_held());
    layer->show();
    input.dispatch(a);
    // Removing the button releases at once, with no frame in between.
    layer->remove_child(hit);
    EXPECT_FALSE(input.is_action_pressed("schlagen"));
    EXPECT_EQ(f->seen, (std::vector<std::string>{"press", "release", "press", "release"}));
}

}  // namespace
