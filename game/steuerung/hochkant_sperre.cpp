/*
 * Shows the panel that asks for landscape and holds the game paused while it is needed. `ready`
 * builds the panel hidden; `pruefen` decides from the touch flag and the screen size whether it
 * shows, and passes the pause on to `pause_halten`. `process` repeats that check with the last
 * touch flag and turns the drawn phone by `winkel`.
 */
#include "game/steuerung/hochkant_sperre.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/pause_gruende.hpp"

namespace spiel {

namespace {
// A phone drawn in lines: the body, its screen and a button, turned about its middle.
class handy_bild : public engine::control {
public:
    handy_bild() : engine::control("Handy") { set_mouse_filter(engine::mouse_filter::ignore); }
    float winkel = 0.f;

    void draw(engine::canvas& c) override {
        const glm::vec2 m = size() * 0.5f;
        const float s = std::min(size().x, size().y);
        const float cw = std::cos(winkel), sw = std::sin(winkel);
        // Points are given relative to the middle, turned by `winkel` and then moved to `m`, so
        // all parts turn as one.
        auto dreh = [&](glm::vec2 p) { return m + glm::vec2(p.x * cw - p.y * sw, p.x * sw + p.y * cw); };
        auto rahmen = [&](float hb, float hh, const engine::color& farbe, float breite) {
            const glm::vec2 ecken[4] = {dreh({-hb, -hh}), dreh({hb, -hh}), dreh({hb, hh}), dreh({-hb, hh})};
            c.draw_polyline(ecken, farbe, breite, true);
        };
        const engine::color hell{0.85f, 0.8f, 1.0f, 1.f};
        rahmen(0.22f * s, 0.4f * s, hell, 4.f);
        rahmen(0.16f * s, 0.3f * s, engine::color{0.55f, 0.42f, 1.0f, 0.9f}, 2.f);
        c.draw_circle(dreh({0.f, 0.35f * s}), 0.03f * s, hell);
    }
};
}  // namespace

hochkant_sperre::hochkant_sperre() : engine::canvas_layer("Hochkant", EBENE) {}

float hochkant_sperre::winkel(double t) {
    const double runde = WARTEN + DREHEN + HALTEN;
    // One round lasts 2.2 s. At t = 3.2 the place in it is 1.0, so u is 0.5 and the phone stands
    // at -45 degrees; a negative t counts as 0.
    const double in = std::fmod(std::max(0.0, t), runde);
    const float ziel = -std::numbers::pi_v<float> * 0.5f;
    if (in < WARTEN) return 0.f;
    if (in < WARTEN + DREHEN) {
        const float u = static_cast<float>((in - WARTEN) / DREHEN);
        return ziel * (u * u * (3.f - 2.f * u));  // eased in and out
    }
    return ziel;
}

void hochkant_sperre::ready() {
    set_process_mode(engine::process_mode::always);
    grund_ = make_child<engine::color_rect>(engine::color{0.03f, 0.03f, 0.07f, 0.92f}, "Grund");
    grund_->set_anchors_preset(engine::anchor_preset::full_rect);
    grund_->set_mouse_filter(engine::mouse_filter::stop);
    auto* h = grund_->make_child<handy_bild>();
    h->set_anchors(0.5f, 0.08f, 0.5f, 0.08f);
    h->set_offsets(-60, 0, 60, 120);
    handy_ = h;
    text_ = grund_->make_child<engine::label>("", "Text");
    text_->set_anchors(0.f, 0.08f, 1.f, 1.f);
    text_->set_offsets(24, 140, -24, -24);
    text_->set_h_align(engine::h_align::center);
    text_->set_autowrap(true);
    text_->set_font_size(30);
    text_->set_auto_translate(false);  // two texts, translated one by one
    text_->set_color(engine::color{0.92f, 0.9f, 1.0f, 1.f});
    hide();
}

glm::vec2 hochkant_sperre::bildschirm() const {
    if (tree())
        if (auto* ui = tree()->service<engine::gui>()) return ui->layer_size();
    // An unknown size is 0 by 0, which is not taller than wide, so the panel stays hidden.
    return {0, 0};
}

void hochkant_sperre::pruefen(bool touch_an, glm::vec2 b) {
    touch_an_ = touch_an;
    const bool zeigen = touch_an && b.y > b.x;
    if (zeigen != gezeigt_) {
        gezeigt_ = zeigen;
        set_visible(zeigen);
        if (zeigen && text_) {
            // Put together at each showing, so the translation is looked up anew; the clock
            // restarts so that the phone begins upright.
            text_->set_text(text_->tr(TEXT_OBEN) + "\n\n" + text_->tr(TEXT_UNTEN));
            uhr_ = 0;
        }
    }
    // Paused only once play has begun: upright on the start page shows the panel alone.
    const bool vorher = pausiert_;
    // An unset `gestartet` counts as begun. Called on every check, not just on a change of
    // `zeigen`, since play can begin while the panel already shows.
    pause_halten(gezeigt_ && lauf().gestartet.value_or(true));
    // Reported on the first check and after that only on a change, not every frame.
    if (zeigen != gemeldet_gezeigt_ || pausiert_ != vorher || !gemeldet_) {
        gemeldet_ = true;
        gemeldet_gezeigt_ = zeigen;
        engine::web_bridge::set_status("hochkant", {{"gezeigt", gezeigt_}, {"pausiert", pausiert_}});
    }
}

void hochkant_sperre::pause_halten(bool an) {
    // With `pausiert_` false there is nothing to release, so the reason is let go only after this
    // node took it.
    if (!tree() || (!an && !pausiert_)) return;
    // Asked of the reasons themselves: a restart that let go of every pause is seen and mended.
    pausiert_ = an;
    if (pause_gruende::haelt(*tree(), pause_gruende::HOCHKANT) != an)
        pause_gruende::halten(*tree(), pause_gruende::HOCHKANT, an);
}

void hochkant_sperre::process(double dt) {
    // A turned phone is seen at once, also while the game stands paused.
    pruefen(touch_an_, bildschirm());
    if (!gezeigt_) return;
    uhr_ += dt;
    if (auto* h = dynamic_cast<handy_bild*>(handy_)) h->winkel = winkel(uhr_);
}

void hochkant_sperre::exit_tree() {
    // Released before the base call, while the tree is still there: `pause_halten` does nothing
    // without one.
    pause_halten(false);
    canvas_layer::exit_tree();
}

}  // namespace spiel
