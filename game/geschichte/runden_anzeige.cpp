/*
 * Builds two labels when the node enters the tree and passes text and opacity on to them. The
 * label pointers stay null until `ready()` has run, so each setter before that leaves the labels
 * untouched and each getter answers with an empty text or 0. Fading is left to the caller, who
 * lowers the opacity step by step.
 */
#include "game/geschichte/runden_anzeige.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/label.hpp"

namespace spiel {

runden_anzeige::runden_anzeige(std::string name) : engine::canvas_layer(std::move(name), EBENE) {}

void runden_anzeige::ready() {
    add_to_group(GRUPPE);
    // Without a font service both labels keep the font they were made with.
    auto* fonts = tree() ? tree()->service<engine::font_library>() : nullptr;

    zeile_ = make_child<engine::label>("", "Zeile");
    zeile_->set_anchors(0, 0, 1, 0);
    zeile_->set_offsets(0, 12, 0, 44);
    zeile_->set_h_align(engine::h_align::center);
    zeile_->set_font_size(22.f);
    zeile_->set_outline(2.f, engine::rgba8(0, 0, 0, 0.85f));
    if (fonts) zeile_->set_font(fonts->body());

    banner_ = make_child<engine::label>("", "Banner");
    banner_->set_anchors(0.1f, 0.3f, 0.9f, 0.7f);
    banner_->set_offsets(0, 0, 0, 0);
    banner_->set_h_align(engine::h_align::center);
    banner_->set_v_align(engine::v_align::center);
    banner_->set_autowrap(true);
    banner_->set_font_size(BANNER_GROESSE);
    banner_->set_color(engine::rgba8(0xff, 0xd2, 0x3f));
    banner_->set_outline(4.f, engine::rgba8(0, 0, 0, 0.9f));
    // Starts fully transparent; `banner_setzen` brings the opacity to 1.
    banner_->set_modulate({1, 1, 1, 0});
    if (fonts) banner_->set_font(fonts->title());
}

void runden_anzeige::zeile_setzen(const std::string& text) {
    if (zeile_) zeile_->set_text(text);
}

const std::string& runden_anzeige::zeile() const {
    // The getter returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string leer;
    return zeile_ ? zeile_->text() : leer;
}

void runden_anzeige::banner_setzen(const std::string& text) {
    if (!banner_) return;
    banner_->set_text(text);
    banner_->set_modulate({1, 1, 1, 1});
}

const std::string& runden_anzeige::banner() const {
    static const std::string leer;
    return banner_ ? banner_->text() : leer;
}

// Changes the opacity only: after a fade to 0, `banner()` still returns the last text.
void runden_anzeige::banner_deckung(float a) {
    if (banner_) banner_->set_modulate({1, 1, 1, a});
}

float runden_anzeige::banner_deckung() const { return banner_ ? banner_->modulate().a : 0.f; }

void runden_anzeige::banner_klein(bool klein) {
    klein_ = klein;
    if (banner_) banner_->set_font_size(klein ? BANNER_KLEIN : BANNER_GROESSE);
}

}  // namespace spiel
