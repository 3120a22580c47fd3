/*
 * Shows text through two lazy caches: refresh() turns the source text into translated code points,
 * and lines() breaks these for the current font, size and width. Measuring and drawing both go
 * through lines(), so they agree on the breaks. The caches are filled on demand inside const
 * methods.
 */
#include "engine/ui/label.hpp"

#include <algorithm>

#include "engine/core/utf8.hpp"
#include "engine/ui/gui.hpp"

namespace engine {

label::label(std::string text, std::string name) : control(std::move(name)), text_(std::move(text)) {
    set_mouse_filter(mouse_filter::ignore);
}

void label::set_text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    shown_dirty_ = true;
}

font* label::get_font() const {
    if (font_) return font_;
    auto* g = ui();
    return g ? g->default_font() : nullptr;
}

void label::refresh() const {
    uint64_t gen = translation_generation();
    // A new translation generation counts as a change, so a language switch also reaches labels
    // whose text was not set again.
    if (!shown_dirty_ && gen == shown_gen_) return;
    shown_gen_ = gen;
    shown_dirty_ = false;
    shown_ = tr(text_);
    if (uppercase_) shown_ = utf8::to_upper(shown_);
    cps_ = utf8::decode(shown_);
    lines_dirty_ = true;
}

const std::string& label::shown_text() const {
    refresh();
    return shown_;
}

size_t label::shown_length() const {
    refresh();
    return cps_.size();
}

const std::vector<text_line>& label::lines(float width) const {
    refresh();
    font* f = get_font();
    float w = autowrap_ ? std::max(width, 1.f) : 0.f;
    // Font, size and width are compared here, so their setters need not mark anything dirty.
    // Without autowrap the width is 0, and resizing the label causes no new wrap.
    if (lines_dirty_ || f != lines_font_ || size_ != lines_size_ || w != lines_width_) {
        lines_font_ = f;
        lines_size_ = size_;
        lines_width_ = w;
        lines_dirty_ = false;
        lines_ = f ? f->wrap(cps_, size_, w) : std::vector<text_line>{};
    }
    return lines_;
}

int label::line_count() const { return int(lines(size().x).size()); }

glm::vec2 label::text_size() const {
    font* f = get_font();
    if (!f) return {0, 0};
    auto& ls = lines(size().x);
    float w = 0;
    for (auto& l : ls) w = std::max(w, l.width);
    float n = float(ls.size());
    // Spacing counts only between lines: 3 lines of 20 with spacing 4 give 68. The max keeps zero
    // lines from subtracting one spacing.
    return {w, n * f->line_height(size_) + std::max(0.f, n - 1) * line_spacing_};
}

glm::vec2 label::content_minimum_size() const {
    if (autowrap_ && size().x <= 1) {
        // Not laid out yet: one line, until the width it is given is known.
        font* f = get_font();
        return {0, f && !text_.empty() ? f->line_height(size_) : 0.f};
    }
    glm::vec2 t = text_size();
    if (autowrap_) t.x = 0;  // a wrapping label takes the width it is given
    return t;
}

void label::draw(canvas& c) {
    font* f = get_font();
    if (!f) return;
    auto& ls = lines(size().x);
    if (ls.empty()) return;
    float lh = f->line_height(size_);
    float total = float(ls.size()) * lh + float(ls.size() - 1) * line_spacing_;
    float y = 0;
    if (valign_ == v_align::center)
        y = (size().y - total) * 0.5f;
    else if (valign_ == v_align::bottom)
        y = size().y - total;
    // Spare line height is split above and below the glyphs: height 20, ascent 14 and descent 4
    // leave a gap of 2 and a baseline at y + 15.
    float asc = f->ascent(size_), gap = lh - (asc + f->descent(size_));
    size_t budget = visible_chars_ < 0 ? cps_.size() : size_t(visible_chars_);
    for (auto& l : ls) {
        float x = 0;
        if (halign_ == h_align::center)
            x = (size().x - l.width) * 0.5f;
        else if (halign_ == h_align::right)
            x = size().x - l.width;
        size_t end = l.end;
        if (budget < cps_.size()) end = std::min(end, budget > l.begin ? budget : l.begin);
        c.draw_text_run(f, {x, y + asc + gap * 0.5f}, cps_, l.begin, end, size_, color_, fx_);
        y += lh + line_spacing_;
    }
}

}  // namespace engine
