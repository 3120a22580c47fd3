// What label_3d needs from a font: glyph boxes in a signed-distance-field atlas. The UI layer's
// FreeType SDF atlas implements it; tests use a tiny hand-made one.
//   class my_font : public engine::glyph_source { ... };
//   label->set_glyph_source(font);    // std::shared_ptr<glyph_source>
// Sizes are in font pixels at the requested size; y grows upwards from the baseline.
// The atlas stores distance in alpha: 0.5 on the outline of the glyph, `spread` font pixels
// of distance between 0.5 and 0 (or 1).
#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class texture;

struct glyph_box {
    glm::vec4 uv{0.f};      // u0, v0 (top left), u1, v1 (bottom right) in the atlas
    glm::vec2 size{0.f};    // quad size in font pixels
    glm::vec2 offset{0.f};  // quad's bottom-left corner from the pen position
    float advance = 0.f;
};

class glyph_source {
public:
    virtual ~glyph_source() = default;
    // False when the font has no such glyph (it is skipped).
    virtual bool glyph(char32_t code_point, float font_size, glyph_box& out) = 0;
    virtual float line_height(float font_size) = 0;
    // Font pixels of distance the atlas encodes on each side of the outline.
    virtual float spread(float font_size) = 0;
    virtual std::shared_ptr<texture> atlas() = 0;
};

}  // namespace engine
