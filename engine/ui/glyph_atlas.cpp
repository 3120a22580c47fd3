/*
 * Packs glyph bitmaps into shelves of a fixed-width pixel sheet that doubles in height when
 * needed. Callers allocate() a region and then write() into it. Changes are tracked twice: a dirty
 * range that one consumer clears, and a write count per row that other readers can compare with
 * their own last count.
 */
#include "engine/ui/glyph_atlas.hpp"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int WHITE = 4;  // the top-left WHITE x WHITE block is solid
}  // namespace

glyph_atlas::glyph_atlas(int height)
    : height_(height), pixels_(size_t(WIDTH) * size_t(height), 0), row_written_(size_t(height), 0) {
    // The count starts at 1, so a reader that begins at 0 sees the solid block as new.
    ++writes_;
    for (int y = 0; y < WHITE; ++y) {
        std::memset(&pixels_[size_t(y) * WIDTH], 255, WHITE);
        row_written_[size_t(y)] = writes_;
    }
    shelf_x_ = WHITE + 1;
    shelf_h_ = WHITE;
    mark(0, WHITE);
}

glm::vec2 glyph_atlas::white_uv() { return {WHITE * 0.5f, WHITE * 0.5f}; }

void glyph_atlas::mark(int y0, int y1) {
    if (!dirty()) {
        dirty_y0_ = y0;
        dirty_y1_ = y1;
    } else {
        dirty_y0_ = std::min(dirty_y0_, y0);
        dirty_y1_ = std::max(dirty_y1_, y1);
    }
}

std::optional<atlas_region> glyph_atlas::allocate(int w, int h) {
    if (w <= 0 || h <= 0 || w > WIDTH) return std::nullopt;
    // With shelf_x_ at 1000, a glyph 40 wide would end at 1040, past 1024, so a new shelf starts
    // below the tallest glyph of this one.
    if (shelf_x_ + w > WIDTH) {
        shelf_y_ += shelf_h_ + 1;
        shelf_x_ = 0;
        shelf_h_ = 0;
    }
    while (shelf_y_ + h > height_) {
        if (height_ * 2 > MAX_HEIGHT) return std::nullopt;
        height_ *= 2;
        // The width never changes, so existing pixels keep their offsets and allocated regions
        // stay valid.
        pixels_.resize(size_t(WIDTH) * size_t(height_), 0);
        row_written_.resize(size_t(height_), 0);
        ++generation_;
        mark(0, height_);
    }
    atlas_region r{shelf_x_, shelf_y_, w, h};
    shelf_x_ += w + 1;
    shelf_h_ = std::max(shelf_h_, h);
    return r;
}

void glyph_atlas::write(const atlas_region& r, const uint8_t* src, int pitch) {
    for (int y = 0; y < r.h; ++y)
        std::memcpy(&pixels_[size_t(r.y + y) * WIDTH + size_t(r.x)], src + ptrdiff_t(y) * pitch, size_t(r.w));
    ++writes_;
    for (int y = r.y; y < r.y + r.h; ++y) row_written_[size_t(y)] = writes_;
    mark(r.y, r.y + r.h);
}

std::pair<int, int> glyph_atlas::rows_written_since(uint64_t since) const {
    // Starts inverted, so no match leaves it empty. The result is one span: writes to rows 10 and
    // 40 give {10, 41}, including the untouched rows between.
    int y0 = height_, y1 = 0;
    for (int y = 0; y < height_; ++y)
        if (row_written_[size_t(y)] > since) {
            y0 = std::min(y0, y);
            y1 = y + 1;
        }
    return y1 > y0 ? std::pair{y0, y1} : std::pair{0, 0};
}

}  // namespace engine
