/*
 * Keeps one label in the bottom-left corner and leaves wording and opacity to the caller.
 */
#include "game/oberflaeche/trick_anzeige.hpp"

#include "engine/ui/label.hpp"
#include "game/gemeinsam/namen.hpp"

namespace spiel {

trick_anzeige::trick_anzeige() : engine::canvas_layer("TrickAnzeige", EBENE) {
    add_to_group(gruppe::HUD_TEXT);
    label_ = make_child<engine::label>("", "Text");
    label_->set_anchors(0.f, 1.f, 0.f, 1.f);
    // Both anchors sit on the bottom-left corner, so this is a fixed box, 600 wide and 28 high, 18
    // from both edges.
    label_->set_offsets(RAND, -RAND - 28.f, RAND + 600.f, -RAND);
    label_->set_v_align(engine::v_align::bottom);
    label_->set_font_size(SCHRIFT);
    label_->set_color(engine::rgba8(0xf2, 0xea, 0xff));
    label_->set_outline(3, engine::BLACK);
    label_->set_auto_translate(false);  // made of pieces that are translated one by one
    label_->set_mouse_filter(engine::mouse_filter::ignore);
}

void trick_anzeige::setzen(const std::string& text, float deckkraft) {
    // Called every step, so an unchanged text is not set again.
    if (label_->text() != text) label_->set_text(text);
    label_->set_modulate({1, 1, 1, deckkraft});
}

const std::string& trick_anzeige::text() const { return label_->text(); }

}  // namespace spiel
