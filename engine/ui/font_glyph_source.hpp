// label_3d's glyphs from a UI font: the FreeType SDF atlas the HUD draws from, so 3D texts get
// the same faces, fallbacks and outlines.
//   engine::font_library fonts;
//   auto glyphs = std::make_shared<engine::font_glyph_source>(fonts.title());
//   label->set_font(glyphs);
// The atlas is copied into a texture of its own when a label lays out its text: whole the first
// time and when it grows, afterwards only the rows new glyphs were written to.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/glyph_source.hpp"

namespace engine {

class font;

class font_glyph_source : public glyph_source {
public:
    explicit font_glyph_source(font* f) : font_(f) {}

    bool glyph(char32_t code_point, float font_size, glyph_box& out) override;
    float line_height(float font_size) override;
    float spread(float font_size) override;
    std::shared_ptr<texture> atlas() override;

private:
    font* font_;
    std::shared_ptr<texture> texture_;
    uint64_t copied_writes_ = 0;  // the atlas's write count at the last copy
    std::vector<uint8_t> rows_;   // changed rows as RGBA, kept to spare an allocation each time
};

}  // namespace engine
