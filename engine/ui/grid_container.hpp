// Children in rows of `columns` cells; each column is as wide as its widest child, each row as
// tall as its tallest; columns (rows) with an expanding child share the spare width (height).
//   auto* g = page->make_child<engine::grid_container>(2);
//   g->set_separation(12, 8);
#pragma once
#include "engine/ui/container.hpp"

namespace engine {

class grid_container : public container {
public:
    explicit grid_container(int columns = 1, std::string name = "")
        : container(std::move(name)), columns_(columns < 1 ? 1 : columns) {}
    void set_columns(int n) { columns_ = n < 1 ? 1 : n; }
    int columns() const { return columns_; }
    void set_separation(float h, float v) { hsep_ = h, vsep_ = v; }

    glm::vec2 content_minimum_size() const override;
    void sort_children() override;

private:
    int columns_;
    float hsep_ = 4, vsep_ = 4;
    void measure(std::vector<float>& cols, std::vector<float>& rows, std::vector<bool>& col_x,
                 std::vector<bool>& row_x) const;
};

}  // namespace engine
