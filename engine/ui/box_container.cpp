/*
 * Lays out the visible children in a row or column. content_minimum_size() adds their minimums and
 * gaps along the axis and takes the largest across it; sort_children() shares out the actual size
 * by the same sums.
 */
#include "engine/ui/box_container.hpp"

#include <algorithm>

namespace engine {

glm::vec2 box_container::content_minimum_size() const {
    auto kids = visible_children();
    float along = 0, across = 0;
    for (control* c : kids) {
        glm::vec2 m = c->minimum_size();
        along += vertical_ ? m.y : m.x;
        across = std::max(across, vertical_ ? m.x : m.y);
    }
    if (!kids.empty()) along += sep_ * float(kids.size() - 1);
    return vertical_ ? glm::vec2(across, along) : glm::vec2(along, across);
}

void box_container::sort_children() {
    auto kids = visible_children();
    if (kids.empty()) return;
    glm::vec2 sz = size();
    float avail = vertical_ ? sz.y : sz.x;
    float across = vertical_ ? sz.x : sz.y;
    float total_min = sep_ * float(kids.size() - 1);
    float ratio_sum = 0;
    std::vector<float> mins;
    for (control* c : kids) {
        glm::vec2 m = c->minimum_size();
        mins.push_back(vertical_ ? m.y : m.x);
        total_min += mins.back();
        int f = vertical_ ? c->size_flags_v() : c->size_flags_h();
        if (f & size_flag::EXPAND) ratio_sum += std::max(c->stretch_ratio(), 0.f);
    }
    // When the minimums do not fit, spare is zero and the children keep their minimums, running
    // past the end.
    float spare = std::max(0.f, avail - total_min);
    float pos = 0;
    // Expanding children use up all the spare space, so alignment matters only when none has a
    // positive ratio.
    if (ratio_sum <= 0) {
        if (align_ == align::center)
            pos = spare * 0.5f;
        else if (align_ == align::end)
            pos = spare;
    }
    for (size_t i = 0; i < kids.size(); ++i) {
        control* c = kids[i];
        int f = vertical_ ? c->size_flags_v() : c->size_flags_h();
        float len = mins[i];
        // With 300 available, a gap of 10 and minimums 50 and 40, spare is 200; ratios 1 and 3
        // give lengths 100 and 190.
        if (ratio_sum > 0 && (f & size_flag::EXPAND)) len += spare * std::max(c->stretch_ratio(), 0.f) / ratio_sum;
        rect2 cell = vertical_ ? rect2{{0, pos}, {across, len}} : rect2{{pos, 0}, {len, across}};
        // Along the axis the cell is the child's; across, the size flags decide.
        glm::vec2 mn = c->minimum_size();
        rect2 r = cell;
        int cross = vertical_ ? c->size_flags_h() : c->size_flags_v();
        float& cp = vertical_ ? r.pos.x : r.pos.y;
        float& cs = vertical_ ? r.size.x : r.size.y;
        float cmin = vertical_ ? mn.x : mn.y;
        // Without FILL the child shrinks to its minimum and sits at the start unless a flag moves
        // it; centre wins if both are set.
        if (!(cross & size_flag::FILL)) {
            float free = cs - cmin;
            if (cross & size_flag::SHRINK_CENTER)
                cp += free * 0.5f;
            else if (cross & size_flag::SHRINK_END)
                cp += free;
            cs = cmin;
        }
        fit_child(c, r);
        pos += len + sep_;
    }
}

}  // namespace engine
