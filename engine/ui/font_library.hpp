// Owns FreeType, the faces, the one glyph atlas and the game's three fonts. Faces come from the
// build's asset folder "schrift" (copied there from the system's font packages); a missing face
// drops out of the chains, so text still draws from what is there.
//   engine::font_library fonts;                       // loads from the default folder
//   label->set_font(fonts.title());
//   tree.set_service(&fonts);                         // controls find it there
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.hpp"
#include "engine/ui/font_face.hpp"
#include "engine/ui/glyph_atlas.hpp"

namespace engine {

class font_library {
public:
    // The folder with BebasNeue-Bold.otf, DejaVuSans.ttf, DejaVuSans-Bold.ttf, Symbola_hint.ttf.
    static std::string default_folder();

    explicit font_library(const std::string& folder = default_folder());
    ~font_library();
    font_library(const font_library&) = delete;
    font_library& operator=(const font_library&) = delete;

    font* title() { return title_.get(); }  // condensed display face, then body, then symbols
    font* body() { return body_.get(); }    // body face, then symbols
    font* bold() { return bold_.get(); }    // bold body face, then body, then symbols
    glyph_atlas& atlas() { return atlas_; }
    // Faces that opened, in load order (for diagnostics and tests).
    size_t face_count() const;

private:
    struct ft_library;
    std::unique_ptr<ft_library> ft_;
    glyph_atlas atlas_;
    std::unique_ptr<font_face> title_face_, body_face_, bold_face_, symbol_face_;
    std::unique_ptr<font> title_, body_, bold_;
};

}  // namespace engine
