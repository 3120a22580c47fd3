// Render items filed into square cells of the ground plane by the centre of their world box. Each
// cell keeps the box around its items, their largest culling margin and visibility range, so the
// frame's cull tests a cell once and walks its items only when the cell can be seen or cast a
// shadow. Items wider than a cell and a half are kept in a list of their own, tested one by one.
//   engine::item_grid g(80.f);
//   g.place(&item);        // after the item's world box is synced; again whenever it changed
//   g.remove(&item);       // before the item goes away
//   g.refresh();           // once a frame, before reading the cells
//   for (const item_grid::cell& c : g.cells()) if (test(c)) for (render_item* it : c.items) ...
//   for (render_item* it : g.wide()) ...
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/aabb.hpp"

namespace engine {

struct render_item;

class item_grid {
public:
    struct cell {
        aabb box;            // the world boxes of its items
        aabb centres;        // the centres of those boxes (the visibility range is measured to them)
        float margin = 0.f;  // largest culling margin of its items
        float reach = 0.f;   // largest visibility range end; 0 when one item has none
        std::vector<render_item*> items;
        bool dirty = false;  // an item left or changed: the bounds are rebuilt by refresh()
    };

    explicit item_grid(float cell_size = 80.f);

    // Files the item by its current world box (an empty box files it nowhere).
    void place(render_item* it);
    void remove(render_item* it);
    // Rebuilds the bounds of the cells that lost or changed an item.
    void refresh();

    // The cells, empty ones included (in no particular order).
    const std::vector<cell>& cells() const { return cells_; }
    const std::vector<render_item*>& wide() const { return wide_; }
    float cell_size() const { return size_; }
    // The cell an item is filed in, -1 for none or the wide list.
    static int cell_of(const render_item& it);

private:
    static constexpr int WIDE = -2;
    void add_bounds(cell& c, const render_item& it, bool first);

    float size_;
    std::vector<cell> cells_;
    std::unordered_map<uint64_t, int> index_;  // packed (x, z) cell coordinates to cells_
    std::vector<render_item*> wide_;
    std::vector<int> dirty_;
};

}  // namespace engine
