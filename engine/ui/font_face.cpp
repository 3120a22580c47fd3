/*
 * Opens a scalable font through FreeType at BASE_PX and turns its glyphs into distance-field
 * bitmaps. The cached way in is place(), which renders a glyph once, copies it into the atlas and
 * remembers where it went. Metrics, bearings and kerning all leave here in base pixels, so callers
 * only multiply by their own scale. The FreeType library given to open() must outlive the face,
 * whose destructor still calls into it.
 */
#include "engine/ui/font_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

#include "engine/core/log.hpp"

namespace engine {

std::unique_ptr<font_face> font_face::open(FT_LibraryRec_* lib, const std::string& path) {
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), 0, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, BASE_PX) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    std::unique_ptr<font_face> f(new font_face());
    f->face_ = face;
    f->path_ = path;
    // Size metrics are 26.6 fixed point, so 64 units make one pixel: a raw ascender of 2880
    // becomes 45.
    f->ascender_ = float(face->size->metrics.ascender) / 64.f;
    f->descender_ = float(face->size->metrics.descender) / 64.f;
    f->line_height_ = float(face->size->metrics.height) / 64.f;
    f->kerning_ = FT_HAS_KERNING(face);
    return f;
}

font_face::~font_face() {
    if (face_) FT_Done_Face(face_);
}

uint32_t font_face::glyph_index(char32_t cp) const { return FT_Get_Char_Index(face_, FT_ULong(cp)); }

bool font_face::render_sdf(uint32_t index, sdf_bitmap& out) const {
    // Unhinted outlines scale evenly; rasterising first and then taking the distances from the
    // bitmap copes with overlapping contours, which the direct outline method gets wrong.
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot g = face_->glyph;
    out.advance = float(g->advance.x) / 64.f;
    out.width = out.height = 0;
    out.pixels.clear();
    if (g->format != FT_GLYPH_FORMAT_OUTLINE || g->outline.n_points == 0) return true;  // blank
    if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0) return false;
    if (FT_Render_Glyph(g, FT_RENDER_MODE_SDF) != 0) return false;
    const FT_Bitmap& b = g->bitmap;
    out.width = int(b.width);
    out.height = int(b.rows);
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    // Rows are copied one by one because FreeType's pitch may be wider than the bitmap, while
    // out.pixels is packed tightly.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.pixels[size_t(y) * size_t(out.width)], b.buffer + ptrdiff_t(y) * b.pitch, size_t(out.width));
    return true;
}

// The cache key is the glyph index alone, so a face must be used with the same atlas throughout. A
// failed render is not cached and is tried again on the next call.
std::optional<placed_glyph> font_face::place(uint32_t index, glyph_atlas& atlas) {
    auto it = placed_.find(index);
    if (it != placed_.end()) return it->second;
    sdf_bitmap bm;
    if (!render_sdf(index, bm)) return std::nullopt;
    placed_glyph g;
    g.left = float(bm.left);
    g.top = float(bm.top);
    g.advance = bm.advance;
    if (bm.width > 0 && bm.height > 0) {
        if (auto r = atlas.allocate(bm.width, bm.height)) {
            atlas.write(*r, bm.pixels.data(), bm.width);
            g.region = *r;
        } else {
            // The glyph is still cached, with an empty region, so it keeps its advance and is not
            // rendered again.
            log_warn("glyph atlas full");
        }
    }
    return placed_[index] = g;
}

float font_face::kerning(uint32_t left, uint32_t right) const {
    if (!kerning_ || !left || !right) return 0;
    FT_Vector v{};
    if (FT_Get_Kerning(face_, left, right, FT_KERNING_UNSCALED, &v) != 0) return 0;
    // Unscaled kerning is in font units: -100 units at 2048 per em give -100 * 48 / 2048, about
    // -2.3 base pixels.
    return float(v.x) * float(BASE_PX) / float(face_->units_per_EM);
}

}  // namespace engine
