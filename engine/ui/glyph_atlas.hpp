// One single-channel atlas for every glyph of every face and size: signed distances at one base
// size, so a text of any size and outline width draws from the same pixels. The 2D renderer
// uploads the rows that changed (dirty range) and draws solid shapes from the always-inside block.
//   glyph_atlas atlas;
//   auto r = atlas.allocate(40, 52);            // nullopt once the atlas has no room left
//   atlas.write(*r, pixels, pitch);
#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct atlas_region {
    int x = 0, y = 0, w = 0, h = 0;
};

class glyph_atlas {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int MAX_HEIGHT = 4096;

    explicit glyph_atlas(int height = 512);

    // Shelf packing with a one-pixel gap; the atlas doubles its height (up to MAX_HEIGHT) when full.
    std::optional<atlas_region> allocate(int w, int h);
    void write(const atlas_region& r, const uint8_t* src, int pitch);

    int width() const { return WIDTH; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // A texel deep inside every shape, in atlas pixels (the renderer divides by the current size,
    // so coordinates stay right when the atlas grows mid-frame): solid fills sample it and batch
    // with text.
    static glm::vec2 white_uv();

    // Changed rows since the last clear; the renderer re-uploads them (or the whole atlas on growth).
    bool dirty() const { return dirty_y1_ > dirty_y0_; }
    int dirty_y0() const { return dirty_y0_; }
    int dirty_y1() const { return dirty_y1_; }
    uint64_t generation() const { return generation_; }  // bumps when the height changes
    void clear_dirty() { dirty_y0_ = dirty_y1_ = 0; }

    // For copies other than the 2D renderer's (the 3D labels' texture): a count of writes, and the
    // rows [first, second) written after the count stood at `since`; an empty range when none were.
    uint64_t write_count() const { return writes_; }
    std::pair<int, int> rows_written_since(uint64_t since) const;

private:
    int height_;
    std::vector<uint8_t> pixels_;
    int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
    int dirty_y0_ = 0, dirty_y1_ = 0;
    uint64_t generation_ = 0;
    uint64_t writes_ = 0;
    std::vector<uint64_t> row_written_;  // the write count after the last write to each row
    void mark(int y0, int y1);
};

}  // namespace engine
