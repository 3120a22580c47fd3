/*
 * Gathers the visible child controls of a container and turns a cell into a child's rectangle by
 * its size flags; fit_child() then marks the child as placed for the layout pass.
 */
#include "engine/ui/container.hpp"

namespace engine {

container::container(std::string name) : control(std::move(name)) { set_mouse_filter(mouse_filter::pass); }

std::vector<control*> container::visible_children() const {
    std::vector<control*> out;
    for_each_child_control([&](control* c) {
        if (c->visible()) out.push_back(c);
    });
    return out;
}

void container::fit_in_cell(control* c, const rect2& cell) const {
    glm::vec2 mn = c->minimum_size();
    rect2 r = cell;
    auto axis = [&](int flags, float& pos, float& size, float min) {
        if (flags & size_flag::FILL) return;
        // A cell 100 wide and a minimum of 40 leave 60 free: a centred child starts 30 in, one at
        // the end 60 in.
        float free = size - min;
        if (flags & size_flag::SHRINK_CENTER)
            pos += free * 0.5f;
        else if (flags & size_flag::SHRINK_END)
            pos += free;
        size = min;
    };
    axis(c->size_flags_h(), r.pos.x, r.size.x, mn.x);
    axis(c->size_flags_v(), r.pos.y, r.size.y, mn.y);
    fit_child(c, r);
}

glm::vec2 container::max_child_minimum() const {
    glm::vec2 m{0, 0};
    for (control* c : visible_children()) m = glm::max(m, c->minimum_size());
    return m;
}

}  // namespace engine
