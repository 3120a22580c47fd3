/*
 * Covers the screen while the city starts and removes itself afterwards. `ready` builds the ground
 * with picture and text on it, then `process` hands real time to `schritt`, which counts until
 * `menue_regeln::lade_ende` agrees and then starts the fade. The node is freed by the fade's
 * callback, so `steht` turns false before it is gone.
 */
#include "game/oberflaeche/lade_bild.hpp"

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_texture.hpp"
#include "game/oberflaeche/menue_regeln.hpp"

namespace spiel {

namespace {
constexpr engine::color GRUND = engine::rgba8(0x14, 0x0c, 0x22);
}  // namespace

lade_bild::lade_bild() : engine::canvas_layer("Ladebild", EBENE) {}

void lade_bild::ready() {
    set_process_mode(engine::process_mode::always);
    auto* grund = make_child<engine::color_rect>(GRUND, "Grund");
    grund->set_anchors_preset(engine::anchor_preset::full_rect);
    grund->set_mouse_filter(engine::mouse_filter::stop);
    if (auto pfad = engine::asset_lookup::find(BILD)) {
        engine::image pic = engine::image::load(pfad->string());
        if (!pic.empty()) {
            auto tex = std::make_shared<engine::ui_texture>(pic.width(), pic.height());
            // The size was read for the texture above before the pixels are moved out of the
            // image. A missing or empty picture leaves just the ground and the text.
            tex->pixels = std::move(pic.pixels());
            auto* r = grund->make_child<engine::texture_rect>(tex, "Bild");
            r->set_anchors_preset(engine::anchor_preset::full_rect);
            r->set_stretch(engine::texture_rect::stretch::keep_aspect_centered);
            r->set_mouse_filter(engine::mouse_filter::ignore);
            bild_ = true;
        }
    }
    lade_text = grund->make_child<engine::label>("Die Stadt erwacht …", "Text");
    lade_text->set_anchors_preset(engine::anchor_preset::bottom_wide);
    // Measured from the bottom edge: a strip 36 pixels high that ends 28 pixels above it.
    lade_text->set_offsets(0, -64, 0, -28);
    lade_text->set_h_align(engine::h_align::center);
    lade_text->set_font_size(20);
    lade_text->set_color(engine::rgba8(0xd8, 0xcc, 0xf4));
    lade_text->set_shadow({0, 0, 0, 0.8f});
}

bool lade_bild::schritt(double sekunden) {
    // Once the fade has begun nothing is counted any more, so true comes back just once.
    if (blendet_) return false;
    ++lade_bilder;
    lade_zeit += sekunden;
    if (lade_text) lade_text->set_text(menue_regeln::lade_text(lade_zeit));
    if (!menue_regeln::lade_ende(lade_bilder, lade_zeit, sekunden)) return false;
    blendet_ = true;
    auto* grund = get_node_as<engine::control>("Grund");
    // With no ground there is nothing to fade, so the layer is freed directly and the step still
    // reports its end.
    if (!grund) {
        queue_free();
        return true;
    }
    // Clicks go through to what lies beneath as soon as the fade starts, not only when it ends.
    grund->set_mouse_filter(engine::mouse_filter::ignore);
    auto& tw = grund->tween_modulate({1, 1, 1, 0}, menue_regeln::LADE_BLENDE);
    // The fade runs on real time like the counting, so neither a changed time scale nor slow
    // motion stretches it.
    tw.set_clock(engine::clocks::real);
    tw.callback([this] { queue_free(); });
    return true;
}

void lade_bild::process(double) {
    if (tree()) schritt(tree()->real_delta());
}

}  // namespace spiel
