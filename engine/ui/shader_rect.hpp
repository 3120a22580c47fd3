// A rectangle filled by a custom ui shader: screen overlays such as rain on the lens. Draws
// nothing while its shader is null. Usually set to ignore the pointer.
//   auto* r = layer->make_child<engine::shader_rect>(std::make_shared<engine::ui_shader>(body), "Linse");
//   r->set_anchors_preset(engine::anchor_preset::full_rect);
//   r->set_mouse_filter(engine::mouse_filter::ignore);
//   r->shader()->params[0].x = 0.8f;   r->shader()->time = t;
#pragma once
#include <memory>

#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_shader.hpp"

namespace engine {

class shader_rect : public control {
public:
    explicit shader_rect(std::shared_ptr<ui_shader> s = nullptr, std::string name = "")
        : control(std::move(name)), shader_(std::move(s)) {}
    ui_shader* shader() const { return shader_.get(); }
    void draw(canvas& c) override {
        if (shader_) c.draw_shader_rect(shader_.get(), local_rect(), WHITE);
    }

private:
    std::shared_ptr<ui_shader> shader_;
};

}  // namespace engine
