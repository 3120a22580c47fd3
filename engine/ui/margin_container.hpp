// Children fill the rect less the four margins.
//   auto* m = layer->make_child<engine::margin_container>();
//   m->set_margins(24, 16, 24, 16);
#pragma once
#include <array>

#include "engine/ui/container.hpp"

namespace engine {

// Adds the margins to the largest child minimum when asked for its size, and takes them off its
// own size when placing, so several visible children are handed the same rect instead of being
// stacked.
class margin_container : public container {
public:
    explicit margin_container(std::string name = "") : container(std::move(name)) {}
    void set_margins(float l, float t, float r, float b) { m_ = {l, t, r, b}; }
    void set_margin_all(float m) { m_ = {m, m, m, m}; }
    glm::vec2 content_minimum_size() const override {
        return max_child_minimum() + glm::vec2(m_[0] + m_[2], m_[1] + m_[3]);
    }
    void sort_children() override {
        rect2 in{{m_[0], m_[1]}, size() - glm::vec2(m_[0] + m_[2], m_[1] + m_[3])};
        // Margins can exceed the container: width 40 less 24 and 24 gives -8, held at 0.
        in.size = glm::max(in.size, glm::vec2(0, 0));
        for (control* c : visible_children()) fit_in_cell(c, in);
    }

private:
    std::array<float, 4> m_{0, 0, 0, 0};
};

}  // namespace engine
