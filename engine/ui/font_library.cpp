/*
 * Starts FreeType, opens four faces and builds three fallback chains over them, all sharing one
 * atlas. The fonts hold plain pointers to faces owned here, and the faces depend on the FreeType
 * library, so teardown runs fonts, faces, library. A failed start or a missing file is logged and
 * leaves null faces instead of stopping construction.
 */
#include "engine/ui/font_library.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "engine/core/log.hpp"

namespace engine {

struct font_library::ft_library {
    FT_Library lib = nullptr;
    ~ft_library() {
        if (lib) FT_Done_FreeType(lib);
    }
};

std::string font_library::default_folder() {
#ifdef VESK_BUILD_ASSETS
    return std::string(VESK_BUILD_ASSETS) + "/schrift";
#else
    return "assets/schrift";
#endif
}

font_library::font_library(const std::string& folder) : ft_(std::make_unique<ft_library>()) {
    if (FT_Init_FreeType(&ft_->lib) != 0) {
        log_error("FreeType did not start; no text will draw");
        // With a null library each open() below returns null, and ~ft_library has nothing to
        // release.
        ft_->lib = nullptr;
    } else {
        // FreeType has separate distance renderers for bitmaps ("bsdf") and outlines ("sdf"). Both
        // get SPREAD, the same constant font_glyph_source reports to labels, so the stored
        // distances and the reported reach agree.
        FT_UInt spread = font_face::SPREAD;
        FT_Property_Set(ft_->lib, "bsdf", "spread", &spread);
        FT_Property_Set(ft_->lib, "sdf", "spread", &spread);
    }
    auto open = [&](const char* file) {
        auto f = font_face::open(ft_->lib, folder + "/" + file);
        if (!f) log_warn(std::string("font missing: ") + folder + "/" + file);
        return f;
    };
    title_face_ = open("BebasNeue-Bold.otf");
    body_face_ = open("DejaVuSans.ttf");
    bold_face_ = open("DejaVuSans-Bold.ttf");
    symbol_face_ = open("Symbola_hint.ttf");
    auto* s = symbol_face_.get();
    title_ = std::make_unique<font>(std::vector<font_face*>{title_face_.get(), bold_face_.get(), body_face_.get(), s},
                                    &atlas_);
    body_ = std::make_unique<font>(std::vector<font_face*>{body_face_.get(), s}, &atlas_);
    bold_ = std::make_unique<font>(std::vector<font_face*>{bold_face_.get(), body_face_.get(), s}, &atlas_);
}

font_library::~font_library() {
    // Faces before the library that made them.
    title_.reset();
    body_.reset();
    bold_.reset();
    title_face_.reset();
    body_face_.reset();
    bold_face_.reset();
    // The ft_ member is destroyed after this body, when no face is left.
    symbol_face_.reset();
}

size_t font_library::face_count() const {
    return size_t(bool(title_face_)) + bool(body_face_) + bool(bold_face_) + bool(symbol_face_);
}

}  // namespace engine
