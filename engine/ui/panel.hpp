// A style box behind anchored children (the panel does not place them; see panel_container).
//   auto* p = layer->make_child<engine::panel>();
//   p->style().bg = engine::rgba8(0x12, 0x10, 0x1c, 0.9f); p->style().set_corner_radius_all(12);
#pragma once
#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class panel : public control {
public:
    explicit panel(std::string name = "") : control(std::move(name)) {}
    explicit panel(const style_box& s, std::string name = "") : control(std::move(name)), style_(s) {}
    style_box& style() { return style_; }
    const style_box& style() const { return style_; }
    void set_style(const style_box& s) { style_ = s; }
    void draw(canvas& c) override { c.draw_style_box(style_, local_rect()); }

private:
    style_box style_;
};

}  // namespace engine
