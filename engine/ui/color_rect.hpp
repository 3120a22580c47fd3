// A filled rectangle: veils, letterbox bars, flashes. Catches the pointer unless told otherwise.
//   auto* veil = layer->make_child<engine::color_rect>(engine::rgba8(0x0c, 0x0a, 0x1a, 0.6f));
//   veil->set_anchors_preset(engine::anchor_preset::full_rect);
#pragma once
#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"

namespace engine {

class color_rect : public control {
public:
    explicit color_rect(const color& c = WHITE, std::string name = "") : control(std::move(name)), color_(c) {}
    void set_color(const color& c) { color_ = c; }
    const color& get_color() const { return color_; }
    void draw(canvas& c) override { c.draw_rect(local_rect(), color_); }

private:
    color color_;
};

}  // namespace engine
