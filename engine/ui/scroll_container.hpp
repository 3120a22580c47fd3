// A vertical scrolling list (shop, hideout): its child is as tall as it needs, shown through
// the container's rect and moved by the wheel, a finger dragging an empty part of it, or
// focus moving to a control out of sight.
//   auto* list = card->make_child<engine::scroll_container>();
//   list->set_custom_minimum_size({300, 200});
//   auto* rows = list->make_child<engine::vbox>();
#pragma once
#include "engine/ui/container.hpp"

namespace engine {

class scroll_container : public container {
public:
    static constexpr float WHEEL_STEP = 40;

    explicit scroll_container(std::string name = "");
    void set_scroll(float y);
    float scroll() const { return scroll_; }
    float max_scroll() const;
    void ensure_visible(const control* c);

    glm::vec2 content_minimum_size() const override;
    void sort_children() override;
    void gui_input(ui_event& e) override;

private:
    float scroll_ = 0;
    int drag_pointer_ = -2;
    float content_height() const;
};

}  // namespace engine
