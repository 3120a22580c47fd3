/*
 * Runs the pages, the pause, the countdown back into a fight and the restart of a chapter. Page
 * changes go through zeige, which asks menue_regeln::wirkung what a page implies for the veil, the
 * HUD and the pause; only weiter hides pages by hand, because the game must stay paused until the
 * countdown task ends. A run number, countdown_lauf_, tells that task whether it has been
 * cancelled. Each frame process sets the mouse mode and reports changes to the web page. Whether
 * play has begun is kept in lauf(), outside the node, so a new menu after a reload can read it.
 */
#include "game/oberflaeche/menue.hpp"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/app/application.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/mapped_event.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/pause_ecke.hpp"
#include "game/gemeinsam/pause_gruende.hpp"
#include "game/geschichte/runden.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/lade_bild.hpp"
#include "game/oberflaeche/laden.hpp"
#include "game/oberflaeche/menue_stil.hpp"
#include "game/oberflaeche/schnellreise.hpp"
#include "game/oberflaeche/start_seite.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/grafik.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/steuerung.hpp"

namespace spiel {

namespace {
using menue_regeln::seite;

engine::font* titel_schrift(engine::node& n) {
    auto* fl = n.tree() ? n.tree()->service<engine::font_library>() : nullptr;
    return fl ? fl->title() : nullptr;
}

// The story director's soft restart, found by name beside the menu.
runden_ziel* regie(const engine::node& menu) {
    // The cast gives null when the node is missing or does not implement the interface;
    // neu_starten takes null as the sign to reload the whole scene.
    return menu.tree() ? dynamic_cast<runden_ziel*>(menu.tree()->root()->get_node(knoten::RUNDEN)) : nullptr;
}
runden* kapitel_regie(const engine::node& menu) {
    return menu.tree() ? menu.tree()->root()->get_node_as<runden>(knoten::RUNDEN) : nullptr;
}
}  // namespace

// Unset reads as begun only until a menu is constructed: the constructor turns unset into false
// and leaves a value that is already there alone.
bool menue::gestartet() { return lauf().gestartet.value_or(true); }
void menue::gestartet_setzen(bool an) { lauf().gestartet = an; }

void menue::aktion_anlegen() {
    auto* in = engine::input_server::current();
    // A menu built again after a reload finds the action in place; without this test it would add
    // the action and its three bindings a second time.
    if (!in || in->map().has_action(AKTION)) return;
    in->map().add_action(AKTION);
    in->map().add_binding(AKTION, engine::input_binding::physical(engine::key::escape));
    in->map().add_binding(AKTION, engine::input_binding::physical(engine::key::p));
    in->map().add_binding(AKTION, engine::input_binding::pad(engine::pad_button::start));
}

menue::menue() : engine::canvas_layer(knoten::MENUE, EBENE) {
    // A reload during play keeps the answer; the program's first menu starts before play.
    if (!lauf().gestartet) lauf().gestartet = false;
}

// The column hangs on the centre point and grows both ways, so it stays centred however many
// buttons follow. Its name "Spalte" matters: seiten_knopf finds the column by it.
engine::control* menue::seite_bauen(const char* name, const char* titel) {
    auto* s = make_child<engine::control>(name);
    s->set_anchors_preset(engine::anchor_preset::full_rect);
    s->set_mouse_filter(engine::mouse_filter::ignore);
    auto* spalte = s->make_child<engine::vbox>("Spalte");
    spalte->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    spalte->set_grow(engine::grow_direction::both, engine::grow_direction::both);
    spalte->set_separation(12);
    auto* t = spalte->make_child<engine::label>(titel, "Titel");
    t->set_font(titel_schrift(*this));
    t->set_font_size(56);
    t->set_h_align(engine::h_align::center);
    t->set_color(engine::WHITE);
    auto* luecke = spalte->make_child<engine::control>("Luecke");
    luecke->set_custom_minimum_size({0, 10});
    return s;
}

// Expects a page made by seite_bauen. The button goes to the end of the column, so the order of
// calls is the order on screen.
engine::button* menue::seiten_knopf(engine::control* s, const char* text, bool primaer) {
    auto* spalte = s->get_node_as<engine::vbox>("Spalte");
    auto* b = spalte->make_child<engine::button>(text);
    b->set_custom_minimum_size({300, 52});
    if (primaer)
        menue_stil::primaer(*b, titel_schrift(*this));
    else
        menue_stil::dunkel(*b);
    return b;
}

void menue::ready() {
    // The menu itself pauses the tree; if it stopped along with the game, its buttons, the pause
    // key and the mouse rule would be dead on the pause page.
    set_process_mode(engine::process_mode::always);
    aktion_anlegen();

    abdunkeln = make_child<engine::color_rect>(menue_stil::SCHLEIER, "Abdunkeln");
    abdunkeln->set_anchors_preset(engine::anchor_preset::full_rect);
    abdunkeln->hide();

    start_ = make_child<start_seite>(*this);

    pause_seite = seite_bauen("PauseSeite", "Pause");
    seiten_knopf(pause_seite, "Weiter", true)->pressed.connect(this, [this] { weiter(); });
    seiten_knopf(pause_seite, "Schnellreise")->pressed.connect(this, [this] { schnellreise_zeigen(); });
    seiten_knopf(pause_seite, "Einstellungen")->pressed.connect(this, [this] { einstellungen_zeigen(); });
    seiten_knopf(pause_seite, "Hauptmenü")->pressed.connect(this, [this] { hauptmenue(); });
    seiten_knopf(pause_seite, "Mehr ▸")->pressed.connect(this, [this] { zeige(seite::pause_mehr); });

    pause_mehr_seite = seite_bauen("PauseMehrSeite", "Pause");
    seiten_knopf(pause_mehr_seite, "Laden")->pressed.connect(this, [this] { laden_zeigen(); });
    seiten_knopf(pause_mehr_seite, "Unterschlupf")->pressed.connect(this, [this] { unterschlupf_zeigen(); });
    seiten_knopf(pause_mehr_seite, "Zurück")->pressed.connect(this, [this] { zeige(seite::pause); });

    // "II" is a sign, not a word: never looked up, not even for its first measure.
    auto knopf = std::make_unique<engine::button>("II", "PauseKnopf");
    knopf->set_auto_translate(false);
    pause_knopf = add_child(std::move(knopf));
    menue_stil::dunkel(*pause_knopf, 22);
    pause_knopf->set_anchors_preset(engine::anchor_preset::top_right);
    // The anchor is the top right corner, so both horizontal offsets are negative: LINKS and
    // RECHTS are distances from the right edge of the screen.
    pause_knopf->set_offsets(-pause_ecke::LINKS, pause_ecke::OBEN, -pause_ecke::RECHTS, pause_ecke::UNTEN);
    pause_knopf->set_focus_mode(engine::focus_mode::none);  // the pad's focus stays on the pages
    pause_knopf->pressed.connect(this, [this] { pausieren(); });

    countdown_text = make_child<engine::label>("", "Countdown");
    countdown_text->set_anchors_preset(engine::anchor_preset::full_rect);
    countdown_text->set_h_align(engine::h_align::center);
    countdown_text->set_v_align(engine::v_align::center);
    countdown_text->set_font(titel_schrift(*this));
    countdown_text->set_font_size(180);
    countdown_text->set_color(menue_stil::GELB);
    countdown_text->set_outline(8, engine::rgba8(0x10, 0x08, 0x20));
    countdown_text->hide();

    // One switch of app can raise both signals. The second does no harm, since fokus_verloren
    // leaves a tree alone that is already paused.
    if (auto* app = engine::application::current()) {
        app->win().focus_changed.connect(this, [this](bool an) {
            if (!an) fokus_verloren();
        });
        app->win().went_to_background.connect(this, [this] { fokus_verloren(); });
    }

    // Returning here also skips what belongs to a program start only: the turn of the camera, the
    // ready signal to the web page and the loading picture.
    if (lauf().gestartet.value_or(false)) {  // a reload during play
        zeige(seite::keine);
        return;
    }
    if (!einstellungen::einstellung("einfuehrung_gesehen", false)) {
        // The first run goes straight into play; the story director shows the introduction.
        tree()->call_deferred([r = engine::ref<menue>(this)] {
            // The reference is asked again inside the call, because the menu may be gone by the
            // time the deferred call runs.
            if (auto* m = r.get()) m->starten();
        });
    } else {
        // Shown at once and again in the deferred call: nodes that join HUD_GRUPPE later in the
        // scene's build are missed by the first pass and hidden by the second.
        zeige(seite::start);
        tree()->call_deferred([r = engine::ref<menue>(this)] {
            if (auto* m = r.get()) m->zeige(seite::start);
        });
    }
    if (engine::web_bridge::available()) start(web_bereit());
    // The heroine stands once the scene is built: she faces the title from the side.
    tree()->call_deferred([r = engine::ref<menue>(this)] {
        spieler* s = r.get() ? r.get()->heldin() : nullptr;
        if (!s || !s->kamera_drehpunkt) return;
        constexpr float VIERTEL = 1.57079632679f;
        // The stored yaw and the pivot get the same quarter turn (pi/2), so the two agree; pitch
        // and roll keep their values.
        s->kamera_dreh = VIERTEL;
        const glm::vec3 d = s->kamera_drehpunkt->rotation();
        s->kamera_drehpunkt->set_rotation({d.x, VIERTEL, d.z});
    });
    lade_ = make_child<lade_bild>();
}

// A coroutine, so ready does not wait for it. The web page hears that the game is ready two frames
// later, not in the middle of building the scene.
engine::task menue::web_bereit() {
    co_await engine::next_frame();
    co_await engine::next_frame();
    engine::web_bridge::signal_ready();
}

engine::control* menue::seite_knoten(seite s) const {
    switch (s) {
    case seite::start: return start_;
    case seite::pause: return pause_seite;
    case seite::pause_mehr: return pause_mehr_seite;
    default: return nullptr;  // the settings, help and achievements pages come later
    }
}

lade_bild* menue::ladebild() const {
    lade_bild* l = lade_.get();
    return l && l->steht() ? l : nullptr;
}

spieler* menue::heldin() const { return tree() ? tree()->first_in_group_as<spieler>(gruppe::SPIELER) : nullptr; }

int menue::kapitel() const {
    const runden* r = kapitel_regie(*this);
    return r ? r->liga : 1;
}

engine::node* menue::laden_zeigen() {
    // An open shop is handed back instead of stacking a second one on top. A hidden one does not
    // count, and a new shop is added.
    if (auto* alt = get_node_as<laden>(laden::NAME); alt && alt->visible()) return alt;
    return add_child(std::make_unique<laden>());
}

engine::node* menue::schnellreise_zeigen() {
    if (auto* alt = get_node_as<schnellreise>(schnellreise::NAME); alt && alt->visible()) return alt;
    return add_child(std::make_unique<schnellreise>(this));
}

void menue::starten() {
    gestartet_setzen(true);
    zeige(seite::keine);
}

// The single place where a page takes effect. It can be called again for the page already shown,
// and the null checks let it run while parts of the menu are not built or the menu is outside the
// tree.
void menue::zeige(seite s) {
    if (s == seite::start && start_) start_->start_aktualisieren();
    const auto w = menue_regeln::wirkung(s);
    // The order must match the enum without keine, because wirkung fills sichtbar at the enum
    // value minus 1: pause_mehr stands at index 2 in both.
    constexpr std::array ALLE{seite::start, seite::pause,      seite::pause_mehr, seite::hilfe,
                              seite::einst, seite::einst_mehr, seite::erfolge};
    for (size_t i = 0; i < ALLE.size(); ++i)
        if (auto* k = seite_knoten(ALLE[i])) k->set_visible(w.sichtbar[i]);
    if (abdunkeln) abdunkeln->set_visible(w.schleier);
    if (pause_knopf) pause_knopf->set_visible(w.pause_knopf);
    // Stored before the tree check, so gezeigt() is right even when the menu is outside a tree and
    // the HUD and pause are left untouched.
    gezeigt_ = s;
    if (!tree()) return;
    for (engine::node* n : tree()->group_members(HUD_GRUPPE))
        if (auto* l = dynamic_cast<engine::canvas_layer*>(n)) l->set_visible(w.hud_text);
    pause_gruende::halten(*tree(), pause_gruende::MENUE, w.pausiert);
    // The first control of the page gets the focus, so that a pad or the keyboard can work it
    // without the mouse.
    if (auto* k = seite_knoten(s); k && w.pausiert)
        if (auto* ui = tree()->service<engine::gui>()) ui->focus_first(k);
}

void menue::pausieren() {
    spieler* s = heldin();
    // After a knock-out or a win the pause page must not cover the outcome. Without a heroine
    // nothing forbids pausing.
    if (s && !menue_regeln::pausieren_erlaubt(s->tot, s->gewonnen)) return;
    if (countdown_laeuft) {  // the countdown gives way to the pause page
        countdown_laeuft = false;
        // The countdown task is still asleep in its wait. The new number makes it leave when it
        // wakes; otherwise it would run on and close the pause page opened below.
        ++countdown_lauf_;
        ziffer_ = 0;
        countdown_text->hide();
    }
    zeige(seite::pause);
}

void menue::fokus_verloren() {
    spieler* s = heldin();
    if (!tree()) return;
    // A tree that is already paused is left as it is, so losing focus on the start page or in the
    // shop does not switch to the pause page. A missing heroine counts as neither knocked out nor
    // a winner.
    if (menue_regeln::fokus_pause(gestartet(), tree()->paused(), is_inside_tree(), s && s->tot, s && s->gewonnen))
        pausieren();
}

void menue::weiter() {
    // A second press during the countdown is ignored; it would otherwise start another task beside
    // the running one.
    if (countdown_laeuft) return;
    spieler* s = heldin();
    if (!s || !s->im_kampf) {
        zeige(seite::keine);
        return;
    }
    countdown_laeuft = true;
    // The pages are hidden one by one because zeige(seite::keine) would lift the pause at once.
    // The veil and the pause stay until the countdown has run out.
    for (seite p : {seite::pause, seite::pause_mehr, seite::einst, seite::einst_mehr, seite::hilfe})
        if (auto* k = seite_knoten(p)) k->hide();
    gezeigt_ = seite::keine;
    // The number is raised before it is passed, so the task starts with the current value and any
    // later increase marks it as outdated.
    start(countdown(++countdown_lauf_));
}

engine::task menue::countdown(uint64_t lauf) {
    for (int z = menue_regeln::ZIFFERN; z >= 1; --z) {
        ziffer_ = z;
        countdown_text->set_text(std::to_string(z));
        countdown_text->show();
        // Waits on the real clock, since the game is paused while the digits run.
        co_await engine::wait(menue_regeln::STUFE, engine::clocks::real);
        // Example: run 4 sleeps, pausieren raises the number to 5, and run 4 leaves here. It
        // touches neither label nor flag, which by now belong to whoever raised the number.
        if (lauf != countdown_lauf_) co_return;
    }
    ziffer_ = 0;
    countdown_text->hide();
    countdown_laeuft = false;
    zeige(seite::keine);
    // The grace is given only after zeige has lifted the pause, so the countdown uses up none of
    // it.
    if (spieler* s = heldin()) s->schonfrist = menue_regeln::SCHONFRIST;
}

void menue::neu_starten() {
    if (!tree()) return;
    // The reasons of other holders are released too, and the time scale is reset: both belong to
    // the tree, which outlives the restart, so a leftover would freeze or slow the new round.
    pause_gruende::alle_loesen(*tree());
    tree()->set_time_scale(1.0);
    countdown_laeuft = false;
    ++countdown_lauf_;
    if (countdown_text) countdown_text->hide();
    runden_ziel* r = regie(*this);
    if (menue_regeln::neustart(r != nullptr) == menue_regeln::neustart_weg::weich) {
        zeige(seite::keine);
        // This flag and the career's data are set before weich_neustarten, so that the restart
        // already finds them.
        if (runden* k = kapitel_regie(*this)) k->zuhause_starten = true;
        if (tree()->root()->get_node(knoten::KARRIERE)) {
            // Loading comes first; the other way round it could overwrite the zero set in the next
            // line.
            karriere::daten_laden();
            karriere::daten["zwischen_runde"] = 0;
        }
        r->weich_neustarten(false);
        // After hauptmenue the flag is false and the same path ends on the start page; a plain
        // restart during play stays in play.
        if (!gestartet()) zeige(seite::start);
    } else {
        tree()->reload_scene();
    }
}

void menue::hauptmenue() {
    // Must come before neu_starten, which reads the flag after a soft restart. When the scene is
    // reloaded instead, the new menu reads it in ready.
    gestartet_setzen(false);
    neu_starten();
}

void menue::unhandled_input(engine::input_event& e) {
    if (!engine::is_action_pressed(e, AKTION)) return;
    // Marked as handled even when the rule answers nichts, so a pause key pressed on the start
    // page goes no further.
    e.handled = true;
    switch (menue_regeln::pause_taste(gezeigt_, countdown_laeuft)) {
    case menue_regeln::pause_folge::nichts: break;
    case menue_regeln::pause_folge::weiter: weiter(); break;
    case menue_regeln::pause_folge::zurueck: zeige(zurueck_zu); break;
    case menue_regeln::pause_folge::pausieren: pausieren(); break;
    }
}

// Works out the wanted mouse mode afresh each frame from the state of the game, so no page or
// outcome has to switch the mouse itself.
void menue::maus_regel() {
    auto* in = tree() ? tree()->service<engine::input_server>() : nullptr;
    if (!in) return;
    spieler* s = heldin();
    auto* st = tree()->root()->get_node_as<steuerung>(knoten::STEUERUNG);
    const bool fangen = menue_regeln::maus_fangen(grafik::handy(), st && st->touch_aktiv, tree()->paused(),
                                                  s != nullptr, s && s->tot, s && s->gewonnen);
    // A browser lets go of the pointer by itself (Escape, another tab): that counts as leaving.
    if (fangen && in->get_mouse_mode() == engine::mouse_mode::captured && engine::web_bridge::available()) {
        // A browser grants the pointer lock some time after the request. Only a lock that was seen
        // held and is now gone counts as lost; one not yet granted does not pause the game.
        const bool gehalten = in->pointer_locked();
        if (gehalten)
            sperre_gesehen_ = true;
        else if (sperre_gesehen_) {
            // Cleared before the repeat below, so the second pass cannot enter this branch again.
            // That pass sees the tree paused by fokus_verloren and frees the mouse in the same
            // frame.
            sperre_gesehen_ = false;
            fokus_verloren();
            return maus_regel();
        }
    }
    // Once the mouse is let go on purpose, the next capture has to wait for its own first grant
    // again.
    if (!fangen) sperre_gesehen_ = false;
    const auto soll = fangen ? engine::mouse_mode::captured : engine::mouse_mode::visible;
    if (in->get_mouse_mode() != soll) in->set_mouse_mode(soll);
}

void menue::process(double) {
    maus_regel();
    status_melden();
}

// What the page's status query shows of the menu (the browser tests wait on it).
void menue::status_melden() {
    const auto* sp = start_ ? start_->spiel_knopf : nullptr;
    // While the play button is hidden an empty rectangle stands in, so its reported centre is 0,
    // 0.
    const engine::rect2 r = sp && sp->is_visible_in_tree() ? sp->global_rect() : engine::rect2{};
    const auto* ui = tree() ? tree()->service<engine::gui>() : nullptr;
    const glm::ivec2 vp = ui ? ui->viewport_size() : glm::ivec2{0, 0};
    // Everything reported is packed into integers so that one comparison finds a change. A running
    // countdown adds 10 to the digit (13 is a running 3), and a view of 1920 by 1080 becomes
    // 19201080.
    const std::array<int, 8> jetzt{static_cast<int>(gezeigt_),
                                   gestartet() ? 1 : 0,
                                   tree() && tree()->paused() ? 1 : 0,
                                   ziffer_ + (countdown_laeuft ? 10 : 0),
                                   ladebild() ? 1 : 0,
                                   static_cast<int>(r.pos.x + r.size.x * 0.5f),
                                   static_cast<int>(r.pos.y + r.size.y * 0.5f),
                                   vp.x * 10000 + vp.y};
    // Sends only on a change. The stored values start at -1, which a page number does not take, so
    // the first frame does report.
    if (jetzt == gemeldet_) return;
    gemeldet_ = jetzt;
    // Indexed by the enum value, with keine as the empty name; a new page needs its entry at the
    // same position.
    static constexpr const char* NAMEN[] = {"",      "start", "pause",      "pause_mehr",
                                            "hilfe", "einst", "einst_mehr", "erfolge"};
    engine::web_bridge::set_status("menue", {{"seite", NAMEN[static_cast<int>(gezeigt_)]},
                                             {"gestartet", gestartet()},
                                             {"pausiert", jetzt[2] == 1},
                                             {"countdown", countdown_laeuft},
                                             {"ziffer", ziffer_},
                                             {"ladebild", jetzt[4] == 1},
                                             {"spielen", {jetzt[5], jetzt[6]}},
                                             {"ansicht", {vp.x, vp.y}}});
}

}  // namespace spiel
