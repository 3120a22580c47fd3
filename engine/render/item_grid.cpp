/*
 * Sorts render items into square cells on the x-z plane, with a separate list for wide ones, and
 * keeps merged bounds per cell. place adds to these bounds at once, while remove marks the cell
 * dirty, so refresh must run before they are read. Items are held as raw pointers and must be
 * removed before they are destroyed.
 */
#include "engine/render/item_grid.hpp"

#include <cmath>

#include "engine/render/render_item.hpp"

namespace engine {

item_grid::item_grid(float cell_size) : size_(cell_size) {}

int item_grid::cell_of(const render_item& it) { return it.grid_cell_ >= 0 ? it.grid_cell_ : -1; }

void item_grid::add_bounds(cell& c, const render_item& it, bool first) {
    c.box.expand(it.world_box);
    c.centres.expand(it.world_box.center());
    c.margin = std::max(c.margin, it.cull_margin);
    // One item without a range end keeps the whole cell in range.
    if (first)
        c.reach = it.visibility_end;
    else if (c.reach > 0.f)
        c.reach = it.visibility_end > 0.f ? std::max(c.reach, it.visibility_end) : 0.f;
}

void item_grid::place(render_item* it) {
    remove(it);
    it->placed_version_ = it->synced_version_;
    it->placed_transform_ = it->synced_transform_;
    it->placed_end_ = it->visibility_end;
    it->placed_margin_ = it->cull_margin;
    const aabb& b = it->world_box;
    // An item with an empty box stays in no list.
    if (b.empty()) return;
    const glm::vec3 size = b.size();
    if (std::max(size.x, size.z) > size_ * 1.5f) {
        it->grid_cell_ = WIDE;
        it->grid_slot_ = int(wide_.size());
        wide_.push_back(it);
        return;
    }
    const glm::vec3 c = b.center();
    const int32_t x = int32_t(std::floor(c.x / size_)), z = int32_t(std::floor(c.z / size_));
    // Going through uint32_t keeps a negative z from spreading its sign bits over x.
    const uint64_t key = (uint64_t(uint32_t(x)) << 32) | uint32_t(z);
    auto [found, fresh] = index_.try_emplace(key, int(cells_.size()));
    if (fresh) cells_.emplace_back();
    cell& into = cells_[size_t(found->second)];
    it->grid_cell_ = found->second;
    it->grid_slot_ = int(into.items.size());
    into.items.push_back(it);
    if (!into.dirty) add_bounds(into, *it, into.items.size() == 1);
}

void item_grid::remove(render_item* it) {
    if (it->grid_cell_ == -1) return;
    std::vector<render_item*>& list = it->grid_cell_ == WIDE ? wide_ : cells_[size_t(it->grid_cell_)].items;
    const size_t slot = size_t(it->grid_slot_);
    // The last item fills the gap, so order is not kept and its slot must be updated.
    list[slot] = list.back();
    list[slot]->grid_slot_ = int(slot);
    list.pop_back();
    if (it->grid_cell_ >= 0) {
        cell& c = cells_[size_t(it->grid_cell_)];
        // Bounds cannot shrink by subtraction; the flag queues each cell once for refresh.
        if (!c.dirty) dirty_.push_back(it->grid_cell_);
        c.dirty = true;
    }
    it->grid_cell_ = it->grid_slot_ = -1;
}

void item_grid::refresh() {
    for (int i : dirty_) {
        cell& c = cells_[size_t(i)];
        c.box = c.centres = {};
        c.margin = c.reach = 0.f;
        c.dirty = false;
        for (size_t k = 0; k < c.items.size(); ++k) add_bounds(c, *c.items[k], k == 0);
    }
    dirty_.clear();
}

}  // namespace engine
