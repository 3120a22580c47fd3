// A picture in a rect: stretched, kept at its size, or kept in aspect (centred, or covering).
//   auto* pic = layer->make_child<engine::texture_rect>(start_picture);
//   pic->set_stretch(engine::texture_rect::stretch::keep_aspect_centered);
#pragma once
#include <memory>

#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_texture.hpp"

namespace engine {

class texture_rect : public control {
public:
    enum class stretch { scale, keep, keep_centered, keep_aspect_centered, keep_aspect_covered };

    explicit texture_rect(std::shared_ptr<ui_texture> t = nullptr, std::string name = "");
    void set_texture(std::shared_ptr<ui_texture> t) { tex_ = std::move(t); }
    const std::shared_ptr<ui_texture>& texture() const { return tex_; }
    void set_stretch(stretch s) { stretch_ = s; }
    stretch get_stretch() const { return stretch_; }
    // Where the picture lands in the control and which part of it shows.
    void placement(rect2& dst, rect2& uv) const;
    void draw(canvas& c) override;

private:
    std::shared_ptr<ui_texture> tex_;
    stretch stretch_ = stretch::scale;
};

}  // namespace engine
