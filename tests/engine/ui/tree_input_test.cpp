// The gui as the tree's stage between input() and unhandled_input(), fed real input events;
// and control tweens on the core tween system.
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/input/input_events.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"

using namespace engine;

namespace {

struct game_node : node {
    int unhandled = 0;
    void unhandled_input(input_event&) override { ++unhandled; }
};

struct tree_input : ::testing::Test {
    scene_tree tree;
    gui ui{tree};
    game_node* game = nullptr;
    button* b = nullptr;
    int presses = 0;
    void SetUp() override {
        ui.set_viewport_size({400, 300});
        game = tree.root()->make_child<game_node>();
        auto* layer = tree.root()->make_child<canvas_layer>("menu", 20);
        b = layer->make_child<button>("Weiter");
        b->set_rect({{100, 100}, {100, 40}});
        b->pressed.connect([this] { ++presses; });
    }
};

TEST_F(tree_input, controls_take_presses_before_unhandled_input) {
    mouse_button_event down(mouse_button::left, true, {150, 120}), up(mouse_button::left, false, {150, 120});
    tree.propagate_input(down);
    tree.propagate_input(up);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(game->unhandled, 0);
    // A click on empty screen reaches the game.
    mouse_button_event miss(mouse_button::left, true, {10, 10});
    tree.propagate_input(miss);
    EXPECT_EQ(game->unhandled, 1);
    // Touch on the button.
    touch_event t0(0, {120, 110}, true), t1(0, {120, 110}, false);
    tree.propagate_input(t0);
    tree.propagate_input(t1);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(game->unhandled, 1);
}

TEST_F(tree_input, captured_mouse_passes_by_the_hud) {
    mouse_motion_event m({150, 120}, {3, 0});
    m.captured = true;
    tree.propagate_input(m);
    mouse_button_event down(mouse_button::left, true, {150, 120});
    tree.propagate_input(down);
    EXPECT_EQ(game->unhandled, 2);
    EXPECT_EQ(presses, 0);
}

TEST_F(tree_input, keys_and_pad_navigate_and_accept) {
    // Nothing focused: the arrow is the game's.
    key_event arrow(key::down, true);
    tree.propagate_input(arrow);
    EXPECT_EQ(game->unhandled, 1);
    game->unhandled = 0;
    ui.focus_first(b->layer());
    tree.propagate_input(arrow);  // focused page: kept, even with nowhere to go
    EXPECT_EQ(game->unhandled, 0);
    EXPECT_TRUE(b->has_focus());
    key_event enter(key::enter, true), enter_repeat(key::enter, true, true);
    tree.propagate_input(enter);
    tree.propagate_input(enter_repeat);  // a held key presses once; the repeat goes on
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(game->unhandled, 1);
    pad_button_event a(0, pad_button::a, true);
    tree.propagate_input(a);
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(game->unhandled, 1);
    // Keys the gui has no use for go on to the game.
    key_event p(key::p, true);
    tree.propagate_input(p);
    EXPECT_EQ(game->unhandled, 2);
    // Escape without a cancel listener also goes on (the pause action lives there).
    key_event esc(key::escape, true);
    tree.propagate_input(esc);
    EXPECT_EQ(game->unhandled, 3);
}

TEST_F(tree_input, the_left_stick_steps_once_per_push) {
    auto* layer = b->layer();
    auto* below = layer->make_child<button>("Zurück");
    below->set_rect({{100, 200}, {100, 40}});
    auto* further = layer->make_child<button>("Ende");
    further->set_rect({{100, 260}, {100, 40}});
    ui.focus_first(layer);
    for (float v : {0.2f, 0.6f, 0.9f, 0.7f}) {  // one push, held
        pad_axis_event e(0, pad_axis::left_y, v);
        tree.propagate_input(e);
    }
    EXPECT_TRUE(below->has_focus());
    for (float v : {0.1f, 0.8f}) {  // back to the middle, pushed again
        pad_axis_event e(0, pad_axis::left_y, v);
        tree.propagate_input(e);
    }
    EXPECT_TRUE(further->has_focus());
    pad_axis_event up(0, pad_axis::left_y, -0.9f);
    tree.propagate_input(up);
    EXPECT_TRUE(below->has_focus());
}

TEST_F(tree_input, tweens_move_fade_scale_and_turn_controls) {
    auto* l = b->make_child<label>("3");
    l->tween_modulate({1, 1, 1, 0}, 0.5);
    l->tween_position({40, 10}, 0.5);
    l->tween_scale({2, 2}, 0.5);
    l->tween_rotation(1.f, 0.5).set_clock(clocks::real);
    tree.process_frame(0.25);
    EXPECT_NEAR(l->modulate().a, 0.5f, 1e-3);
    EXPECT_NEAR(l->position().x, 20.f, 1e-3);
    EXPECT_NEAR(l->scale().x, 1.5f, 1e-3);
    EXPECT_NEAR(l->rotation(), 0.5f, 1e-3);
    tree.process_frame(0.5);
    EXPECT_NEAR(l->modulate().a, 0.f, 1e-3);
    EXPECT_EQ(l->position(), glm::vec2(40, 10));
}

}  // namespace
