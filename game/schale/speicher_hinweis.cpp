#include "game/schale/speicher_hinweis.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/ui/translation_service.hpp"

namespace spiel {

std::string_view speicher_hinweis::text(engine::save_problem p) {
    for (const zeile& z : TEXTE)
        if (z.problem == p) return z.text;
    return TEXTE.back().text;
}

speicher_hinweis::speicher_hinweis() : engine::canvas_layer("SpeicherHinweis", EBENE) {
    set_process_mode(engine::process_mode::always);
    label_ = make_child<engine::label>("", "Zeile");
    label_->set_font_size(SCHRIFT);
    label_->set_color({1.f, 0.82f, 0.35f, 1.f});
    label_->set_outline(4, engine::BLACK);
    label_->set_h_align(engine::h_align::center);
    label_->set_anchors_preset(engine::anchor_preset::top_wide, 18);
    label_->set_auto_translate(false);  // translated here, once
    label_->hide();
}

void speicher_hinweis::enter_tree() {
    // A problem of this run reported before the scene stood (the lock at start) arrives at once.
    engine::save_problems::set_listener([this](engine::save_problem p) { zeigen(p); });
}

void speicher_hinweis::exit_tree() { engine::save_problems::set_listener({}); }

void speicher_hinweis::zeigen(engine::save_problem p) {
    const auto* sprache = tree() ? tree()->service<engine::translation_service>() : nullptr;
    const std::string_view t = text(p);
    label_->set_text(sprache ? sprache->tr(t) : std::string(t));
    label_->show();
    rest_ = DAUER;
}

void speicher_hinweis::process(double dt) {
    if (rest_ <= 0) return;
    rest_ -= tree() ? tree()->real_delta() : dt;  // the clock of the screen, whatever the game's speed
    if (rest_ <= 0) label_->hide();
}

}  // namespace spiel
