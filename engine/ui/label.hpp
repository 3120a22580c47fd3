// A text: font (the gui's body font unless set), size, colour, outline, shadow, alignment,
// autowrap, line spacing, upper case and a visible-character count for typed-out texts.
// The text is the German source; it shows through the active translation (see control).
// Labels let the pointer through (mouse filter ignore) unless told otherwise.
//   auto* l = layer->make_child<engine::label>("KAPITEL 1");
//   l->set_font(fonts.title()); l->set_font_size(48);
//   l->set_outline(6, engine::BLACK); l->set_h_align(engine::h_align::center);
#pragma once
#include <string>
#include <vector>

#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/font.hpp"

namespace engine {

class label : public control {
public:
    explicit label(std::string text = "", std::string name = "");

    void set_text(std::string t);
    const std::string& text() const { return text_; }
    // The text as drawn: translated when the locale asks for it, then upper-cased if set.
    const std::string& shown_text() const;
    size_t shown_length() const;  // code points

    void set_font(font* f) { font_ = f; }
    font* get_font() const;
    void set_font_size(float s) { size_ = s; }
    float font_size() const { return size_; }
    void set_color(const color& c) { color_ = c; }
    const color& get_color() const { return color_; }
    void set_outline(float size, const color& c) { fx_.outline_size = size, fx_.outline_color = c; }
    void set_shadow(const color& c, glm::vec2 offset = {2, 2}, float softness = 0) {
        fx_.shadow_color = c, fx_.shadow_offset = offset, fx_.shadow_softness = softness;
    }
    const text_effects& effects() const { return fx_; }
    void set_h_align(h_align a) { halign_ = a; }
    void set_v_align(v_align a) { valign_ = a; }
    h_align get_h_align() const { return halign_; }
    v_align get_v_align() const { return valign_; }
    void set_autowrap(bool on) { autowrap_ = on; }
    bool autowrap() const { return autowrap_; }
    void set_line_spacing(float px) { line_spacing_ = px; }
    float line_spacing() const { return line_spacing_; }
    void set_uppercase(bool on) { uppercase_ = on, shown_dirty_ = true; }
    bool uppercase() const { return uppercase_; }
    // Below 0: all.
    void set_visible_characters(int n) { visible_chars_ = n; }
    int visible_characters() const { return visible_chars_; }

    int line_count() const;
    glm::vec2 text_size() const;  // of the laid-out lines
    glm::vec2 content_minimum_size() const override;
    void draw(canvas& c) override;

private:
    std::string text_;
    font* font_ = nullptr;
    float size_ = 16;
    color color_ = WHITE;
    text_effects fx_;
    h_align halign_ = h_align::left;
    v_align valign_ = v_align::top;
    bool autowrap_ = false;
    float line_spacing_ = 0;
    bool uppercase_ = false;
    int visible_chars_ = -1;

    // Caches, redone when the text, the translation, the font, the size or the width change.
    mutable std::string shown_;
    mutable std::u32string cps_;
    mutable uint64_t shown_gen_ = ~0ull;
    mutable bool shown_dirty_ = true;
    mutable std::vector<text_line> lines_;
    mutable const font* lines_font_ = nullptr;
    mutable float lines_size_ = -1, lines_width_ = -1;
    mutable bool lines_dirty_ = true;
    void refresh() const;
    const std::vector<text_line>& lines(float width) const;
};

}  // namespace engine
