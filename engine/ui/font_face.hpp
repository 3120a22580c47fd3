// One font file opened with FreeType; renders glyphs as signed distance fields at the base size.
//   auto face = font_face::open(lib, "/.../DejaVuSans.ttf");   // nullptr when unreadable
//   if (face->has_glyph(U'ä')) face->render_sdf(face->glyph_index(U'ä'), bitmap);
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/glyph_atlas.hpp"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

struct sdf_bitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // bitmap origin relative to the pen, in base pixels (top is up)
    float advance = 0;      // base pixels
    std::vector<uint8_t> pixels;
};

// A glyph of this face placed in the atlas (shared by every font whose chain holds the face).
struct placed_glyph {
    atlas_region region;  // empty for blanks
    float left = 0, top = 0, advance = 0;
};

class font_face {
public:
    // Glyphs are rendered at BASE_PX; distances reach SPREAD base pixels either side of the edge.
    static constexpr int BASE_PX = 48;
    static constexpr int SPREAD = 12;

    static std::unique_ptr<font_face> open(FT_LibraryRec_* lib, const std::string& path);
    ~font_face();
    font_face(const font_face&) = delete;
    font_face& operator=(const font_face&) = delete;

    const std::string& path() const { return path_; }
    uint32_t glyph_index(char32_t cp) const;
    bool has_glyph(char32_t cp) const { return glyph_index(cp) != 0; }
    bool render_sdf(uint32_t index, sdf_bitmap& out) const;
    float kerning(uint32_t left, uint32_t right) const;  // base pixels
    // Renders the glyph into the atlas the first time it is asked for; nullopt when it fails.
    std::optional<placed_glyph> place(uint32_t index, glyph_atlas& atlas);

    // Vertical metrics in base pixels.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }  // negative: below the baseline
    float line_gap() const { return line_height_ - (ascender_ - descender_); }
    float line_height() const { return line_height_; }

private:
    font_face() = default;
    FT_FaceRec_* face_ = nullptr;
    std::string path_;
    float ascender_ = 0, descender_ = 0, line_height_ = 0;
    bool kerning_ = false;
    std::unordered_map<uint32_t, placed_glyph> placed_;
};

}  // namespace engine
