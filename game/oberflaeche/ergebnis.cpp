#include "game/oberflaeche/ergebnis.hpp"

#include <cmath>

#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/oberflaeche/ergebnis_regeln.hpp"
#include "game/spielstand/credits_anzeige.hpp"
#include "game/spielstand/karriere.hpp"

namespace spiel {

namespace {

constexpr engine::color GOLD{1.0f, 0.8f, 0.2f, 1.f};
constexpr engine::color LEER{0.25f, 0.22f, 0.3f, 1.f};
constexpr engine::color HELLGOLD{1.0f, 0.93f, 0.6f, 1.f};
constexpr engine::color GRUEN{0.45f, 1.0f, 0.5f, 1.f};
constexpr float RAND = 14.f, TITEL = 34.f, STERN_ZEILE = 48.f, ZEILE = 20.f, ZIEL = 17.f, ABSTAND = 6.f;
// Every wait of the card stands still while the game is paused and runs in real seconds.
constexpr engine::clocks UHR = engine::clocks::game_unscaled;

engine::label* reihe(engine::panel* karte, const char* name, const std::string& text, float groesse, float y) {
    auto* l = karte->make_child<engine::label>(text, name);
    l->set_anchors(0.f, 0.f, 1.f, 0.f);
    l->set_offsets(RAND, y, -RAND, y + groesse * 1.3f);
    l->set_font_size(groesse);
    l->set_h_align(engine::h_align::center);
    l->set_outline(3, engine::BLACK);
    l->set_mouse_filter(engine::mouse_filter::ignore);
    return l;
}

}  // namespace

ergebnis::ergebnis() : engine::canvas_layer(knoten::ERGEBNIS, EBENE) {}

void ergebnis::ready() {
    add_to_group(gruppe::ERGEBNIS);
    set_process_mode(engine::process_mode::pausable);
}

std::vector<glm::vec2> ergebnis::stern(float aussen, float innen) {
    std::vector<glm::vec2> p;
    p.reserve(10);
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? aussen : innen;
        const float a = float(i) * 3.14159265f / 5.f;  // y points down: straight up is -y
        p.push_back({r * std::sin(a), -r * std::cos(a)});
    }
    return p;
}

void ergebnis::beute_melden(const std::string& text) { beute_.push_back(text); }

std::string ergebnis::uebersetzt(std::string_view text) const {
    auto* lang = tree() ? tree()->service<engine::translation_service>() : nullptr;
    return lang ? lang->tr(text) : std::string(text);
}

std::string ergebnis::naechstes_ziel() const {
    if (!tree() || !tree()->first_in_group(gruppe::KARRIERE)) return "";
    std::array<int64_t, 4> stufen{};
    for (size_t i = 0; i < stufen.size(); ++i) stufen[i] = karriere::zahl(ergebnis_regeln::NAMEN[i].schluessel, 0);
    return ergebnis_regeln::naechstes_ziel(stufen, karriere::zahl("credits", 0),
                                           [this](std::string_view t) { return uebersetzt(t); });
}

void ergebnis::zeigen(const std::string& titel, int lohn, int sterne) {
    if (auto* alt = karte_.get()) alt->queue_free();  // a newer card replaces it at once
    if (auto* alt = karte_.get()) alt->hide();

    const std::string zeile =
        ergebnis_regeln::zeile(lohn, beute_, [this](std::string_view t) { return uebersetzt(t); });
    beute_.clear();
    const std::string ziel = naechstes_ziel();

    auto* karte = make_child<engine::panel>("Karte");
    karte_ = karte;
    karte->style().bg = engine::rgba8(0x12, 0x0e, 0x1e, 0.88f);
    karte->style().set_corner_radius_all(12);
    karte->style().set_border_width_all(2);
    karte->style().border_color = engine::rgba8(0x8c, 0x6c, 0xff, 0.9f);
    karte->set_mouse_filter(engine::mouse_filter::ignore);

    float y = RAND;
    auto* t = reihe(karte, "Titel", titel, TITEL, y);
    if (auto* g = t->ui(); g && g->fonts()) t->set_font(g->fonts()->title());
    y += TITEL * 1.3f + ABSTAND;
    if (sterne > 0) {
        auto* r = karte->make_child<engine::control>("Sterne");
        r->set_anchors(0.f, 0.f, 1.f, 0.f);
        r->set_offsets(0, y, 0, y + STERN_ZEILE);
        r->set_mouse_filter(engine::mouse_filter::ignore);
        sterne_bauen(r, sterne);
        y += STERN_ZEILE + ABSTAND;
    }
    if (!zeile.empty()) {
        auto* l = reihe(karte, "Zeile", zeile, ZEILE, y);
        l->set_color(GRUEN);
        l->set_auto_translate(false);  // made of translated pieces
        y += ZEILE * 1.3f + ABSTAND;
    }
    if (!ziel.empty()) {
        auto* l = reihe(karte, "Ziel", ziel, ZIEL, y);
        l->set_color(engine::rgba8(0xe6, 0xdc, 0xff));
        l->set_auto_translate(false);
        y += ZIEL * 1.3f + ABSTAND;
    }
    karte->set_anchors(0.5f, 0.f, 0.5f, 0.f);
    karte->set_offsets(-BREITE / 2, 70.f, BREITE / 2, 70.f + y + RAND - ABSTAND);

    karte->set_modulate({1, 1, 1, 0});
    auto& tw = karte->create_tween();
    tw.set_clock(UHR);
    tw.method<float>([karte](float a) { karte->set_modulate({1, 1, 1, a}); }, 0.f, 1.f, EIN);
    tw.interval(STEHT);
    tw.method<float>([karte](float a) { karte->set_modulate({1, 1, 1, a}); }, 1.f, 0.f, AUS);
    tw.callback([karte] { karte->queue_free(); });

    muenzen_fliegen(ergebnis_regeln::muenzen(lohn));
}

void ergebnis::sterne_bauen(engine::control* reihe_, int sterne) {
    const float schritt = 56.f;
    for (int i = 0; i < 3; ++i) {
        auto* s = reihe_->make_child<engine::control>("Stern" + std::to_string(i + 1));
        const float x = (float(i) - 1.f) * schritt;
        s->set_anchors(0.5f, 0.f, 0.5f, 0.f);
        s->set_offsets(x - STERN_AUSSEN, 4.f, x + STERN_AUSSEN, 4.f + 2 * STERN_AUSSEN);
        s->set_pivot({STERN_AUSSEN, STERN_AUSSEN});
        s->set_mouse_filter(engine::mouse_filter::ignore);
        const engine::color farbe = i < sterne ? GOLD : LEER;
        s->on_draw = [farbe](engine::canvas& c) {
            auto p = stern();
            for (auto& q : p) q += glm::vec2(STERN_AUSSEN, STERN_AUSSEN);
            c.draw_polygon(p, farbe);
            p.push_back(p.front());
            c.draw_polyline(p, {0, 0, 0, 0.6f}, 1.5f);
        };
        // Each pops in: from nothing, after its wait, up past its size and back.
        s->set_scale({0, 0});
        auto& tw = s->create_tween();
        tw.set_clock(UHR);
        tw.interval(0.15 + 0.18 * i);
        tw.method<glm::vec2>([s](glm::vec2 v) { s->set_scale(v); }, {0, 0}, {1.25f, 1.25f}, 0.12);
        tw.method<glm::vec2>([s](glm::vec2 v) { s->set_scale(v); }, {1.25f, 1.25f}, {1.f, 1.f}, 0.1);
    }
}

glm::vec2 ergebnis::credits_ziel() const {
    // The credits label in the left column; without it, where it would stand.
    if (tree())
        if (auto* k = tree()->first_in_group_as<karriere>(gruppe::KARRIERE); k && k->anzeige())
            if (auto* l = k->anzeige()->credits_label()) return l->position() + l->text_size() * 0.5f;
    return {credits_anzeige::RAND + 60.f, 40.f};
}

void ergebnis::muenzen_fliegen(int anzahl) {
    if (anzahl <= 0) return;
    auto* schwarm = make_child<engine::control>("Muenzen");
    schwarm->set_anchors_preset(engine::anchor_preset::full_rect);
    schwarm->set_mouse_filter(engine::mouse_filter::ignore);
    muenzen_ = schwarm;
    auto& zufall = engine::global_random();
    for (int i = 0; i < anzahl; ++i) {
        auto* m = schwarm->make_child<engine::control>("Muenze");
        m->set_size({2 * MUENZE, 2 * MUENZE});
        m->set_mouse_filter(engine::mouse_filter::ignore);
        m->on_draw = [](engine::canvas& c) {
            c.draw_circle({MUENZE, MUENZE}, MUENZE, GOLD);
            c.draw_circle({MUENZE, MUENZE}, MUENZE * 0.55f, HELLGOLD);
        };
        m->hide();  // until its start
        const glm::vec2 versatz{zufall.randf_range(-40.f, 40.f), zufall.randf_range(-30.f, 30.f)};
        auto& tw = m->create_tween();
        tw.set_clock(UHR);
        tw.interval(0.05 * i);
        tw.callback([m] { m->show(); });
        // Positions are read when it starts, so a window resized meanwhile still works.
        auto start = std::make_shared<glm::vec2>();
        tw.callback([m, schwarm, start, versatz] {
            *start = schwarm->size() * 0.5f + versatz - glm::vec2(MUENZE);
            m->set_position(*start);
        });
        tw.method<float>(
              [this, m, start](float k) { m->set_position(glm::mix(*start, credits_ziel() - glm::vec2(MUENZE), k)); },
              0.f, 1.f, 0.55)
            .with_trans(engine::trans::quad)
            .with_ease(engine::ease::in);
        tw.callback([m] { m->queue_free(); });
    }
    // The flock goes with its last coin.
    auto& ende = schwarm->create_tween();
    ende.set_clock(UHR);
    ende.interval(0.05 * anzahl + 0.6);
    ende.callback([schwarm] { schwarm->queue_free(); });
}

std::string ergebnis::zeile_text() const {
    auto* k = karte_.get();
    auto* l = k ? dynamic_cast<engine::label*>(k->find_child("Zeile", false)) : nullptr;
    return l ? l->text() : "";
}

std::string ergebnis::ziel_text() const {
    auto* k = karte_.get();
    auto* l = k ? dynamic_cast<engine::label*>(k->find_child("Ziel", false)) : nullptr;
    return l ? l->text() : "";
}

int ergebnis::muenzen_im_flug() const {
    auto* s = muenzen_.get();
    return s ? int(s->children().size()) : 0;
}

}  // namespace spiel
