// A style box with its children filling the box's content rect (inside the content margins).
//   auto* card = layer->make_child<engine::panel_container>();
//   card->style().bg = ...; card->style().set_content_margin_all(16);
#pragma once
#include "engine/ui/canvas.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class panel_container : public container {
public:
    explicit panel_container(std::string name = "") : container(std::move(name)) {
        set_mouse_filter(mouse_filter::stop);
    }
    style_box& style() { return style_; }
    const style_box& style() const { return style_; }
    void set_style(const style_box& s) { style_ = s; }
    glm::vec2 content_minimum_size() const override { return max_child_minimum() + style_.minimum_size(); }
    void sort_children() override {
        rect2 in{{style_.margin(0), style_.margin(1)}, size() - style_.minimum_size()};
        in.size = glm::max(in.size, glm::vec2(0, 0));
        for (control* c : visible_children()) fit_in_cell(c, in);
    }
    void draw(canvas& c) override { c.draw_style_box(style_, local_rect()); }

private:
    style_box style_;
};

}  // namespace engine
