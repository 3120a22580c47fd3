/*
 * Builds its controls once in code; later calls just change texts, visibility and the fill of the
 * level bar. ready() runs bauen(), which fills the pointers that refreshing and folding use, so
 * both need it to have run first. The button handlers either hand over to the menu or change the
 * page itself. start_aktualisieren() pulls the career numbers into the chips, after the build and
 * again after each folding, and reads mehr_offen, the flag the folding has just flipped.
 */
#include "game/oberflaeche/start_seite.hpp"

#include <cmath>
#include <memory>

#include "engine/app/application.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/style_box.hpp"
#include "game/figur/outfit.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/menue_regeln.hpp"
#include "game/oberflaeche/menue_stil.hpp"
#include "game/spielstand/karriere.hpp"

namespace spiel {

namespace {
// Seconds for one half of the pulse; growing and shrinking together take 1.2 s.
constexpr float PULS = 0.6f;
constexpr float PI = 3.14159265358979f;

// A gear of eight teeth around a hole, drawn in the button's own rect.
void zahnrad_malen(engine::canvas& c, glm::vec2 groesse, const engine::color& farbe) {
    const glm::vec2 m = groesse * 0.5f;
    // The shorter side sets the size, so the gear stays round in a rect that is not square. In the
    // 56 by 56 button the tips lie about 20.2 from the centre and the roots about 14.9.
    const float aussen = std::min(groesse.x, groesse.y) * 0.36f, innen = aussen * 0.74f;
    std::vector<glm::vec2> rand;
    constexpr int ZAEHNE = 8;
    for (int i = 0; i < ZAEHNE; ++i) {
        const float a = 2.f * PI * static_cast<float>(i) / ZAEHNE;
        // One tooth and its gap share 45 degrees. The four points run root, tip, tip, root at
        // -15.3, -9, +9 and +15.3 degrees around `a`, which slopes the flanks; the 14.4 degrees
        // left before the next tooth become a straight edge. Kept in this order, the 32 points
        // form one outline that does not cross itself.
        const float b = 2.f * PI / ZAEHNE;
        for (auto [w, r] :
             {std::pair{a - 0.34f * b, innen}, {a - 0.2f * b, aussen}, {a + 0.2f * b, aussen}, {a + 0.34f * b, innen}})
            rand.push_back(m + r * glm::vec2(std::cos(w), std::sin(w)));
    }
    c.draw_polygon(rand, farbe);
    // The hole is a dark disc painted over the gear, so it must come after the polygon, and what
    // lies behind the button does not show through it.
    c.draw_circle(m, innen * 0.45f, engine::rgba8(0x18, 0x14, 0x26));
}

}  // namespace

start_seite::start_seite(menue& m) : engine::control("StartSeite"), menue_(m) {
    set_anchors_preset(engine::anchor_preset::full_rect);
    set_mouse_filter(engine::mouse_filter::ignore);  // clicks reach what lies under the page
}

// `wohin` takes ownership; the returned pointer is for wiring and lasts as long as the node does.
// Translation is settled before add_child(), so the button joins its parent with the final
// setting.
engine::button* start_seite::knopf(engine::node* wohin, const char* text, const char* name, bool uebersetzen) {
    auto neu = std::make_unique<engine::button>(text, name);
    neu->set_auto_translate(uebersetzen);
    auto* b = wohin->add_child(std::move(neu));
    menue_stil::dunkel(*b, 18);
    b->set_custom_minimum_size({0, 44});
    return b;
}

void start_seite::ready() {
    bauen();
    // The ref covers the wait until the deferred call: if the page is gone by then, get() answers
    // null and nothing is refreshed.
    if (tree())
        tree()->call_deferred([r = engine::ref<start_seite>(this)] {
            if (auto* s = r.get()) s->start_aktualisieren();
        });
}

// The gradient is made first so that the logo, chips and buttons added after it draw on top.
// `titel` stays null without a tree or a font service.
void start_seite::bauen() {
    auto* fl = tree() ? tree()->service<engine::font_library>() : nullptr;
    engine::font* titel = fl ? fl->title() : nullptr;

    auto* verlauf = make_child<engine::control>("Verlauf");
    verlauf->set_anchors_preset(engine::anchor_preset::full_rect);
    verlauf->set_mouse_filter(engine::mouse_filter::ignore);
    // The size is read at each draw, so the gradient follows a resized window; it fades out at
    // three quarters of the width and leaves the right quarter undimmed.
    verlauf->on_draw = [verlauf](engine::canvas& c) {
        const glm::vec2 g = verlauf->size();
        c.draw_gradient_rect({{0, 0}, {g.x * 0.75f, g.y}}, engine::rgba8(0x08, 0x05, 0x12, 0.9f),
                             engine::rgba8(0x08, 0x05, 0x12, 0.f));
    };

    auto logo_text = std::make_unique<engine::label>("VESK 3417", "Logo");
    logo_text->set_auto_translate(false);  // the name of the game
    auto* logo = add_child(std::move(logo_text));
    logo->set_font(titel);
    logo->set_font_size(96);
    logo->set_color(engine::WHITE);
    logo->set_shadow(engine::rgba8(0x9b, 0x5c, 0xff, 0.7f), {0, 4}, 0.6f);
    logo->set_anchors(0.f, 0.3f, 0.7f, 0.3f);
    logo->set_offsets(56, -40, 0, 60);
    auto* zeile = make_child<engine::label>("Sie haben deine Schwester. Hol sie zurück.", "Zeile");
    zeile->set_font_size(22);
    zeile->set_color(engine::rgba8(0xd8, 0xcc, 0xf4));
    zeile->set_anchors(0.f, 0.3f, 0.7f, 0.3f);
    zeile->set_offsets(60, 66, 0, 96);

    // The chips: credits, level with its bar, streak day.
    auto* reihe = make_child<engine::hbox>("Leiste");
    reihe->set_anchors_preset(engine::anchor_preset::top_left);
    reihe->set_offsets(20, 18, 520, 54);
    reihe->set_separation(10);
    auto chip = [&](const char* name, float breite) {
        auto* c = reihe->make_child<engine::control>(name);
        c->set_custom_minimum_size({breite, 34});
        c->set_mouse_filter(engine::mouse_filter::ignore);
        // The name is copied into the closure because drawing happens long after this lambda has
        // returned.
        c->on_draw = [c, art = std::string(name), this](engine::canvas& cv) {
            cv.draw_style_box(menue_stil::chip(), c->local_rect());
            if (art == "Stufe") {
                const glm::vec2 g = c->size();
                const engine::rect2 bahn{{12, g.y - 8}, {g.x - 24, 3}};
                cv.draw_rect(bahn, engine::rgba8(0x3a, 0x32, 0x52));
                // The fill is read from leiste_xp while drawing, so a refresh only has to set that
                // number. The chip is 130 wide and its track 106; at 0.5 the fill is 53 wide.
                cv.draw_rect({bahn.pos, {bahn.size.x * leiste_xp, bahn.size.y}}, menue_stil::VIOLETT);
            }
        };
        auto* l = c->make_child<engine::label>("", "Text");
        l->set_anchors_preset(engine::anchor_preset::full_rect);
        // The level text is centred in a box 4 shorter, which lifts it a little off the bar below.
        l->set_offsets(0, 0, 0, name == std::string("Stufe") ? -4.f : 0.f);
        l->set_h_align(engine::h_align::center);
        l->set_v_align(engine::v_align::center);
        l->set_font_size(17);
        l->set_color(engine::WHITE);
        return l;
    };
    leiste_credits = chip("Credits", 110);
    leiste_stufe = chip("Stufe", 130);
    leiste_serie = chip("Serie", 150);

    zahnrad = make_child<engine::button>("", "Zahnrad");
    menue_stil::dunkel(*zahnrad);
    zahnrad->set_anchors_preset(engine::anchor_preset::top_right);
    zahnrad->set_offsets(-76, 16, -20, 72);
    zahnrad->on_draw = [this](engine::canvas& c) {
        const bool hell = zahnrad->has_focus() || zahnrad->is_hovered();
        zahnrad_malen(c, zahnrad->size(), hell ? engine::WHITE : engine::rgba8(0xcc, 0xc4, 0xe0));
    };
    zahnrad->pressed.connect(this, [this] { menue_.einstellungen_zeigen(); });

    spiel_knopf = make_child<engine::button>("SPIELEN", "Spielen");
    menue_stil::primaer(*spiel_knopf, titel, 40);
    spiel_knopf->set_anchors_preset(engine::anchor_preset::bottom_right);
    spiel_knopf->set_offsets(-320, -168, -48, -92);
    // Half of the button's 272 by 76, so the pulse scales it around its centre and not from a
    // corner.
    spiel_knopf->set_pivot({136, 38});
    spiel_knopf->pressed.connect(this, [this] { menue_.starten(); });
    auto& puls = spiel_knopf->create_tween();
    // The real clock keeps the pulse going while the game behind the page is paused.
    puls.set_clock(engine::clocks::real).set_loops(0).set_trans(engine::trans::sine).set_ease(engine::ease::in_out);
    puls.property<glm::vec2>([k = spiel_knopf] { return k->scale(); },
                             [k = spiel_knopf](glm::vec2 s) { k->set_scale(s); }, {1.05f, 1.05f}, PULS);
    // The way back to 1.0 closes the cycle, so the next loop starts without a jump.
    puls.property<glm::vec2>([k = spiel_knopf] { return k->scale(); },
                             [k = spiel_knopf](glm::vec2 s) { k->set_scale(s); }, {1.f, 1.f}, PULS);
    spiel_unter = make_child<engine::label>("", "Kapitel");
    spiel_unter->set_anchors_preset(engine::anchor_preset::bottom_right);
    spiel_unter->set_offsets(-360, -80, -48, -52);
    spiel_unter->set_h_align(engine::h_align::center);
    spiel_unter->set_font_size(18);
    spiel_unter->set_color(engine::rgba8(0xd8, 0xcc, 0xf4));
    spiel_unter->set_shadow({0, 0, 0, 0.8f});

    auto* zeile_unten = make_child<engine::hbox>("Knoepfe");
    zeile_unten->set_anchors_preset(engine::anchor_preset::bottom_left);
    zeile_unten->set_offsets(20, -68, 900, -20);
    zeile_unten->set_separation(8);
    mehr_knopf = knopf(zeile_unten, "MEHR ▸", "Mehr");
    mehr_knopf->pressed.connect(this, [this] { mehr_umschalten(); });
    auto* laden = knopf(zeile_unten, "LADEN", "Laden");
    laden->pressed.connect(this, [this] { menue_.laden_zeigen(); });
    auto* held = knopf(zeile_unten, "HELD", "Held");
    held->pressed.connect(this, [this] { held_offen = !held_offen; });
    auto* anzug = knopf(zeile_unten, "OUTFIT", "Outfit", false);  // the same word in English
    anzug->pressed.connect(this, [this] { outfit_wechseln(); });
    auto* erfolge = knopf(zeile_unten, "ERFOLGE", "Erfolge");
    erfolge->pressed.connect(this, [this] { menue_.erfolge_zeigen(); });
    kiste_knopf = knopf(zeile_unten, "KISTE", "Kiste");
    // The rewards' crate opens here once they exist; the refresh shows its state.
    kiste_knopf->pressed.connect(this, [this] { start_aktualisieren(); });
    // The buttons that fold away. mehr_knopf stays out of the list, or the row could not be opened
    // again once closed.
    mehr_knoepfe = {laden, held, anzug, erfolge, kiste_knopf};
    // "ENDE" closes the window, so it is made only where the game does not run in a browser.
    if (!engine::web_bridge::available()) {
        auto* ende = knopf(zeile_unten, "ENDE", "Ende");
        ende->pressed.connect(this, [] {
            if (auto* app = engine::application::current()) app->win().request_close();
        });
        mehr_knoepfe.push_back(ende);
    }
    // Matches mehr_offen, which starts as false.
    for (auto* b : mehr_knoepfe) b->hide();
}

void start_seite::mehr_umschalten() {
    // Flipped before the refresh below, which sets the crate's visibility from it.
    mehr_offen = !mehr_offen;
    for (auto* b : mehr_knoepfe) b->set_visible(mehr_offen);
    mehr_knopf->set_text(mehr_offen ? "◂ ZU" : "MEHR ▸");
    start_aktualisieren();
}

void start_seite::start_aktualisieren() {
    // Without the career node the three values keep what they had: empty texts and an empty bar on
    // a fresh page. The streak, crate and chapter line are still updated.
    if (tree() && tree()->root()->get_node(knoten::KARRIERE)) {
        leiste_credits->set_text(menue_regeln::credits_chip(karriere::zahl("credits", 0)));
        leiste_stufe->set_text(menue_regeln::stufe_chip(karriere::zahl("stufe", 1)));
        leiste_xp = menue_regeln::xp_anteil(karriere::zahl("xp", 0), karriere::xp_noetig());
    }
    // The login streak and the rewards come later: day 1, and a crate that shows with the row.
    leiste_serie->set_text(menue_regeln::serie_chip(1));
    kiste_knopf->set_visible(mehr_offen);
    spiel_unter->set_text(menue_regeln::kapitel_zeile(menue_.kapitel()));
}

// Picks the next outfit, stores it, then dresses the heroine and shows a message. Without a career
// there is nowhere to keep the choice, so nothing happens.
void start_seite::outfit_wechseln() {
    if (!tree() || !tree()->root()->get_node(knoten::KARRIERE)) return;
    // Loaded before the reads below, since both the current outfit and the best streak, which the
    // choice depends on, come from the career data.
    karriere::daten_laden();
    const int serie_max = static_cast<int>(karriere::zahl("serie_max", 1));
    const int jetzt = static_cast<int>(karriere::zahl("outfit", 0));
    const int nr = menue_regeln::naechstes_outfit(jetzt, serie_max);
    karriere::daten["outfit"] = nr;
    // Saved before the scene is touched, so the choice is kept even when no heroine or figure is
    // there to wear it.
    karriere::speichern();
    if (auto* sie = tree()->first_in_group(gruppe::SPIELER))
        if (auto* figur = sie->get_node(knoten::FIGUR)) outfit::anwenden(figur, nr);
    if (auto* k = tree()->root()->get_node_as<karriere>(knoten::KARRIERE))
        k->einblenden(menue_regeln::outfit_meldung(nr, serie_max));
}

}  // namespace spiel
