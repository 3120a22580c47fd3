#include "engine/ui/font_glyph_source.hpp"

#include "engine/render/texture.hpp"
#include "engine/ui/font.hpp"

namespace engine {

bool font_glyph_source::glyph(char32_t code_point, float font_size, glyph_box& out) {
    if (!font_) return false;
    const font_glyph& g = font_->glyph(code_point);
    if (!g.found) return false;
    const float k = font::scale(font_size);
    const glyph_atlas* a = font_->atlas();
    const float w = float(a->width()), h = float(a->height());
    const atlas_region& r = g.region;
    out.uv = {float(r.x) / w, float(r.y) / h, float(r.x + r.w) / w, float(r.y + r.h) / h};
    out.size = glm::vec2(float(r.w), float(r.h)) * k;
    // The bitmap hangs from its top-left corner; the label wants the bottom-left one.
    out.offset = glm::vec2(g.left, g.top - float(r.h)) * k;
    out.advance = g.advance * k;
    return true;
}

float font_glyph_source::line_height(float font_size) { return font_ ? font_->line_height(font_size) : font_size; }

float font_glyph_source::spread(float font_size) { return float(font_face::SPREAD) * font::scale(font_size); }

std::shared_ptr<texture> font_glyph_source::atlas() {
    if (!font_) return nullptr;
    // Distances go into alpha, as label_3d's shader reads them.
    const glyph_atlas* a = font_->atlas();
    image img(a->width(), a->height());
    const std::vector<uint8_t>& px = a->pixels();
    for (size_t i = 0; i < px.size() && i * 4 + 3 < img.pixels().size(); ++i) {
        uint8_t* d = img.data() + i * 4;
        d[0] = d[1] = d[2] = 255;
        d[3] = px[i];
    }
    if (!texture_) texture_ = texture::from_image(std::move(img), {.repeat = false, .linear = true, .mipmaps = false});
    else texture_->set_image(std::move(img));
    return texture_;
}

} // namespace engine
