#include "game/oberflaeche/fahndungs_anzeige.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/label.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/unterwegs/fahndung.hpp"

namespace spiel {

namespace {
engine::label* zeile(engine::canvas_layer& ebene, const char* name, float oben, float hoehe, float schrift,
                     engine::color farbe) {
    auto* l = ebene.make_child<engine::label>("", name);
    l->set_anchors(1.f, 0.f, 1.f, 0.f);
    l->set_offsets(-fahndungs_anzeige::RAND - 640.f, oben, -fahndungs_anzeige::RAND, oben + hoehe);
    l->set_h_align(engine::h_align::right);
    l->set_font_size(schrift);
    l->set_color(farbe);
    l->set_outline(4, engine::BLACK);
    l->set_mouse_filter(engine::mouse_filter::ignore);
    return l;
}
}  // namespace

fahndungs_anzeige::fahndungs_anzeige() : engine::canvas_layer("FahndungsAnzeige", EBENE) {
    add_to_group(gruppe::HUD_TEXT);
    sterne_ = zeile(*this, "Sterne", OBEN, 52.f, 44.f, engine::rgba8(0xff, 0xc8, 0x3c));
    sterne_->set_auto_translate(false);
    meldung_ = zeile(*this, "Meldung", OBEN + 56.f, 32.f, 24.f, engine::rgba8(0x9c, 0xd8, 0xff));
}

void fahndungs_anzeige::process(double) {
    auto* f = tree() ? tree()->first_in_group_as<fahndung>(fahndung::GRUPPE) : nullptr;
    const std::string stern = f ? f->anzeige_text() : std::string();
    if (sterne_->text() != stern) sterne_->set_text(stern);
    const std::string& text = f ? f->meldung : stern;  // no wanted level: empty like the stars
    if (meldung_->text() != text) meldung_->set_text(text);
    meldung_->set_modulate({1, 1, 1, f ? f->meldung_deckkraft() : 0.f});
}

}  // namespace spiel
