// A font is a fallback chain of faces sharing one glyph atlas: each character comes from the
// first face that has it (title face -> body face -> symbol face). Sizes are in pixels.
//   engine::font* f = fonts.body();
//   glm::vec2 s = f->measure("Schläger ✓", 20);
//   auto lines = f->wrap(engine::utf8::decode(text), 20, 300.f);   // autowrap at 300 px
#pragma once
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/font_face.hpp"
#include "engine/ui/glyph_atlas.hpp"

namespace engine {

struct font_glyph {
    bool found = false;  // false: no face of the chain has it (drawn as nothing)
    int face = -1;
    uint32_t index = 0;
    atlas_region region;                   // empty for blanks
    float left = 0, top = 0, advance = 0;  // base pixels
};

struct text_line {
    size_t begin = 0, end = 0;  // code-point range, without the break
    float width = 0;            // pixels at the requested size
};

class font {
public:
    font(std::vector<font_face*> chain, glyph_atlas* atlas);

    const font_glyph& glyph(char32_t cp);
    bool has_glyph(char32_t cp) const;
    glyph_atlas* atlas() const { return atlas_; }
    const std::vector<font_face*>& chain() const { return chain_; }

    static float scale(float size) { return size / float(font_face::BASE_PX); }
    float ascent(float size) const;
    float descent(float size) const;  // positive, below the baseline
    float line_height(float size) const;
    float advance(char32_t prev, char32_t cp, float size);  // with kerning from prev (0 = none)

    // Lines of a text: breaks at '\n'; with max_width > 0 also at blanks, and inside a word that
    // alone is wider than the line.
    std::vector<text_line> wrap(const std::u32string& text, float size, float max_width = 0);
    float line_width(const std::u32string& text, size_t begin, size_t end, float size);
    // Extent of the whole text (lines stacked at line_height + line_spacing).
    glm::vec2 measure(std::string_view utf8_text, float size, float line_spacing = 0);

private:
    std::vector<font_face*> chain_;
    glyph_atlas* atlas_;
    std::unordered_map<char32_t, font_glyph> glyphs_;
    font_glyph& load(char32_t cp);
};

}  // namespace engine
