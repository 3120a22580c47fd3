// Anchors, growth, containers and minimum sizes, without a window.
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"

using namespace engine;

namespace {

// The expected rects in these tests are worked out from the 400 by 300 viewport set here, so
// changing it changes nearly all the numbers.
struct ui_fixture : ::testing::Test {
    scene_tree tree;
    gui ui{tree};
    canvas_layer* layer = nullptr;
    void SetUp() override {
        ui.set_viewport_size({400, 300});
        layer = tree.root()->make_child<canvas_layer>("hud", 5);
    }
    // Returns a bare pointer that the caller owns. The tests wrap it in a unique_ptr at once and
    // hand it to add_child; a call without that would leak.
    control* box(glm::vec2 min) {
        auto* c = new control();
        c->set_custom_minimum_size(min);
        return c;
    }
};

TEST_F(ui_fixture, anchor_presets_place_against_the_layer) {
    struct row {
        anchor_preset p;
        rect2 expect;
    };
    // The size is 40 by 20 and the margin 10. Top right gives x = 400 - 10 - 40 = 350, full rect
    // gives a width of 400 - 2 * 10 = 380, and a centred axis ignores the margin: (400 - 40) / 2 =
    // 180.
    const row rows[] = {
        {anchor_preset::top_left, {{10, 10}, {40, 20}}},        {anchor_preset::top_right, {{350, 10}, {40, 20}}},
        {anchor_preset::bottom_left, {{10, 270}, {40, 20}}},    {anchor_preset::bottom_right, {{350, 270}, {40, 20}}},
        {anchor_preset::center, {{180, 140}, {40, 20}}},        {anchor_preset::center_top, {{180, 10}, {40, 20}}},
        {anchor_preset::center_bottom, {{180, 270}, {40, 20}}}, {anchor_preset::full_rect, {{10, 10}, {380, 280}}},
        {anchor_preset::top_wide, {{10, 10}, {380, 20}}},       {anchor_preset::right_wide, {{350, 10}, {40, 280}}},
    };
    for (auto& r : rows) {
        auto* c = layer->make_child<control>();
        // The size comes before the preset, which keeps it on each axis it does not stretch.
        c->set_size({40, 20});
        c->set_anchors_preset(r.p, 10);
        ui.update_layout();
        EXPECT_EQ(c->rect(), r.expect) << int(r.p);
        // The layout follows a window resize.
        ui.set_viewport_size({800, 600});
        ui.update_layout();
        if (r.p == anchor_preset::bottom_right) {
            // 800 - 10 - 40 = 750 and 600 - 10 - 20 = 570: the distance to the bottom right corner
            // stays the same.
            EXPECT_EQ(c->rect().pos, glm::vec2(750, 570));
        }
        if (r.p == anchor_preset::full_rect) {
            EXPECT_EQ(c->rect().size, glm::vec2(780, 580));
        }
        // The next row expects the small viewport and a layer without the old control.
        ui.set_viewport_size({400, 300});
        layer->remove_child(c);
    }
}

TEST_F(ui_fixture, interface_scale_shrinks_the_layout_space_and_scales_drawing) {
    auto* c = layer->make_child<control>();
    c->set_anchors_preset(anchor_preset::full_rect);
    ui.set_content_scale(2);
    ui.update_layout();
    // The layout works in 400 / 2 by 300 / 2 units, while global_rect() is in window pixels and so
    // covers the full viewport again.
    EXPECT_EQ(c->size(), glm::vec2(200, 150));
    EXPECT_EQ(c->global_rect().size, glm::vec2(400, 300));
}

TEST_F(ui_fixture, minimum_size_grows_in_the_anchored_direction) {
    // Right-anchored grows to the left, centred grows both ways, the default grows right/down.
    auto* right = layer->make_child<control>();
    right->set_size({10, 10});
    right->set_anchors_preset(anchor_preset::top_right);
    right->set_custom_minimum_size({50, 10});
    auto* mid = layer->make_child<control>();
    mid->set_size({10, 10});
    mid->set_anchors_preset(anchor_preset::center);
    mid->set_custom_minimum_size({30, 30});
    auto* plain = layer->make_child<control>();
    plain->set_position({5, 5});
    plain->set_custom_minimum_size({20, 20});
    ui.update_layout();
    // The right edge stays at 400, so a width of 50 moves x to 350. The centred control keeps its
    // middle at (200, 150): 200 - 15 = 185 and 150 - 15 = 135.
    EXPECT_EQ(right->rect(), (rect2{{350, 0}, {50, 10}}));
    EXPECT_EQ(mid->rect(), (rect2{{185, 135}, {30, 30}}));
    EXPECT_EQ(plain->rect(), (rect2{{5, 5}, {20, 20}}));
}

TEST_F(ui_fixture, vbox_stacks_with_separation_and_shares_spare_room) {
    auto* col = layer->make_child<vbox>();
    col->set_separation(10);
    auto* a = col->add_child(std::unique_ptr<control>(box({50, 20})));
    auto* b = col->add_child(std::unique_ptr<control>(box({80, 30})));
    auto* hidden = col->add_child(std::unique_ptr<control>(box({500, 500})));
    hidden->hide();
    ui.update_layout();
    // The width is that of the widest child, the height 20 + 10 + 30. The hidden child adds
    // neither its size nor a second gap.
    EXPECT_EQ(col->minimum_size(), glm::vec2(80, 60));
    EXPECT_EQ(col->size(), glm::vec2(80, 60));
    EXPECT_EQ(a->rect(), (rect2{{0, 0}, {80, 20}}));  // fills across
    EXPECT_EQ(b->rect(), (rect2{{0, 30}, {80, 30}}));

    col->set_size({100, 200});
    // The first flag is for the horizontal axis, the second for the vertical one. Both children
    // share the spare height but keep their minimum width.
    a->set_size_flags(size_flag::SHRINK_CENTER, size_flag::EXPAND_FILL);
    b->set_size_flags(size_flag::SHRINK_END, size_flag::EXPAND_FILL);
    b->set_stretch_ratio(3);
    ui.update_layout();
    // 200 - 60 = 140 spare: a gets 35, b gets 105.
    EXPECT_EQ(a->rect(), (rect2{{25, 0}, {50, 55}}));
    // b starts after a's 20 + 35 = 55 and the gap of 10, and is 30 + 105 = 135 tall, ending
    // exactly at 200. SHRINK_END puts it at the right edge: 100 - 80 = 20.
    EXPECT_EQ(b->rect(), (rect2{{20, 65}, {80, 135}}));
}

TEST_F(ui_fixture, hbox_alignment_centres_the_group) {
    auto* row = layer->make_child<hbox>();
    row->set_separation(0);
    row->set_alignment(box_container::align::center);
    row->set_size({200, 40});
    auto* a = row->add_child(std::unique_ptr<control>(box({30, 10})));
    auto* b = row->add_child(std::unique_ptr<control>(box({50, 10})));
    ui.update_layout();
    // The two children need 80 of 200, so half of the remaining 120 lies before the group. Across
    // the row they fill the height of 40.
    EXPECT_EQ(a->rect(), (rect2{{60, 0}, {30, 40}}));
    EXPECT_EQ(b->rect(), (rect2{{90, 0}, {50, 40}}));
}

TEST_F(ui_fixture, grid_columns_rows_and_expansion) {
    auto* g = layer->make_child<grid_container>(2);
    g->set_separation(4, 6);
    control* c[5];
    // Filled row by row: the left column holds 10, 20 and 40, the right one 30 and 5. The widest
    // cell sets the column, the tallest one the row.
    glm::vec2 mins[5] = {{10, 10}, {30, 12}, {20, 8}, {5, 20}, {40, 4}};
    for (int i = 0; i < 5; ++i) c[i] = g->add_child(std::unique_ptr<control>(box(mins[i])));
    ui.update_layout();
    // Columns 40 and 30 wide, rows 12, 20, 4 tall.
    EXPECT_EQ(g->minimum_size(), glm::vec2(40 + 4 + 30, 12 + 20 + 4 + 2 * 6));
    // Second row, right column: x = 40 + 4 and y = 12 + 6.
    EXPECT_EQ(c[3]->rect(), (rect2{{44, 18}, {30, 20}}));
    // The third row starts at 12 + 6 + 20 + 6 = 44.
    EXPECT_EQ(c[4]->rect(), (rect2{{0, 44}, {40, 4}}));
    // One expanding cell is enough to widen its whole column: 174 - 40 - 4 = 130. The height of 48
    // is just the minimum, so no row grows.
    c[1]->set_size_flags(size_flag::EXPAND_FILL, size_flag::FILL);
    g->set_size({174, 48});
    ui.update_layout();
    EXPECT_EQ(c[1]->rect(), (rect2{{44, 0}, {130, 12}}));
}

TEST_F(ui_fixture, margin_center_and_panel_containers) {
    auto* m = layer->make_child<margin_container>();
    m->set_margins(5, 6, 7, 8);
    auto* inner = m->add_child(std::unique_ptr<control>(box({20, 10})));
    auto* cc = layer->make_child<center_container>();
    cc->set_anchors_preset(anchor_preset::full_rect);
    auto* centred = cc->add_child(std::unique_ptr<control>(box({40, 20})));
    auto* pc = layer->make_child<panel_container>();
    pc->style().set_content_margin_all(10);
    auto* card = pc->add_child(std::unique_ptr<control>(box({30, 30})));
    ui.update_layout();
    // Margins are given as left, top, right, bottom: 5 + 20 + 7 = 32 and 6 + 10 + 8 = 24.
    EXPECT_EQ(m->size(), glm::vec2(32, 24));
    EXPECT_EQ(inner->rect(), (rect2{{5, 6}, {20, 10}}));
    EXPECT_EQ(centred->rect(), (rect2{{180, 140}, {40, 20}}));
    // The style's content margin counts on both sides: 30 + 2 * 10.
    EXPECT_EQ(pc->size(), glm::vec2(50, 50));
    EXPECT_EQ(card->rect(), (rect2{{10, 10}, {30, 30}}));
}

TEST_F(ui_fixture, pivot_rotation_and_scale_compose_down_the_tree) {
    auto* p = layer->make_child<control>();
    p->set_rect({{100, 100}, {40, 40}});
    // The pivot is in the control's own coordinates; on screen it is (120, 120), the fixed point
    // of both scaling and rotation.
    p->set_pivot({20, 20});
    p->set_scale({2, 2});
    auto* ch = p->make_child<control>();
    ch->set_rect({{0, 0}, {10, 10}});
    ui.update_layout();
    // Scaled about the centre: the top-left corner moves from (100,100) to (80,80).
    EXPECT_EQ(ch->global_rect(), (rect2{{80, 80}, {20, 20}}));
    // Back to normal size, so that the next numbers show the rotation alone.
    p->set_scale({1, 1});
    p->set_rotation(3.14159265f / 2);
    ui.update_layout();
    // From the pivot the corner is at (-20, -20). With y pointing down a positive quarter turn is
    // clockwise, which takes it to (20, -20), on screen (140, 100).
    glm::vec2 corner = ch->global_transform().apply({0, 0});
    EXPECT_NEAR(corner.x, 140, 1e-3);
    EXPECT_NEAR(corner.y, 100, 1e-3);
    // The inverse way: (139, 101) is one unit inside the turned corner on both axes, so local x is
    // 1.
    EXPECT_NEAR(ch->to_local({139, 101}).x, 1, 1e-3);
}

TEST_F(ui_fixture, modulate_and_visibility_are_inherited) {
    auto* p = layer->make_child<control>();
    p->set_modulate({1, 1, 1, 0.5f});
    auto* ch = p->make_child<control>();
    ch->set_modulate({1, 0.5f, 1, 0.5f});
    // Multiplied channel by channel: green 1 * 0.5, alpha 0.5 * 0.5. These values are exact in
    // binary, so an exact comparison works.
    EXPECT_EQ(ch->inherited_modulate(), (color{1, 0.5f, 1, 0.25f}));
    EXPECT_TRUE(ch->is_visible_in_tree());
    p->hide();
    EXPECT_FALSE(ch->is_visible_in_tree());
    // The parent is shown again so that only the hidden layer can explain the next result.
    p->show();
    layer->hide();
    EXPECT_FALSE(ch->is_visible_in_tree());
}

TEST_F(ui_fixture, layers_sort_by_number_then_tree_order) {
    auto* a = tree.root()->make_child<canvas_layer>("a", 20);
    auto* holder = tree.root()->make_child<node>("figur");
    auto* b = holder->make_child<canvas_layer>("b", 5);  // nested deeper, same number as `layer`
    auto* c = tree.root()->make_child<canvas_layer>("c", -2);
    auto ls = ui.layers();
    // Three layers from this test and the one from the fixture.
    ASSERT_EQ(ls.size(), 4u);
    EXPECT_EQ(ls[0], c);
    EXPECT_EQ(ls[1], layer);
    EXPECT_EQ(ls[2], b);
    EXPECT_EQ(ls[3], a);
    holder->move_child(b, 0);
    // The holder now comes before the fixture's layer in the tree. Both layers have number 5, so
    // the tree order decides and b moves ahead, right after c.
    tree.root()->move_child(holder, 0);
    EXPECT_EQ(ui.layers()[1], b);
}

TEST_F(ui_fixture, label_size_follows_text_wrap_and_translation_free_text) {
    font_library fonts;
    // The fixture's gui was made without fonts, so a second one with a font library lays out the
    // same tree. The library is declared first because it has to outlive the gui using it.
    gui g2(tree, &fonts);
    auto* l = layer->make_child<label>("Straße");
    l->set_font_size(20);
    g2.update_layout();
    glm::vec2 one = l->size();
    EXPECT_NEAR(one.x, fonts.body()->measure("Straße", 20).x, 1e-3);
    l->set_text("Straße\nnach Hause");
    g2.update_layout();
    EXPECT_EQ(l->line_count(), 2);
    // Somewhat less than twice the height, which leaves room for rounding and line spacing.
    EXPECT_GT(l->size().y, one.y * 1.9f);
    l->set_text("eins zwei drei vier fünf sechs");
    l->set_autowrap(true);
    // With wrapping on, the width is an input and stays at 80; the height of 0 is grown to fit the
    // lines.
    l->set_size({80, 0});
    g2.update_layout();
    EXPECT_GE(l->line_count(), 3);
    EXPECT_NEAR(l->size().x, 80, 1e-3);
    EXPECT_GT(l->size().y, 2.5f * fonts.body()->line_height(20));
    l->set_uppercase(true);
    EXPECT_EQ(l->shown_text(), "EINS ZWEI DREI VIER FÜNF SECHS");
}

TEST_F(ui_fixture, texture_rect_keeps_aspect) {
    auto tex = std::make_shared<ui_texture>(200, 100);
    auto* t = layer->make_child<texture_rect>(tex);
    t->set_rect({{0, 0}, {100, 100}});
    rect2 dst, uv;
    t->set_stretch(texture_rect::stretch::keep_aspect_centered);
    t->placement(dst, uv);
    // The texture is 2:1, so at a width of 100 it is 50 high, with (100 - 50) / 2 = 25 free above
    // and below.
    EXPECT_EQ(dst, (rect2{{0, 25}, {100, 50}}));
    t->set_stretch(texture_rect::stretch::keep_aspect_covered);
    t->placement(dst, uv);
    EXPECT_EQ(dst, (rect2{{0, 0}, {100, 100}}));
    // To cover the square the picture is scaled to 200 by 100, and only its middle half is shown:
    // u from 0.25 to 0.75, the full height in v.
    EXPECT_EQ(uv, (rect2{{0.25f, 0}, {0.5f, 1}}));
}

}  // namespace

#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_container.hpp"

namespace {

TEST_F(ui_fixture, scroll_container_moves_its_list_by_wheel_drag_and_focus) {
    auto* sc = layer->make_child<scroll_container>();
    sc->set_rect({{0, 0}, {100, 100}});
    auto* col = sc->make_child<vbox>();
    col->set_separation(0);
    std::vector<button*> rows;
    for (int i = 0; i < 10; ++i) {
        rows.push_back(col->make_child<button>("Zeile"));
        rows.back()->set_custom_minimum_size({80, 40});
    }
    ui.update_layout();
    // Ten rows of 40 make 400, of which 100 are visible.
    EXPECT_EQ(sc->max_scroll(), 300);
    EXPECT_TRUE(ui.pointer_wheel({50, 50}, {0, -2}));  // towards the player: down the list
    ui.update_layout();
    // Two wheel steps of 40 each. Row 2 starts at 2 * 40 = 80 and so reaches the top edge.
    EXPECT_EQ(sc->scroll(), 80);
    EXPECT_EQ(rows[2]->global_rect().pos.y, 0);
    // Children outside the clip cannot be hit.
    EXPECT_EQ(ui.control_at({40, 150}), nullptr);
    // Clamped at both ends.
    ui.pointer_wheel({50, 50}, {0, 100});
    EXPECT_EQ(sc->scroll(), 0);
    // Focus on the last row scrolls it into view.
    rows[9]->grab_focus();
    ui.update_layout();
    EXPECT_EQ(sc->scroll(), 300);
    // The last row spans 360 to 400 in the list; scrolled by 300 it ends at the lower edge of the
    // view.
    EXPECT_EQ(rows[9]->global_rect().end().y, 100);
    // A finger dragging an empty part of the list (right of the rows) scrolls it.
    for (auto* r : rows) r->set_size_flags(size_flag::SHRINK_BEGIN, size_flag::FILL);
    // The rows shrink to their 80 units, so x = 95 hits no button and the press belongs to the
    // container.
    EXPECT_TRUE(ui.pointer_press(0, 1, {95, 90}));
    ui.pointer_motion(0, {95, 40}, {0, -50});
    EXPECT_EQ(sc->scroll(), 300);  // already at the end
    ui.pointer_motion(0, {95, 90}, {0, 120});
    // The list follows the finger, 300 - 120 = 180. The relative movement counts: the position
    // itself changed by only 50.
    EXPECT_EQ(sc->scroll(), 180);
}

}  // namespace

TEST_F(ui_fixture, a_round_clip_scales_with_the_interface_and_a_smaller_plain_clip_inside_ends_it) {
    ui.set_content_scale(2);
    auto* rund = layer->make_child<control>();
    rund->set_rect({{10, 10}, {40, 40}});
    rund->set_clip_contents(true);
    rund->set_clip_radius(20);
    rund->make_child<color_rect>(WHITE)->set_rect({{0, 0}, {40, 40}});
    auto* gleich = rund->make_child<control>();  // the same rect: still round
    gleich->set_rect({{0, 0}, {40, 40}});
    gleich->set_clip_contents(true);
    gleich->make_child<color_rect>(BLACK)->set_rect({{0, 0}, {40, 40}});
    auto* klein = rund->make_child<control>();  // a smaller square inside: square
    klein->set_rect({{5, 5}, {10, 10}});
    klein->set_clip_contents(true);
    klein->make_child<color_rect>(WHITE)->set_rect({{0, 0}, {10, 10}});
    const draw_list& dl = ui.build_frame();
    // The first two rects share one clip and so one batch, although their colours differ; only the
    // smaller clip starts a new one.
    ASSERT_EQ(dl.batches.size(), 2u);
    // Scale 2 turns the position 10 into 20, the size 40 into 80 and the radius 20 into 40.
    EXPECT_EQ(dl.batches[0].clip, (rect2{{20, 20}, {80, 80}}));
    EXPECT_FLOAT_EQ(dl.batches[0].clip_radius, 40.f);  // window pixels
    // The position is (10 + 5) * 2 = 30 and the size 10 * 2 = 20.
    EXPECT_EQ(dl.batches[1].clip, (rect2{{30, 30}, {20, 20}}));
    EXPECT_EQ(dl.batches[1].clip_radius, 0.f);
}
