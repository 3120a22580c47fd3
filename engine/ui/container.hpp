// Base of the controls that place their children (box, grid, margin, centre, panel container):
// children are sized from their minimum sizes and size flags; anchors of children are ignored.
// Containers let the pointer pass to what lies below their empty parts' owners.
#pragma once
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {

class container : public control {
public:
    explicit container(std::string name = "");

protected:
    std::vector<control*> visible_children() const;
    // Place a child in a cell by its size flags (fill, or its minimum size at begin, centre, end).
    void fit_in_cell(control* c, const rect2& cell) const;
    glm::vec2 max_child_minimum() const;
};

}  // namespace engine
