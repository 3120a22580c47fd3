// A bar from min to max (boss health, XP, countdowns): background box and a fill box cut at value.
//   auto* bar = layer->make_child<engine::progress_bar>();
//   bar->set_range(0, 100); bar->set_value(40);
#pragma once
#include <algorithm>

#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

class progress_bar : public control {
public:
    explicit progress_bar(std::string name = "") : control(std::move(name)) {
        background_.bg = rgba8(0x20, 0x20, 0x20, 0.8f);
        fill_.bg = rgba8(0xe0, 0x30, 0x40);
    }
    void set_range(double lo, double hi) { min_ = lo, max_ = hi; }
    void set_value(double v) { value_ = v; }
    double value() const { return value_; }
    // 0..1; a range of zero width counts as empty.
    double ratio() const { return max_ > min_ ? std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0) : 0.0; }
    style_box& background() { return background_; }
    style_box& fill() { return fill_; }
    void draw(canvas& c) override {
        rect2 r = local_rect();
        c.draw_style_box(background_, r);
        float w = float(double(r.size.x) * ratio());
        if (w > 0) c.draw_style_box(fill_, {r.pos, {w, r.size.y}});
    }

private:
    double min_ = 0, max_ = 100, value_ = 0;
    style_box background_, fill_;
};

}  // namespace engine
