/*
 * Finds glyphs through a chain of faces, and measures and wraps text with them. glyph() answers
 * from a cache and calls load() on a miss; advance() adds kerning, and line_width(), wrap() and
 * measure() build on it. Cached advances are unscaled, so one entry serves every size.
 */
#include "engine/ui/font.hpp"

#include <algorithm>

#include "engine/core/utf8.hpp"

namespace engine {

font::font(std::vector<font_face*> chain, glyph_atlas* atlas) : chain_(std::move(chain)), atlas_(atlas) {
    // Null faces are dropped here once, so later loops can use each entry unchecked.
    chain_.erase(std::remove(chain_.begin(), chain_.end(), nullptr), chain_.end());
}

bool font::has_glyph(char32_t cp) const {
    if (cp == U' ' || cp == U'\n' || cp == U'\t') return !chain_.empty();
    for (auto* f : chain_)
        if (f->has_glyph(cp)) return true;
    return false;
}

const font_glyph& font::glyph(char32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    return load(cp);
}

font_glyph& font::load(char32_t cp) {
    font_glyph g;
    for (size_t i = 0; i < chain_.size(); ++i) {
        uint32_t idx = chain_[i]->glyph_index(cp);
        if (!idx) continue;
        auto pg = chain_[i]->place(idx, *atlas_);
        // A face that has the character but cannot place it is passed over for the next one.
        if (!pg) continue;
        g.found = true;
        g.face = int(i);
        g.index = idx;
        g.left = pg->left;
        g.top = pg->top;
        g.advance = pg->advance;
        g.region = pg->region;
        break;
    }
    // Misses are cached as well, so the faces are not searched again for them.
    return glyphs_[cp] = g;
}

float font::ascent(float size) const { return chain_.empty() ? size : chain_[0]->ascender() * scale(size); }
float font::descent(float size) const { return chain_.empty() ? 0 : -chain_[0]->descender() * scale(size); }
float font::line_height(float size) const { return chain_.empty() ? size : chain_[0]->line_height() * scale(size); }

float font::advance(char32_t prev, char32_t cp, float size) {
    if (cp == U'\t') return 4 * advance(0, U' ', size);
    const font_glyph& g = glyph(cp);
    float a = g.advance;
    if (prev) {
        const font_glyph& p = glyph(prev);
        // Glyph indices belong to one face, so a pair from two faces gets no kerning.
        if (p.found && p.face == g.face && g.found) a += chain_[size_t(g.face)]->kerning(p.index, g.index);
    }
    return a * scale(size);
}

float font::line_width(const std::u32string& text, size_t begin, size_t end, float size) {
    float w = 0;
    char32_t prev = 0;
    for (size_t i = begin; i < end; ++i) {
        w += advance(prev, text[i], size);
        prev = text[i];
    }
    return w;
}

std::vector<text_line> font::wrap(const std::u32string& text, float size, float max_width) {
    std::vector<text_line> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find(U'\n', start);
        size_t para_end = nl == std::u32string::npos ? text.size() : nl;
        if (max_width <= 0) {
            lines.push_back({start, para_end, line_width(text, start, para_end, size)});
        } else {
            size_t b = start;
            while (true) {
                // Greedy: take characters while they fit, then step back to the last blank.
                float w = 0;
                char32_t prev = 0;
                size_t i = b, last_blank = std::u32string::npos;
                for (; i < para_end; ++i) {
                    float a = advance(prev, text[i], size);
                    if (text[i] == U' ') last_blank = i;
                    // The test i > b puts at least one character on a line, so even a tiny width
                    // makes progress. Blanks may overhang because they are trimmed below.
                    if (w + a > max_width && i > b && text[i] != U' ') break;
                    w += a;
                    prev = text[i];
                }
                if (i >= para_end) {
                    lines.push_back({b, para_end, line_width(text, b, para_end, size)});
                    break;
                }
                // With characters 1 wide and a width of 4, "ab cd" stops at index 4 and cuts at
                // the blank at 2; the next line starts at 3. A word without a blank is cut at i.
                size_t cut = (last_blank != std::u32string::npos && last_blank > b) ? last_blank : i;
                size_t e = cut;
                while (e > b && text[e - 1] == U' ') --e;
                lines.push_back({b, e, line_width(text, b, e, size)});
                b = cut;
                while (b < para_end && text[b] == U' ') ++b;
                if (b >= para_end) break;
            }
        }
        if (nl == std::u32string::npos) break;
        // After a final newline start equals the text size, which yields one last empty line.
        start = nl + 1;
    }
    return lines;
}

glm::vec2 font::measure(std::string_view utf8_text, float size, float line_spacing) {
    auto cps = utf8::decode(utf8_text);
    auto lines = wrap(cps, size);
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    // wrap() returns at least one line even for empty text, so the subtraction cannot wrap around.
    float h = float(lines.size()) * line_height(size) + float(lines.size() - 1) * line_spacing;
    return {w, h};
}

}  // namespace engine
