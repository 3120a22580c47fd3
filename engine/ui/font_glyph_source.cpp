/*
 * Adapts a UI font to the glyph interface of 3D labels. Each glyph's base-pixel box is scaled to
 * the requested size and its atlas region becomes texture coordinates. atlas() keeps an RGBA copy
 * of the shared atlas and uses the write count to refresh only the rows that changed since its
 * last call.
 */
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
    // The size is read after the glyph lookup, because placing a new glyph can double the atlas
    // height.
    const float w = float(a->width()), h = float(a->height());
    const atlas_region& r = g.region;
    out.uv = {float(r.x) / w, float(r.y) / h, float(r.x + r.w) / w, float(r.y + r.h) / h};
    out.size = glm::vec2(float(r.w), float(r.h)) * k;
    // The bitmap hangs from its top-left corner; the label wants the bottom-left one.
    out.offset = glm::vec2(g.left, g.top - float(r.h)) * k;
    // All lengths share the factor k: at size 24 it is 24 / 48 = 0.5, so a glyph with top 30 and
    // height 40 gets a vertical offset of (30 - 40) * 0.5 = -5.
    out.advance = g.advance * k;
    return true;
}

float font_glyph_source::line_height(float font_size) { return font_ ? font_->line_height(font_size) : font_size; }

float font_glyph_source::spread(float font_size) { return float(font_face::SPREAD) * font::scale(font_size); }

std::shared_ptr<texture> font_glyph_source::atlas() {
    if (!font_) return nullptr;
    // Distances go into alpha, as label_3d's shader reads them.
    const glyph_atlas* a = font_->atlas();
    const std::vector<uint8_t>& px = a->pixels();
    auto to_rgba = [&](int y0, int y1, uint8_t* out) {
        for (size_t i = size_t(y0) * size_t(a->width()); i < size_t(y1) * size_t(a->width()); ++i, out += 4) {
            out[0] = out[1] = out[2] = 255;
            out[3] = px[i];
        }
    };
    // A new height needs a full copy, as the existing texture has no room for the added rows.
    if (!texture_ || texture_->width() != a->width() || texture_->height() != a->height()) {
        image img(a->width(), a->height());
        to_rgba(0, a->height(), img.data());
        if (!texture_)
            texture_ = texture::from_image(std::move(img), {.repeat = false, .linear = true, .mipmaps = false});
        else
            texture_->set_image(std::move(img));
    } else if (auto [y0, y1] = a->rows_written_since(copied_writes_); y1 > y0) {
        rows_.resize(size_t(y1 - y0) * size_t(a->width()) * 4);
        to_rgba(y0, y1, rows_.data());
        texture_->update_rows(y0, y1, rows_.data());
    }
    // Recorded after either kind of copy, so the next call asks only for later writes.
    copied_writes_ = a->write_count();
    return texture_;
}

}  // namespace engine
