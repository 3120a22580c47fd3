// Children at their minimum size, centred.
//   auto* c = layer->make_child<engine::center_container>();
//   c->set_anchors_preset(engine::anchor_preset::full_rect);
#pragma once
#include "engine/ui/container.hpp"

namespace engine {

class center_container : public container {
public:
    explicit center_container(std::string name = "") : container(std::move(name)) {}
    glm::vec2 content_minimum_size() const override { return max_child_minimum(); }
    void sort_children() override {
        for (control* c : visible_children()) {
            // Layout has already grown this container to at least its largest child, so the
            // difference is not negative. The floor keeps whole units: width 101 with a child of
            // 50 gives 25, not 25.5.
            glm::vec2 m = c->minimum_size();
            fit_child(c, {glm::floor((size() - m) * 0.5f), m});
        }
    }
};

}  // namespace engine
