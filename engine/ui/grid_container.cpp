/*
 * Lays out visible children row by row in a fixed number of columns. measure() finds the minimum
 * width of each column, the minimum height of each row and which of them expand.
 * content_minimum_size() sums these with the separations, and sort_children() adds the spare space
 * and places each child in its cell.
 */
#include "engine/ui/grid_container.hpp"

#include <algorithm>

namespace engine {

void grid_container::measure(std::vector<float>& cols, std::vector<float>& rows, std::vector<bool>& col_x,
                             std::vector<bool>& row_x) const {
    auto kids = visible_children();
    // Rounds up so a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows. columns_ is held at 1 or more, so the division is defined.
    size_t nc = size_t(columns_), nr = (kids.size() + nc - 1) / nc;
    // With fewer children than columns, the unused columns do not exist and add no separation.
    cols.assign(std::min(nc, kids.size()), 0);
    rows.assign(nr, 0);
    col_x.assign(cols.size(), false);
    row_x.assign(nr, false);
    for (size_t i = 0; i < kids.size(); ++i) {
        glm::vec2 m = kids[i]->minimum_size();
        size_t c = i % nc, r = i / nc;
        cols[c] = std::max(cols[c], m.x);
        rows[r] = std::max(rows[r], m.y);
        if (kids[i]->size_flags_h() & size_flag::EXPAND) col_x[c] = true;
        if (kids[i]->size_flags_v() & size_flag::EXPAND) row_x[r] = true;
    }
}

glm::vec2 grid_container::content_minimum_size() const {
    std::vector<float> cols, rows;
    std::vector<bool> cx, rx;
    measure(cols, rows, cx, rx);
    glm::vec2 s{0, 0};
    for (float c : cols) s.x += c;
    for (float r : rows) s.y += r;
    if (!cols.empty()) s.x += hsep_ * float(cols.size() - 1);
    if (!rows.empty()) s.y += vsep_ * float(rows.size() - 1);
    return s;
}

void grid_container::sort_children() {
    std::vector<float> cols, rows;
    std::vector<bool> cx, rx;
    measure(cols, rows, cx, rx);
    if (cols.empty()) return;
    glm::vec2 mn = content_minimum_size();
    auto share = [](std::vector<float>& v, const std::vector<bool>& x, float spare) {
        size_t n = size_t(std::count(x.begin(), x.end(), true));
        // Without spare space the tracks keep their minimum sizes; they are never shrunk.
        if (n == 0 || spare <= 0) return;
        for (size_t i = 0; i < v.size(); ++i)
            if (x[i]) v[i] += spare / float(n);
    };
    // Spare width is split evenly on top of the minimums: 60 spare pixels over two expanding
    // columns add 30 to each, whatever their own widths.
    share(cols, cx, size().x - mn.x);
    share(rows, rx, size().y - mn.y);
    auto kids = visible_children();
    size_t nc = size_t(columns_);
    float y = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        float x = 0;
        for (size_t c = 0; c < cols.size(); ++c) {
            size_t i = r * nc + c;
            // Only the last row can run short.
            if (i >= kids.size()) break;
            fit_in_cell(kids[i], {{x, y}, {cols[c], rows[r]}});
            x += cols[c] + hsep_;
        }
        y += rows[r] + vsep_;
    }
}

}  // namespace engine
