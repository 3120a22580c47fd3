/*
 * Feeds screen touches into the game as movement actions and camera swipes, and keeps the buttons
 * in step with a snapshot of the game state. process() runs two timers: one refreshes `lage_` and
 * from it scene mode, layout, visibility and labels, the faster one just the ring values. input()
 * offers a touch to the stick first, then to the camera. The pointers in `k_` are filled in
 * ready(), so laying out and labelling must not happen earlier. Whatever hides the controls or
 * changes the layout must also release the movement actions the stick holds.
 */
#include "game/steuerung/touch_bedienung.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/touch_drag_event.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/platform/clock.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/touch_button.hpp"
#include "engine/ui/ui_texture.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/steuerung/knopf_bild.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/steuerung/touch_regeln.hpp"

namespace spiel {

namespace {
// The order is shared with the strengths in stick_anwenden() and the flags in `haelt_`; all three
// use the same index.
constexpr const char* BEWEGUNG[4] = {"links", "rechts", "vor", "zurueck"};
constexpr float TAU = 2.f * std::numbers::pi_v<float>;
constexpr float OBEN = -0.5f * std::numbers::pi_v<float>;  // angles grow clockwise on screen

// Null when the picture is not found or loads empty; ready() then leaves the button without a
// symbol and its label takes the larger size.
std::shared_ptr<engine::ui_texture> symbol_laden(const char* name) {
    auto pfad = engine::asset_lookup::find(std::string(touch_bedienung::SYMBOLE) + name + ".png");
    if (!pfad) return nullptr;
    engine::image pic = engine::image::load(pfad->string());
    if (pic.empty()) return nullptr;
    auto tex = std::make_shared<engine::ui_texture>(pic.width(), pic.height());
    tex->pixels = std::move(pic.pixels());
    return tex;
}
}  // namespace

// The stick and the two cooldown rings, drawn over the buttons.
class touch_zeichnung : public engine::control {
public:
    explicit touch_zeichnung(touch_bedienung& t) : engine::control("Zeichnung"), t_(t) {
        set_mouse_filter(engine::mouse_filter::ignore);
    }

    void draw(engine::canvas& c) override {
        if (!t_.touch_an() || t_.szene_modus) return;
        const Stick& s = t_.stick;
        c.draw_circle(s.mitte, s.radius, {1, 1, 1, 0.12f});
        // A 3 unit line drawn 1.5 inside the radius has its outer edge exactly on the circle.
        c.draw_arc(s.mitte, s.radius - 1.5f, 0, TAU, 0, {1, 1, 1, 0.4f}, 3);
        c.draw_circle(s.knopf(), 0.42f * s.radius, {0.55f, 0.42f, 1.0f, 0.6f});
        const float f = t_.faktor;
        if (t_.knopf_sichtbar(knopf::trick)) {
            const glm::vec2 m = t_.k_[size_t(knopf::trick)].punkt;
            // The Trick button's radius is 44, so the ring runs 5 units outside its edge, and the
            // pulse factor keeps that gap in proportion while the button beats.
            const float r = 49.f * f * t_.puls_groesse(knopf::trick);
            if (t_.trick_anteil_ >= 1.f)
                c.draw_arc(m, r, 0, TAU, 0, {1.0f, 0.85f, 1.0f, 0.9f}, 4 * f);
            else if (t_.trick_anteil_ > 0.f)
                c.draw_arc(m, r, OBEN, OBEN + t_.trick_anteil_ * TAU, 0, {0.9f, 0.5f, 1.0f, 0.8f}, 4 * f);
        }
        if (t_.knopf_sichtbar(knopf::ulti)) {
            const glm::vec2 m = t_.k_[size_t(knopf::ulti)].punkt;
            const float g = f * t_.puls_groesse(knopf::ulti);
            if (t_.ulti_anteil_ >= 1.f) {
                // The opacity swings between 0.2 and 1.0, one full swing taking about 628 ms.
                const float a = 0.6f + 0.4f * std::sin(float(engine::clock::ms_since_start()) * 0.01f);
                c.draw_arc(m, 46.f * g, 0, TAU, 0, {1.0f, 0.85f, 0.2f, a}, 6 * f);
            } else if (t_.ulti_anteil_ > 0.f) {
                // Seen briefly: the button is shown below a full meter after setze_touch(), or
                // when the faster ring timer notices an emptied meter before the next visibility
                // update hides the button.
                c.draw_arc(m, 45.f * g, OBEN, OBEN + t_.ulti_anteil_ * TAU, 0, {1.0f, 0.7f, 0.15f, 0.85f}, 5 * f);
            }
        }
    }

private:
    touch_bedienung& t_;
};

touch_bedienung::touch_bedienung() : engine::canvas_layer("Touch", EBENE) {}

engine::input_server* touch_bedienung::server() const {
    if (tree())
        if (auto* s = tree()->service<engine::input_server>()) return s;
    return engine::input_server::current();
}

// None when the parent is no `steuerung` or has no source; aktualisieren() then falls back to a
// default `touch_lage`.
touch_quelle* touch_bedienung::quelle() const {
    auto* st = dynamic_cast<steuerung*>(parent());
    return st ? st->touch_quelle_von() : nullptr;
}

glm::vec2 touch_bedienung::bildschirm() const {
    if (tree())
        if (auto* ui = tree()->service<engine::gui>()) return ui->layer_size();
    return {1280, 720};
}

glm::vec2 touch_bedienung::in_ebene(glm::vec2 p) const {
    if (tree())
        if (auto* ui = tree()->service<engine::gui>()) return ui->window_to_layer(p);
    return p;
}

void touch_bedienung::ready() {
    for (size_t i = 0; i < k_.size(); ++i) {
        const knopf_daten& d = touch_anordnung::KNOEPFE[i];
        auto& k = k_[i];
        k.knopf = make_child<engine::touch_button>(d.aktion, d.name);
        k.knopf->set_textures(knopf_bild::malen(d.radius, d.farbe, false), knopf_bild::malen(d.radius, d.farbe, true));
        if (auto sym = symbol_laden(d.symbol)) {
            k.symbol = k.knopf->make_child<engine::texture_rect>(sym, "Symbol");
            k.symbol->set_stretch(engine::texture_rect::stretch::keep_aspect_centered);
            k.symbol->set_mouse_filter(engine::mouse_filter::ignore);
        }
        k.text = k.knopf->make_child<engine::label>(d.text, "Text");
        k.text->set_anchors_preset(engine::anchor_preset::full_rect);
        k.text->set_h_align(engine::h_align::center);
        k.text->set_mouse_filter(engine::mouse_filter::ignore);
        k.text->set_outline(2, {0, 0, 0, 0.6f});
        k.knopf->set_visible(false);
    }
    // Added after the buttons so that it is drawn over them; it covers the whole layer, hence its
    // ignore mouse filter.
    zeichnung_ = add_child(std::make_unique<touch_zeichnung>(*this));
    zeichnung_->set_anchors_preset(engine::anchor_preset::full_rect);
    if (tree())
        if (auto* ui = tree()->service<engine::gui>()) ui->size_changed.connect(this, [this] { anordnen(); });
    einstellungen_laden();
}

void touch_bedienung::exit_tree() {
    // Comes before the base call, while the tree can still supply the input server; otherwise a
    // direction held at that moment would stay pressed.
    stick_loslassen();
    canvas_layer::exit_tree();
}

void touch_bedienung::einstellungen_laden() {
    faktor = static_cast<float>(std::clamp(einstellungen::einstellung("tasten", 1.2), 0.5, 2.0));
    deckkraft = static_cast<float>(std::clamp(einstellungen::einstellung("deckkraft", 0.55), 0.05, 1.0));
    linkshaendig = einstellungen::einstellung("links", false);
    anordnen();
}

void touch_bedienung::anordnen() {
    const glm::vec2 b = bildschirm();
    stick.links = !linkshaendig;
    const bool hielt = stick.finger != -1;
    stick.anordnen(touch_anordnung::stick_ruhe(b, faktor, linkshaendig), Stick::RADIUS * faktor);
    // A finger holding the stick loses it when the layout changes, since its old position means
    // nothing around the new centre. It has to press again.
    if (hielt) stick_loslassen();
    for (size_t i = 0; i < k_.size(); ++i) {
        auto& k = k_[i];
        const auto p = touch_anordnung::punkt(knopf(i), b, faktor, linkshaendig, auto_modus);
        // A button without a place in this layout keeps its last point. That does no harm because
        // sichtbar() hides it in the same mode.
        if (p) k.punkt = *p;
        const float r = touch_anordnung::KNOEPFE[i].radius * faktor;
        // Schlag on foot on a 915 x 412 screen at factor 1.2: centre (765, 262), r = 62 * 1.2 =
        // 74.4, so a square of 148.8 around that point.
        k.knopf->set_rect({k.punkt - glm::vec2(r), glm::vec2(2 * r)});
        // The pivot is the button's middle, so a pulse grows it evenly instead of pushing it off
        // its point.
        k.knopf->set_pivot(glm::vec2(r));
        // The textures already carry their own opacity, so the setting is applied relative to
        // 0.55: 0.55 gives 1, and 1.0 gives about 1.82.
        k.knopf->set_modulate({1, 1, 1, std::clamp(deckkraft / 0.55f, 0.f, 2.f)});
        if (k.symbol) {
            const float s = 0.95f * r;
            // The symbol spans 0.22 r to 1.17 r of the 2 r height, which leaves the lower part for
            // the small label.
            k.symbol->set_rect({{r - s * 0.5f, r * 0.22f}, {s, s}});
        }
    }
    beschriften();
}

// Depends on `lage_`, `auto_modus`, `faktor` and whether a symbol was loaded, so it runs after a
// new layout and again at the end of each completed update.
void touch_bedienung::beschriften() {
    for (size_t i = 0; i < k_.size(); ++i) {
        auto& k = k_[i];
        const knopf_daten& d = touch_anordnung::KNOEPFE[i];
        std::string text = d.text;
        float groesse = TEXT_GROESSE;
        bool mit_symbol = k.symbol != nullptr;
        if (knopf(i) == knopf::schlag && auto_modus) {
            text = touch_anordnung::HANDBREMSE;
            // The attack picture would be wrong for the hand brake, so the symbol is hidden and
            // the text stands centred at full size.
            mit_symbol = false;
        } else if (knopf(i) == knopf::auto_) {
            const bool z = touch_regeln::zuhause_text(lage_);
            if (z) text = touch_anordnung::ZUHAUSE;
            groesse = touch_regeln::auto_text_groesse(mit_symbol, z);
        } else if (mit_symbol) {
            groesse = KLEIN;
        }
        if (k.symbol) k.symbol->set_visible(mit_symbol);
        if (k.text->text() != text) k.text->set_text(text);
        k.text->set_font_size(groesse * faktor);
        k.text->set_v_align(mit_symbol ? engine::v_align::bottom : engine::v_align::center);
        // Lifts the small label off the lower rim, where the circle is narrow: for Schlag at
        // factor 1.2 by 0.18 * 62 * 1.2, about 13 units.
        k.text->set_offsets(0, 0, 0, mit_symbol ? -0.18f * d.radius * faktor : 0);
    }
}

bool touch_bedienung::knopf_sichtbar(knopf k) const {
    const auto* b = k_[static_cast<size_t>(k)].knopf;
    return b && b->visible();
}

const std::string& touch_bedienung::knopf_text(knopf k) const { return k_[static_cast<size_t>(k)].text->text(); }

void touch_bedienung::zeigen(knopf k, bool an) {
    auto& s = k_[static_cast<size_t>(k)];
    // Leaving early on an unchanged state lets the update call this for all buttons without
    // releasing one that is being pressed.
    if (!s.knopf || s.knopf->visible() == an) return;
    s.knopf->set_visible(an);
    if (!an) s.knopf->release();  // a hidden button lets go of its action at once
}

void touch_bedienung::setze_touch(bool an) {
    an_ = an;
    const touch_regeln::modus m{an, auto_modus, false};
    // Assumes a car, her door and the Trick level, so that the buttons appear at once without
    // waiting for a reading of the game.
    const auto sicht = touch_regeln::sichtbar(
        m,
        touch_lage{.im_auto = auto_modus, .auto_nah = true, .zuhause_nah = true, .stufe = touch_regeln::TRICK_STUFE});
    for (size_t i = 0; i < k_.size(); ++i) {
        const knopf k = knopf(i);
        // The switch shows the ULTI button as on; the update narrows it to a full meter.
        zeigen(k, sicht[i] || (k == knopf::ulti && an && !auto_modus));
    }
    if (!an) {
        stick_loslassen();
        kamera_finger.clear();
    }
    // If a scene is still running, the next update sees the difference again and hides everything
    // once more.
    szene_modus = false;
    takt_ = 0.f;  // what the switch showed is narrowed on the next frame
    melden();
}

void touch_bedienung::aktualisieren() {
    if (!an_ || !tree()) return;
    if (auto* q = quelle())
        lage_ = q->lesen(*tree());
    else
        lage_ = touch_lage{};
    if (lage_.in_szene != szene_modus) {
        if (lage_.in_szene) {
            szene_modus = true;
            stick_loslassen();
            kamera_finger.clear();
            for (size_t i = 0; i < k_.size(); ++i) zeigen(knopf(i), false);
            melden();
        } else {
            // Shows the buttons in the old layout first; the rest of this call corrects mode and
            // visibility. As Trick and ULTI then already count as visible, the end of a scene
            // starts no pulse for them.
            setze_touch(true);
        }
    }
    // Car mode reads as false during a scene, so going on here would switch a driving player to
    // the foot layout.
    if (szene_modus) return;
    const bool neu_auto = touch_regeln::auto_modus(lage_);
    if (neu_auto != auto_modus) {
        auto_modus = neu_auto;
        stick.nur_lenken = neu_auto;
        stick_loslassen();  // a finger held over the change would walk on by itself
        anordnen();
    }
    const auto sicht = touch_regeln::sichtbar({true, auto_modus, false}, lage_);
    for (size_t i = 0; i < k_.size(); ++i) {
        const knopf k = knopf(i);
        // Read before zeigen() changes it: the pulse belongs to the step from hidden to visible,
        // not to each update.
        const bool war = knopf_sichtbar(k);
        zeigen(k, sicht[i]);
        if (!war && sicht[i] && k == knopf::trick) pulsieren("trick", touch_regeln::TRICK_PULS);
        if (!war && sicht[i] && k == knopf::ulti) pulsieren("ulti", touch_regeln::ULTI_PULS);
    }
    beschriften();
    melden();
}

void touch_bedienung::melden() {
    // Created as an object so that with no visible button the status holds {} and not null.
    nlohmann::json knoepfe = nlohmann::json::object();
    for (size_t i = 0; i < k_.size(); ++i)
        if (knopf_sichtbar(knopf(i))) knoepfe[touch_anordnung::KNOEPFE[i].name] = {k_[i].punkt.x, k_[i].punkt.y};
    const glm::vec2 b = bildschirm();
    nlohmann::json j = {{"an", an_},
                        {"auto_modus", auto_modus},
                        {"szene_modus", szene_modus},
                        {"knoepfe", std::move(knoepfe)},
                        {"stick", {stick.ruhe.x, stick.ruhe.y, stick.radius}},
                        {"bildschirm", {b.x, b.y}}};
    // The update gets here about four times a second, but the page is told only about a changed
    // state. The copy is stored first because `j` is moved away below.
    if (j == gemeldet_) return;
    gemeldet_ = j;
    engine::web_bridge::set_status("touch", std::move(j));
}

void touch_bedienung::pulsieren(std::string_view aktion, float dauer) {
    if (!an_) return;
    for (size_t i = 0; i < k_.size(); ++i) {
        // `aktion` is a string_view, so this compares the text, not the pointers. A button already
        // beating starts again from zero.
        if (touch_anordnung::KNOEPFE[i].aktion != aktion || !knopf_sichtbar(knopf(i))) continue;
        k_[i].puls_zeit = 0.f;
        k_[i].puls_schlaege = touch_regeln::schlaege(dauer);
    }
}

float touch_bedienung::puls_groesse(knopf k) const {
    const auto& s = k_[static_cast<size_t>(k)];
    return s.puls_zeit < 0.f ? 1.f : touch_regeln::puls(s.puls_zeit, s.puls_schlaege).groesse;
}

void touch_bedienung::pulse_schritt(float dt) {
    for (auto& k : k_) {
        if (k.puls_zeit < 0.f) continue;
        k.puls_zeit += dt;
        // Worked out before the time is reset to -1: at the end of the pulse puls() returns the
        // rest look, and this last step puts scale and tint back to 1.
        const auto p = touch_regeln::puls(k.puls_zeit, k.puls_schlaege);
        if (k.puls_zeit >= static_cast<float>(k.puls_schlaege) * touch_regeln::SCHLAG_DAUER) k.puls_zeit = -1.f;
        k.knopf->set_scale(glm::vec2(p.groesse));
        k.knopf->set_self_modulate({1, 1, p.blau, 1});
    }
}

void touch_bedienung::ringe_schritt() {
    const float t = touch_regeln::trick_anteil(lage_.trick_pause, lage_.trick_pause_max);
    // The comparison is with the last stored share, not the last reading, so small changes add up
    // until they pass the threshold.
    if (touch_regeln::neu_zeichnen(trick_anteil_, t, touch_regeln::TRICK_SCHWELLE)) trick_anteil_ = t;
    const float u = touch_regeln::ulti_anteil(lage_.ulti);
    if (touch_regeln::neu_zeichnen(ulti_anteil_, u, touch_regeln::ULTI_SCHWELLE, u >= 1.f)) ulti_anteil_ = u;
}

void touch_bedienung::process(double dt) {
    if (!an_) return;
    takt_ -= static_cast<float>(dt);
    if (takt_ <= 0.f) {
        // Set before the call, because setze_touch() inside it may put the timer back to 0 to ask
        // for another update on the next frame.
        takt_ = TAKT;
        aktualisieren();
    }
    ring_takt_ -= static_cast<float>(dt);
    if (ring_takt_ <= 0.f) {
        ring_takt_ = RING_TAKT;
        if (auto* q = quelle(); q && tree()) {
            const touch_lage l = q->lesen(*tree());
            // Takes over just the ring values; the other fields wait for the next update, so that
            // labels and visibility change together.
            lage_.trick_pause = l.trick_pause, lage_.trick_pause_max = l.trick_pause_max, lage_.ulti = l.ulti;
        }
        ringe_schritt();
    }
    pulse_schritt(static_cast<float>(dt));
}

void touch_bedienung::stick_anwenden() {
    auto* in = server();
    if (!in) return;
    const stick_staerken s = stick.staerken();
    const float staerke[4] = {s.links, s.rechts, s.vor, s.zurueck};
    for (int i = 0; i < 4; ++i) {
        if (staerke[i] > SCHWELLE) {
            in->press_action(BEWEGUNG[i], staerke[i]);
            haelt_[i] = true;
        } else if (haelt_[i]) {
            in->release_action(BEWEGUNG[i]);
            haelt_[i] = false;
        }
    }
}

// Frees the stick and its actions together. Calling it again is harmless: the flags are cleared,
// so nothing is released twice.
void touch_bedienung::stick_loslassen() {
    stick.freigeben();
    auto* in = server();
    for (int i = 0; i < 4; ++i) {
        if (haelt_[i] && in) in->release_action(BEWEGUNG[i]);
        haelt_[i] = false;
    }
}

// Touches for the camera or a button are not marked as handled here; those that take, move or
// leave the stick are.
void touch_bedienung::input(engine::input_event& e) {
    if (!an_ || szene_modus || !tree()) return;
    const glm::vec2 b = bildschirm();
    if (auto* t = dynamic_cast<engine::touch_event*>(&e)) {
        const glm::vec2 p = in_ebene(t->position);
        if (t->pressed) {
            if (stick.druecken(t->index, p, b)) {
                // Applied on the press already, so she moves before the finger is first dragged.
                stick_anwenden();
                e.handled = true;
                return;
            }
            if (!touch_regeln::kamera_seite(p, b.x, linkshaendig)) return;
            for (size_t i = 0; i < k_.size(); ++i)
                if (knopf_sichtbar(knopf(i)) &&
                    touch_regeln::auf_knopf(p, k_[i].punkt, touch_anordnung::KNOEPFE[i].radius * faktor))
                    return;  // a touch that begins on a button never turns the camera
            // Keeps each finger index in the list once.
            if (std::find(kamera_finger.begin(), kamera_finger.end(), t->index) == kamera_finger.end())
                kamera_finger.push_back(t->index);
        } else {
            if (stick.loslassen(t->index)) {
                // The call above freed only the stick itself; the movement actions are still
                // pressed until this one releases them.
                stick_loslassen();
                e.handled = true;
            }
            std::erase(kamera_finger, t->index);
        }
        return;
    }
    if (auto* d = dynamic_cast<engine::touch_drag_event*>(&e)) {
        if (stick.ziehen(d->index, in_ebene(d->position))) {
            stick_anwenden();
            e.handled = true;
            return;
        }
        // Only a finger that began on the camera side and off the buttons turns the camera,
        // wherever it moves later.
        if (std::find(kamera_finger.begin(), kamera_finger.end(), d->index) == kamera_finger.end()) return;
        if (auto* q = quelle()) q->kamera_wischen(*tree(), in_ebene(d->relative));
    }
}

}  // namespace spiel
