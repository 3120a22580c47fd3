#include "engine/ui/canvas_layer.hpp"

namespace engine {

canvas_layer::canvas_layer(std::string name, int layer) : node(std::move(name)), layer_(layer) {
    // Group membership is kept by the tree itself, so subclasses that override the tree hooks
    // are still found by the gui.
    add_to_group(GROUP);
}

void canvas_layer::set_visible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    visibility_changed.emit();
}

}  // namespace engine
