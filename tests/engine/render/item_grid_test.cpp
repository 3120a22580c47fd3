// The cells the renderer's cull walks: where items are filed, the bounds a cell keeps for them,
// and what a move or a removal does to both.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/item_grid.hpp"
#include "engine/render/render_item.hpp"

using engine::aabb;
using engine::item_grid;
using engine::render_item;

namespace {

render_item at(const glm::vec3& centre, float half, float end = 0.f) {
    render_item it;
    it.world_box = {centre - glm::vec3(half), centre + glm::vec3(half)};
    it.visibility_end = end;
    return it;
}

bool inside(const aabb& outer, const aabb& b) {
    return glm::all(glm::lessThanEqual(outer.min, b.min)) && glm::all(glm::greaterThanEqual(outer.max, b.max));
}

const item_grid::cell& cell_of(const item_grid& g, const render_item& it) {
    return g.cells()[size_t(item_grid::cell_of(it))];
}

}  // namespace

TEST(item_grid, files_items_by_box_centre_and_keeps_their_bounds) {
    item_grid g(80.f);
    render_item a = at({10, 0, 10}, 2, 90.f), b = at({70, 5, 70}, 20, 50.f), c = at({-10, 0, 10}, 2);
    render_item huge = at({0, 0, 0}, 500);
    render_item none;  // no box yet: filed nowhere
    for (render_item* it : {&a, &b, &c, &huge, &none}) g.place(it);
    g.refresh();

    EXPECT_EQ(item_grid::cell_of(a), item_grid::cell_of(b));  // b reaches out of the cell: its centre counts
    EXPECT_NE(item_grid::cell_of(a), item_grid::cell_of(c));
    EXPECT_EQ(item_grid::cell_of(huge), -1);
    EXPECT_EQ(item_grid::cell_of(none), -1);
    ASSERT_EQ(g.wide().size(), 1u);
    EXPECT_EQ(g.wide()[0], &huge);

    const item_grid::cell& ab = cell_of(g, a);
    EXPECT_TRUE(inside(ab.box, a.world_box));
    EXPECT_TRUE(inside(ab.box, b.world_box));
    EXPECT_FLOAT_EQ(ab.reach, 90.f);            // the farthest range end
    EXPECT_FLOAT_EQ(cell_of(g, c).reach, 0.f);  // no end: always in range
}

TEST(item_grid, moved_and_removed_items_update_their_cells) {
    item_grid g(80.f);
    render_item a = at({10, 0, 10}, 2), b = at({30, 0, 30}, 2);
    g.place(&a);
    g.place(&b);
    g.refresh();
    const int first = item_grid::cell_of(a);

    // b moves two cells on: its old cell shrinks to a, the new one holds b.
    b.world_box = {glm::vec3(200, 0, 30) - glm::vec3(2), glm::vec3(200, 0, 30) + glm::vec3(2)};
    g.place(&b);
    g.refresh();
    EXPECT_NE(item_grid::cell_of(b), first);
    EXPECT_EQ(g.cells()[size_t(first)].items, std::vector<render_item*>{&a});
    EXPECT_FLOAT_EQ(g.cells()[size_t(first)].box.max.x, 12.f);
    EXPECT_TRUE(inside(cell_of(g, b).box, b.world_box));

    // Growing in place widens the cell; removal empties it and a second removal does nothing.
    a.world_box.max.x = 40.f;
    a.cull_margin = 3.f;
    g.place(&a);
    g.refresh();
    EXPECT_FLOAT_EQ(g.cells()[size_t(first)].box.max.x, 40.f);
    EXPECT_FLOAT_EQ(g.cells()[size_t(first)].margin, 3.f);
    g.remove(&a);
    g.remove(&a);
    g.refresh();
    EXPECT_TRUE(g.cells()[size_t(first)].items.empty());
    EXPECT_EQ(item_grid::cell_of(a), -1);
}
