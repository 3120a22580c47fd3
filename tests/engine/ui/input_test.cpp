// Pointer routing through mouse filters, touch indices, button states, focus navigation, pause.
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"

using namespace engine;

namespace {

// Turns each event it receives into one line of text, kind, pointer index and position, so a test
// can compare a whole event sequence with plain strings. It never marks an event as handled
// itself, so the result of a press depends on the mouse filters alone.
struct recorder : control {
    std::vector<std::string> log;
    explicit recorder(std::string n) : control(std::move(n)) {}
    void gui_input(ui_event& e) override {
        // Anything that is neither a press nor a release is logged as "motion".
        const char* k = e.type == ui_event::kind::press     ? "press"
                        : e.type == ui_event::kind::release ? "release"
                                                            : "motion";
        // The cast to int cuts off fractions, so the expected strings need whole coordinates.
        log.push_back(std::string(k) + " " + std::to_string(e.pointer) + " " + std::to_string(int(e.position.x)) + "," +
                      std::to_string(int(e.position.y)));
    }
};

// The gui holds on to the tree, so the tree is declared first: it is built before the gui and
// destroyed after it. Layer 10 lies above layer 1 and is asked first for a pointer.
struct routing : ::testing::Test {
    scene_tree tree;
    gui ui{tree};
    canvas_layer* low = nullptr;
    canvas_layer* high = nullptr;
    void SetUp() override {
        ui.set_viewport_size({400, 300});
        low = tree.root()->make_child<canvas_layer>("low", 1);
        high = tree.root()->make_child<canvas_layer>("high", 10);
    }
};

TEST_F(routing, filters_stop_pass_and_ignore) {
    auto* back = low->make_child<recorder>("back");
    back->set_rect({{0, 0}, {400, 300}});
    auto* page = high->make_child<recorder>("page");
    page->set_rect({{0, 0}, {400, 300}});
    auto* child = page->make_child<recorder>("child");
    child->set_rect({{50, 50}, {100, 100}});

    // The third field is what pointer_press must return; the last one names the recorders that
    // must have logged something.
    struct row {
        mouse_filter page, child;
        bool handled;
        const char* who;
    };
    // In the third row nobody stops the press, and still the lower layer gets nothing: it is
    // reached only when both controls of the upper layer ignore the pointer.
    const row rows[] = {
        {mouse_filter::stop, mouse_filter::stop, true, "child"},
        {mouse_filter::stop, mouse_filter::pass, true, "child+page"},   // pass goes up to the parent
        {mouse_filter::pass, mouse_filter::pass, false, "child+page"},  // nobody stops: unhandled
        {mouse_filter::stop, mouse_filter::ignore, true, "page"},
        {mouse_filter::ignore, mouse_filter::ignore, true, "back"},  // falls to the lower layer
    };
    for (auto& r : rows) {
        // The same three recorders serve every row, so old entries would be counted again in the
        // next one.
        back->log.clear(), page->log.clear(), child->log.clear();
        page->set_mouse_filter(r.page);
        child->set_mouse_filter(r.child);
        // (60, 70) lies inside all three rects, so only the filters decide who receives the press.
        bool handled = ui.pointer_press(-1, 1, {60, 70});
        ui.pointer_release(-1, 1, {60, 70});
        EXPECT_EQ(handled, r.handled) << r.who;
        // The names are joined in a fixed order, child, page, back. This checks who was reached,
        // not in which order.
        std::string who;
        if (!child->log.empty()) who += "child";
        if (!page->log.empty()) who += who.empty() ? "page" : "+page";
        if (!back->log.empty()) who += who.empty() ? "back" : "+back";
        EXPECT_EQ(who, r.who);
    }
    // Local coordinates of the receiver.
    page->set_mouse_filter(mouse_filter::stop);
    child->set_mouse_filter(mouse_filter::stop);
    child->log.clear();
    ui.pointer_press(-1, 1, {60, 70});
    // The child starts at (50, 50), so the press at (60, 70) arrives as (10, 20).
    EXPECT_EQ(child->log.at(0), "press -1 10,20");
}

TEST_F(routing, clipping_parent_hides_children_outside_it_and_hidden_layers_take_nothing) {
    auto* clip = high->make_child<control>();
    clip->set_rect({{0, 0}, {100, 100}});
    clip->set_clip_contents(true);
    // The clipping control takes no pointer itself, so a handled press below can only come from
    // its child.
    clip->set_mouse_filter(mouse_filter::ignore);
    auto* out = clip->make_child<recorder>("out");
    out->set_rect({{80, 80}, {100, 100}});
    // The child covers 80 to 180 on both axes and the clip ends at 100. (90, 90) is inside both;
    // (150, 150) is inside the child but cut off by the clip.
    EXPECT_TRUE(ui.pointer_press(-1, 1, {90, 90}));
    ui.pointer_release(-1, 1, {90, 90});
    EXPECT_FALSE(ui.pointer_press(-1, 1, {150, 150}));
    high->hide();
    EXPECT_FALSE(ui.pointer_press(-1, 1, {90, 90}));
}

TEST_F(routing, each_touch_index_keeps_its_control_while_dragging) {
    auto* left = high->make_child<recorder>("left");
    left->set_rect({{0, 0}, {100, 300}});
    auto* right = high->make_child<recorder>("right");
    right->set_rect({{300, 0}, {100, 300}});
    EXPECT_TRUE(ui.pointer_press(0, 1, {50, 50}));
    // Local x is 350 - 300 = 50, which is why both controls log the same press position.
    EXPECT_TRUE(ui.pointer_press(1, 1, {350, 50}));
    // Finger 0 drags across the screen: still the left control's, in its coordinates.
    EXPECT_TRUE(ui.pointer_motion(0, {200, 60}, {150, 10}));
    // Releasing finger 1 must not end the drag of finger 0, whose own release follows.
    EXPECT_TRUE(ui.pointer_release(1, 1, {340, 40}));
    EXPECT_TRUE(ui.pointer_release(0, 1, {210, 60}));
    EXPECT_EQ(left->log, (std::vector<std::string>{"press 0 50,50", "motion 0 200,60", "release 0 210,60"}));
    EXPECT_EQ(right->log, (std::vector<std::string>{"press 1 50,50", "release 1 40,40"}));
    // A finger that pressed on nothing drags nothing.
    EXPECT_FALSE(ui.pointer_press(2, 1, {200, 200}));
    // This point is over the left control, but a touch motion goes to whoever took the press of
    // that index, and here nobody did.
    EXPECT_FALSE(ui.pointer_motion(2, {50, 50}));
}

TEST_F(routing, button_states_and_signals) {
    auto* b = high->make_child<button>("Weiter");
    b->set_rect({{10, 10}, {100, 40}});
    int presses = 0, downs = 0;
    b->pressed.connect([&] { ++presses; });
    b->button_down.connect([&] { ++downs; });
    EXPECT_EQ(b->draw_state(), button::state::normal);
    // Pointer -1 stands for the mouse, which can hover without a press before it.
    ui.pointer_motion(-1, {20, 20});
    EXPECT_EQ(b->draw_state(), button::state::hover);
    ui.pointer_press(-1, 1, {20, 20});
    EXPECT_EQ(b->draw_state(), button::state::pressed);
    EXPECT_TRUE(b->has_focus());  // a click focuses
    // Dragged off and released outside: no press.
    ui.pointer_motion(-1, {200, 200});
    EXPECT_NE(b->draw_state(), button::state::pressed);
    ui.pointer_release(-1, 1, {200, 200});
    EXPECT_EQ(presses, 0);
    // button_down fires with the press itself, pressed only on a release inside, so the aborted
    // click counts once here and not at all above.
    EXPECT_EQ(downs, 1);
    // Touch press and release inside.
    ui.pointer_press(3, 1, {30, 30});
    ui.pointer_release(3, 1, {30, 30});
    EXPECT_EQ(presses, 1);
    // Right mouse button does nothing; disabled swallows the click without a signal.
    ui.pointer_press(-1, 2, {30, 30});
    ui.pointer_release(-1, 2, {30, 30});
    b->set_disabled(true);
    EXPECT_EQ(b->draw_state(), button::state::disabled);
    // The press still counts as handled, so a click on a disabled button does not fall through to
    // what lies behind it.
    EXPECT_TRUE(ui.pointer_press(-1, 1, {30, 30}));
    ui.pointer_release(-1, 1, {30, 30});
    EXPECT_EQ(presses, 1);
    // Toggle mode.
    b->set_disabled(false);
    b->set_toggle_mode(true);
    std::vector<bool> toggles;
    b->toggled.connect([&](bool on) { toggles.push_back(on); });
    // accept() acts on the focus owner. Nothing sets the focus here: the button still has it from
    // the earlier clicks.
    ui.accept();
    ui.accept();
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    // One press came from the touch and two from accept(), as a toggle button emits pressed along
    // with toggled.
    EXPECT_EQ(presses, 3);
}

TEST_F(routing, a_button_hidden_while_held_presses_nothing_on_release) {
    auto* b = high->make_child<button>("Weiter");
    b->set_rect({{0, 0}, {50, 50}});
    int n = 0;
    b->pressed.connect([&] { ++n; });
    ui.pointer_press(1, 1, {10, 10});
    // The layer is hidden, not the button, so the release has to look at visibility up the tree.
    high->hide();
    EXPECT_TRUE(ui.pointer_release(1, 1, {10, 10}));  // still its release, but no press
    EXPECT_EQ(n, 0);
}

TEST_F(routing, a_button_freed_in_its_own_press_handler_is_safe) {
    auto* b = high->make_child<button>("Zu");
    b->set_rect({{0, 0}, {50, 50}});
    // This runs inside pointer_release, so the gui has to carry on after the button has left the
    // tree. The checks below ask only the gui and the layer and never touch b again.
    b->pressed.connect([&] { high->remove_child(b); });
    ui.pointer_press(-1, 1, {10, 10});
    EXPECT_TRUE(ui.pointer_release(-1, 1, {10, 10}));
    EXPECT_EQ(high->child_count(), 0u);
    EXPECT_FALSE(ui.pointer_motion(-1, {12, 12}));
    // The click had made the button both focused and hovered, so removing it must clear both
    // pointers.
    EXPECT_EQ(ui.focus_owner(), nullptr);
    EXPECT_EQ(ui.hovered(), nullptr);
}

TEST_F(routing, paused_layers_take_no_input_unless_they_run_while_paused) {
    auto* hud_button = low->make_child<button>("Hud");
    hud_button->set_rect({{0, 0}, {100, 100}});
    auto* menu = tree.root()->make_child<canvas_layer>("Menue", 20);
    // This mode keeps the menu layer running during the pause; the low layer keeps its default and
    // stops.
    menu->set_process_mode(process_mode::always);
    auto* menu_button = menu->make_child<button>("Weiter");
    menu_button->set_rect({{200, 0}, {100, 100}});
    tree.set_paused(true);
    EXPECT_FALSE(ui.pointer_press(-1, 1, {50, 50}));
    EXPECT_FALSE(ui.focus_first(low));  // paused: its button takes no focus
    EXPECT_TRUE(ui.focus_first(menu));
    EXPECT_EQ(ui.focus_owner(), menu_button);
    // The focus is dropped first, so that the next check proves the click alone sets it.
    menu_button->release_focus();
    EXPECT_TRUE(ui.pointer_press(0, 1, {250, 50}));
    EXPECT_EQ(ui.focus_owner(), menu_button);
    // A control on a paused layer cannot take the focus, and the attempt leaves the present owner
    // in place.
    hud_button->grab_focus();
    EXPECT_EQ(ui.focus_owner(), menu_button);
}

// Six buttons in two columns: b[i] sits in row i / 2 and column i % 2, so b[3] is on the right of
// the second row.
struct focus_grid : routing {
    button* b[6] = {};
    void SetUp() override {
        // The base set-up creates the layer the grid is put into, so it has to run first.
        routing::SetUp();
        auto* g = high->make_child<grid_container>(2);
        g->set_separation(10, 10);
        for (int i = 0; i < 6; ++i) {
            b[i] = g->make_child<button>("B" + std::to_string(i));
            b[i]->set_custom_minimum_size({80, 30});
        }
    }
};

TEST_F(focus_grid, arrows_walk_the_grid_and_stop_at_the_edges) {
    EXPECT_FALSE(ui.navigate(focus_direction::down));  // nothing focused: nothing moves
    EXPECT_EQ(ui.focus_owner(), nullptr);
    EXPECT_TRUE(ui.focus_first(high));
    EXPECT_EQ(ui.focus_owner(), b[0]);
    struct step {
        focus_direction d;
        int expect;
        bool moved;
    };
    // Each step starts where the one before ended, so the order matters. From b[0] the way is 1,
    // 3, 5, 4, 2, 0, with a refused move at the right, bottom and top edges.
    const step steps[] = {
        {focus_direction::right, 1, true}, {focus_direction::right, 1, false}, {focus_direction::down, 3, true},
        {focus_direction::down, 5, true},  {focus_direction::down, 5, false},  {focus_direction::left, 4, true},
        {focus_direction::up, 2, true},    {focus_direction::up, 0, true},     {focus_direction::up, 0, false},
    };
    for (auto& s : steps) {
        EXPECT_EQ(ui.navigate(s.d), s.moved);
        EXPECT_EQ(ui.focus_owner(), b[s.expect]);
    }
}

TEST_F(focus_grid, skips_hidden_and_focusless_buttons) {
    // Hiding 2 re-flows the grid: 3 (no focus) sits under 0, then 4 beside it, then 5 under 3.
    b[2]->hide();
    b[3]->set_focus_mode(focus_mode::none);
    ui.set_focus(b[0]);
    EXPECT_TRUE(ui.navigate(focus_direction::down));
    // Button 3 is directly below but refuses focus, so the search goes on down the column to 5
    // instead of moving sideways to 4.
    EXPECT_EQ(ui.focus_owner(), b[5]);
    b[3]->grab_focus();  // refused
    EXPECT_EQ(ui.focus_owner(), b[5]);
}

TEST_F(focus_grid, accept_presses_the_focused_button_and_first_visible_search) {
    int n = 0;
    b[3]->pressed.connect([&] { ++n; });
    b[0]->hide();
    EXPECT_EQ(gui::first_focusable(high), b[1]);
    ui.set_focus(b[3]);
    EXPECT_TRUE(ui.accept());
    EXPECT_EQ(n, 1);
    b[3]->hide();
    EXPECT_FALSE(ui.accept());  // a hidden focus owner takes nothing
    int cancels = 0;
    // The result tells whether anyone listens: false without a connected handler, true with one.
    EXPECT_FALSE(ui.cancel());
    ui.cancel_pressed.connect([&] { ++cancels; });
    EXPECT_TRUE(ui.cancel());
    EXPECT_EQ(cancels, 1);
}

}  // namespace

namespace {

// Hit area of a circle whose diameter is the width, centred in the rect; it fits a square control.
struct round_button : button {
    round_button() : button("") {}
    bool has_point(glm::vec2 p) const override {
        glm::vec2 d = p - size() * 0.5f;
        // Squared distances avoid a root. At 60 wide the limit is 3600 * 0.25 = 900; the local
        // point (2, 2) is (-28, -28) from the centre, giving 1568, so it misses. A point exactly
        // on the rim still hits.
        return d.x * d.x + d.y * d.y <= size().x * size().x * 0.25f;
    }
};

TEST_F(routing, a_round_hit_area_lets_corner_presses_through) {
    auto* back = low->make_child<recorder>("back");
    back->set_rect({{0, 0}, {400, 300}});
    auto* r = high->make_child<round_button>();
    r->set_rect({{100, 100}, {60, 60}});
    EXPECT_EQ(ui.control_at({130, 130}), r);
    EXPECT_EQ(ui.control_at({102, 102}), back);  // the square's corner is outside the circle
}

}  // namespace
