/*
 * Builds the shop page from the career record and carries out what is bought there. A button calls
 * its handler, which asks `laden_regeln` to do the deal and acts on the answer: too expensive
 * changes only the message line, bought goes through `gekauft` to `neu_bauen`, and nothing leaves
 * the page alone. Prices, ticks and balance are read while building, so a purchase rebuilds the
 * whole list instead of patching labels. The member pointers to controls point into the current
 * list and must be renewed with it. `process` reports the visible state to the browser page.
 */
#include "game/oberflaeche/laden.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/mapped_event.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/vorlage.hpp"
#include "game/geschichte/karriere_wirkung.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/menue_stil.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahrzeug.hpp"

namespace spiel {

namespace {

using folge = laden_regeln::folge;
constexpr float BREITE = 760.f;
constexpr engine::color UEBERSCHRIFT = engine::rgba8(0xc8, 0xb4, 0xff);
constexpr engine::color GRUEN = engine::rgba8(0x9c, 0xf0, 0xa0);
constexpr engine::color LEISE = engine::rgba8(0xb8, 0xb0, 0xc8);

std::string zahl(int64_t n) { return std::to_string(n); }

engine::label* zeile(engine::node* wohin, const std::string& text, const char* name, float groesse,
                     const engine::color& farbe) {
    auto* l = wohin->make_child<engine::label>(text, name);
    l->set_font_size(groesse);
    l->set_color(farbe);
    l->set_auto_translate(false);  // built from translated pieces
    return l;
}

// The name matters beyond lookup: `neu_bauen` uses it to find the same button again in the new
// list, so names of focusable buttons must be unique within the list and the same after each
// build.
engine::button* knopf(engine::node* wohin, const std::string& text, const std::string& name, glm::vec2 groesse) {
    auto* b = wohin->make_child<engine::button>(text, name);
    b->set_custom_minimum_size(groesse);
    b->set_focus_mode(engine::focus_mode::all);
    b->set_auto_translate(false);
    menue_stil::dunkel(*b, 18);
    return b;
}

// A paint's button: its own colour, a white frame for the paint she has, a faint one otherwise.
void lack_stil(engine::button& b, const glm::vec3& farbe, bool aktuell) {
    // Weighted brightness picks readable lettering. Pure yellow gives 0.3 + 0.59 = 0.89 and gets
    // dark text, pure blue gives 0.11 and gets white.
    const float hell = 0.3f * farbe.r + 0.59f * farbe.g + 0.11f * farbe.b;
    const engine::color text = hell > 0.45f ? engine::rgba8(0x14, 0x10, 0x1c) : engine::WHITE;
    engine::style_box s;
    s.bg = {farbe.r, farbe.g, farbe.b, 1.f};
    s.set_border_width_all(aktuell ? 3.f : 1.f);
    s.border_color = aktuell ? engine::WHITE : engine::color{1.f, 1.f, 1.f, 0.22f};
    s.set_corner_radius_all(8);
    s.content_margin = {10, 8, 10, 8};
    b.set_style_all(s);
    // Starts from the finished style so corners and margins match, and is assigned after
    // `set_style_all` so the general style does not replace it. The clear background lets the
    // paint colour show inside the violet frame.
    engine::style_box fokus = s;
    fokus.bg = engine::CLEAR;
    fokus.border_color = menue_stil::VIOLETT;
    fokus.set_border_width_all(3.f);
    b.style(engine::button::state::focus) = fokus;
    for (auto z : {engine::button::state::normal, engine::button::state::hover, engine::button::state::pressed,
                   engine::button::state::focus})
        b.set_font_color(z, text);
}

}  // namespace

laden::laden() : engine::canvas_layer(NAME, EBENE) {}

karriere* laden::akte() const { return tree() ? tree()->first_in_group_as<karriere>(gruppe::KARRIERE) : nullptr; }

std::string laden::tr(std::string_view text) const {
    const auto* sprache = tree() ? tree()->service<engine::translation_service>() : nullptr;
    return sprache ? sprache->tr(text) : std::string(text);
}

// The list has to exist before the focus is set, since `bauen` fills `liste_`. Processing is set
// to always, so the shop works while the game is paused.
void laden::ready() {
    set_process_mode(engine::process_mode::always);
    auto* schleier = make_child<engine::color_rect>(engine::rgba8(0x06, 0x08, 0x14, 0.95f), "Schleier");
    schleier->set_anchors_preset(engine::anchor_preset::full_rect);
    bauen();
    if (auto* ui = tree()->service<engine::gui>()) ui->focus_first(liste_);
    // The page it was opened from waits hidden beneath, so nothing of it reads through.
    if (auto* m = dynamic_cast<spiel::menue*>(parent()))
        if (auto* seite = m->seite_knoten(m->gezeigt())) seite->hide();
}

// Builds the whole page from the current record and fills the control pointers. It runs on opening
// and again after each purchase, so it must not rely on anything from the list before. Without a
// record the training, style and workshop parts are left out, and only title, balance, message,
// hint and the back button appear.
void laden::bauen() {
    rolle_ = make_child<engine::scroll_container>("Rolle");
    // Anchored to the middle across and to both edges down: a column 760 wide, from -380 to +380
    // around the centre, with 24 pixels free above and below.
    rolle_->set_anchors(0.5f, 0.f, 0.5f, 1.f);
    rolle_->set_offsets(-BREITE / 2, 24.f, BREITE / 2, -24.f);
    auto* liste = rolle_->make_child<engine::vbox>("Liste");
    liste->set_separation(10);
    liste_ = liste;
    auto* fonts = tree()->service<engine::font_library>();
    auto ueberschrift = [&](const char* text, const char* name) {
        auto* l = zeile(liste, tr(text), name, 26, UEBERSCHRIFT);
        if (fonts) l->set_font(fonts->title());
        return l;
    };

    auto* titel = zeile(liste, tr("Laden"), "Titel", 52, engine::WHITE);
    if (fonts) titel->set_font(fonts->title());
    titel->set_h_align(engine::h_align::center);
    konto_ = zeile(liste, vorlage::fuellen(tr("Dein Konto:  $ %s Credits"), {karriere::tausender(karriere::credits())}),
                   "Konto", 24, menue_stil::GELB);
    konto_->set_h_align(engine::h_align::center);
    meldung_ = zeile(liste, "", "Meldung", 20, GRUEN);
    meldung_->set_h_align(engine::h_align::center);
    // The minimum height keeps the empty line's place, so the list does not jump when a message
    // appears.
    meldung_->set_custom_minimum_size({0, 26});

    const bool mit_akte = akte() != nullptr;
    if (mit_akte) {
        ueberschrift("Training", "Training");
        for (int i = 0; i < int(laden_regeln::TRAINING.size()); ++i) {
            const auto& t = laden_regeln::TRAINING[size_t(i)];
            const int st = laden_regeln::stufe(i);
            auto* reihe = liste->make_child<engine::hbox>("Reihe" + zahl(i));
            reihe->set_separation(12);
            auto* text = zeile(reihe,
                               vorlage::fuellen(tr("%s  –  Stufe %d / %d\n%s"),
                                                {tr(t.name), zahl(st), zahl(karriere::MAX_STUFE), tr(t.wirkung)}),
                               "Text", 18, engine::WHITE);
            text->set_size_flags(engine::size_flag::EXPAND_FILL, engine::size_flag::FILL);
            // An empty price means there is no further stage to buy; the button then reads as
            // finished and is disabled.
            const auto preis = laden_regeln::training_preis(st);
            auto* b = knopf(
                reihe, preis ? vorlage::fuellen(tr("Kaufen  $ %s"), {karriere::tausender(*preis)}) : tr("ausgebaut"),
                "Training" + zahl(i), {220, 52});
            b->set_disabled(!preis);
            // The index is captured by value because the loop variable is gone by the time the
            // button is pressed.
            b->pressed.connect(this, [this, i] { training(i); });
            training_[size_t(i)] = b;
        }

        ueberschrift("Kampfstil", "Kampfstil");
        auto* stile = liste->make_child<engine::hbox>("Stile");
        stile->set_separation(12);
        const int gewaehlt = laden_regeln::stil();
        // Captures only `this` and takes the index as an argument, so the handlers below can keep
        // their own copy after `bauen` has returned.
        auto stil_text = [this](int i) {
            const auto& s = laden_regeln::STILE[size_t(i)];
            return tr(s.name) + ": " + tr(s.beschreibung);
        };
        for (int i = 0; i < int(laden_regeln::STILE.size()); ++i) {
            const auto& s = laden_regeln::STILE[size_t(i)];
            std::string text = tr(s.name);
            if (i == gewaehlt) text += "  ✓";
            if (!laden_regeln::stil_besessen(i)) text += "\n$ " + karriere::tausender(s.preis);
            // Three buttons share the row with two gaps of 12, so each is (760 - 24) / 3, about
            // 245 wide.
            auto* b = knopf(stile, text, "Stil" + zahl(i), {(BREITE - 24.f) / 3.f, 64});
            b->pressed.connect(this, [this, i] { stil(i); });
            // Pointing at a style (or moving the focus onto it) tells what it does.
            auto zeigen = [this, stil_text, i] {
                if (stil_text_) stil_text_->set_text(stil_text(i));
            };
            // Goes back to the style chosen now, read at the time of the call and not at build
            // time. The null test covers the rebuild, when the old buttons still exist but
            // `stil_text_` is already cleared.
            auto wieder = [this, stil_text] {
                if (stil_text_) stil_text_->set_text(stil_text(laden_regeln::stil()));
            };
            b->mouse_entered.connect(this, zeigen);
            b->focus_entered.connect(this, zeigen);
            b->mouse_exited.connect(this, wieder);
            b->focus_exited.connect(this, wieder);
            stile_[size_t(i)] = b;
        }
        stil_text_ = zeile(liste, stil_text(gewaehlt), "StilText", 17, LEISE);
        stil_text_->set_autowrap(true);

        ueberschrift("Werkstatt (Zahras Auto)", "Werkstatt");
        auto* reihe = liste->make_child<engine::hbox>("MotorReihe");
        reihe->set_separation(12);
        // The stored value is limited to the known stages before it is shown and used for the
        // price, so a record with 9 would count as the highest stage and one with -1 as 0.
        const int mo = int(std::clamp<int64_t>(karriere::motor(), 0, laden_regeln::MOTOR_MAX));
        auto* text = zeile(reihe,
                           vorlage::fuellen(tr("%s  –  Stufe %d / %d\njede Stufe +10 % Höchsttempo und Beschleunigung"),
                                            {tr("Motor"), zahl(mo), zahl(laden_regeln::MOTOR_MAX)}),
                           "Text", 18, engine::WHITE);
        text->set_size_flags(engine::size_flag::EXPAND_FILL, engine::size_flag::FILL);
        const auto preis = laden_regeln::motor_preis(mo);
        motor_ =
            knopf(reihe, preis ? vorlage::fuellen(tr("Kaufen  $ %s"), {karriere::tausender(*preis)}) : tr("ausgebaut"),
                  "Motor", {220, 52});
        motor_->set_disabled(!preis);
        motor_->pressed.connect(this, [this] { motor(); });

        zeile(liste, vorlage::fuellen(tr("Lackierung  –  je $ %d"), {zahl(laden_regeln::LACK_PREIS)}), "LackZeile", 18,
              engine::WHITE);
        auto* gitter = liste->make_child<engine::grid_container>(4, "Lacke");
        gitter->set_separation(10, 10);
        // The vector grows by appending, so the pointers into the previous list have to go first;
        // otherwise the indices would no longer match the paints.
        lacke_.clear();
        const int jetzt = laden_regeln::lack();
        for (int i = 0; i < laden_regeln::lack_anzahl(); ++i) {
            const auto& l = LACKE[size_t(i)];
            // Four columns with three gaps of 10 leave (760 - 30) / 4 = 182.5 for each paint.
            auto* b =
                knopf(gitter, tr(l.name) + (i == jetzt ? "  ✓" : ""), "Lack" + zahl(i), {(BREITE - 30.f) / 4.f, 48});
            lack_stil(*b, l.farbe, i == jetzt);
            b->pressed.connect(this, [this, i] { lack(i); });
            lacke_.push_back(b);
        }
    }

    auto* hinweis = zeile(liste,
                          tr("Geld verdienst du mit Kämpfen, Straßenrennen, Fotos von Sarah,\nTagesaufgaben und in der "
                             "Untergrund-Arena am Boxring."),
                          "Hinweis", 16, LEISE);
    hinweis->set_h_align(engine::h_align::center);
    auto* unten = liste->make_child<engine::hbox>("Unten");
    unten->set_alignment(engine::box_container::align::center);
    // Made outside the record branch, so it exists after each build. `neu_bauen` relies on that
    // when it needs a place for the focus.
    zurueck_ = knopf(unten, tr("Zurück"), "Zurueck", {300, 52});
    zurueck_->pressed.connect(this, [this] { zurueck(); });
}

// Replaces the list but keeps the player's place. Focus name and scroll position are read first,
// since both belong to the old list. The name is copied as a string so that it does not depend on
// the old button.
void laden::neu_bauen(std::string text) {
    auto* ui = tree() ? tree()->service<engine::gui>() : nullptr;
    const engine::control* fokus = ui ? ui->focus_owner() : nullptr;
    const std::string fokus_name = fokus ? fokus->name() : std::string();
    const float rollen = rolle_ ? rolle_->scroll() : 0.f;
    // The old list goes at the end of the frame: the button being pressed may be in it.
    if (rolle_) {
        rolle_->hide();
        rolle_->queue_free();
    }
    // Cleared before building because `bauen` fills most of these only when there is a record; no
    // pointer into the old list may remain.
    training_ = {};
    stile_ = {};
    motor_ = nullptr;
    zurueck_ = nullptr;
    stil_text_ = nullptr;
    bauen();
    // Set after the build, as `bauen` creates a new, empty message line.
    meldung_->set_text(std::move(text));
    rolle_->set_scroll(rollen);
    if (!ui) return;
    engine::control* wieder =
        fokus_name.empty() ? nullptr : dynamic_cast<engine::control*>(liste_->find_child(fokus_name));
    // The same button gets the focus back if it can still be used. If `Training2` has just reached
    // its last stage it is disabled now, and the focus goes to the back button, so keys and pad do
    // not lose their place. When nothing had the focus before, nothing gets it.
    if (auto* b = dynamic_cast<engine::button*>(wieder); b && !b->disabled())
        ui->set_focus(b);
    else if (!fokus_name.empty())
        ui->set_focus(zurueck_);
}

// `werte` is true for training and style, whose effect goes through `karriere_wirkung`: the values
// are applied first, then listeners are told to refresh. Motor and paint pass false because their
// handlers have already changed the cars themselves. The rebuild comes last in both cases.
void laden::gekauft(const std::string& text, bool werte) {
    if (werte)
        if (auto* w = tree()->root()->get_node_as<karriere_wirkung>(karriere_wirkung::PFAD)) {
            w->werte_anwenden();
            w->akte_auffrischen.emit();
        }
    neu_bauen(text);
}

// All four purchase handlers follow this pattern. The visibility test matters because `zurueck`
// hides the page before it is freed, and a press arriving in between must not buy anything.
void laden::training(int i) {
    karriere* k = akte();
    if (!k || !visible()) return;
    switch (laden_regeln::training_kaufen(*k, i)) {
    // No rebuild here: nothing in the record changed, so the list, the focus and the scroll
    // position can stay as they are.
    case folge::zu_teuer: meldung_->set_text(tr(ZU_TEUER)); break;
    case folge::gekauft: gekauft(tr("Training abgeschlossen!"), true); break;
    case folge::nichts: break;
    }
}

void laden::stil(int i) {
    karriere* k = akte();
    if (!k || !visible()) return;
    switch (laden_regeln::stil_waehlen(*k, i)) {
    case folge::zu_teuer: meldung_->set_text(tr(ZU_TEUER)); break;
    case folge::gekauft:
        // The name is looked up only after a successful deal, so an index the rules turned down is
        // not used on the table here.
        gekauft(vorlage::fuellen(tr("Kampfstil: %s"), {tr(laden_regeln::STILE[size_t(i)].name)}), true);
        break;
    case folge::nichts: break;
    }
}

void laden::motor() {
    karriere* k = akte();
    if (!k || !visible()) return;
    switch (laden_regeln::motor_kaufen(*k)) {
    case folge::zu_teuer: meldung_->set_text(tr(ZU_TEUER)); break;
    case folge::gekauft:
        // Cars already in the scene get the new bonus at once. It is worked out from the stage
        // read after the purchase, not from the one the button was built with.
        for (engine::node* n : tree()->group_members(fahrzeug::ZAHRAS_AUTO))
            if (auto* w = dynamic_cast<fahrzeug*>(n)) w->tempo_bonus = laden_regeln::tempo_bonus(karriere::motor());
        gekauft(tr("Der Motor brummt jetzt kräftiger."), false);
        break;
    case folge::nichts: break;
    }
}

void laden::lack(int i) {
    karriere* k = akte();
    if (!k || !visible()) return;
    switch (laden_regeln::lack_waehlen(*k, i)) {
    case folge::zu_teuer: meldung_->set_text(tr(ZU_TEUER)); break;
    case folge::gekauft: {
        const auto& l = LACKE[size_t(i)];
        // The colour goes to every vehicle in the group right away, with full opacity added as the
        // fourth component.
        for (engine::node* n : tree()->group_members(fahrzeug::ZAHRAS_AUTO))
            if (auto* w = dynamic_cast<fahrzeug*>(n)) w->lack_setzen(glm::vec4(l.farbe, 1.f));
        gekauft(vorlage::fuellen(tr("Frisch lackiert: %s"), {tr(l.name)}), false);
        break;
    }
    case folge::nichts: break;
    }
}

// Hiding first makes the shop deaf at once, as the handlers test `visible()`, and a second press
// before the node is freed ends at the first line.
void laden::zurueck() {
    if (!visible()) return;
    hide();
    queue_free();
    // The page beneath shows again (the start page with the balance as it is now) and takes
    // the keys and the pad.
    if (auto* m = dynamic_cast<spiel::menue*>(parent())) m->zeige(m->gezeigt());
}

void laden::unhandled_input(engine::input_event& e) {
    if (!visible() || !engine::is_action_pressed(e, menue::AKTION)) return;
    // Marked as handled before closing, so the same press does not also reach the menu beneath,
    // which has just been shown again.
    e.handled = true;
    zurueck();
}

std::string laden::konto_text() const { return konto_ ? konto_->text() : std::string(); }
std::string laden::meldung() const { return meldung_ ? meldung_->text() : std::string(); }
std::string laden::stil_zeile() const { return stil_text_ ? stil_text_->text() : std::string(); }
// Answers null for an index out of range and also when the page was built without a record, so
// callers must test the result.
engine::button* laden::training_knopf(int i) const { return i >= 0 && i < 4 ? training_[size_t(i)] : nullptr; }
engine::button* laden::stil_knopf(int i) const { return i >= 0 && i < 3 ? stile_[size_t(i)] : nullptr; }
engine::button* laden::lack_knopf(int i) const { return i >= 0 && i < lack_knoepfe() ? lacke_[size_t(i)] : nullptr; }

void laden::process(double) { status_melden(); }

// What the page's status query shows of the shop (the browser tests wait on it and click).
void laden::status_melden() {
    // Reports only while the back button can really be seen, because its position is part of the
    // report.
    if (!engine::web_bridge::available() || !zurueck_ || !zurueck_->is_visible_in_tree()) return;
    const engine::rect2 r = zurueck_->global_rect();
    nlohmann::json knoepfe = nlohmann::json::array();
    // Slots without a button are skipped, so without a record the array stays empty.
    for (engine::button* b : training_)
        if (b) knoepfe.push_back({{"text", b->text()}, {"frei", !b->disabled()}});
    nlohmann::json s{
        {"offen", true},           {"konto", konto_text()},
        {"meldung", meldung()},    {"training", knoepfe},
        {"lacke", lack_knoepfe()}, {"zurueck", {int(r.pos.x + r.size.x * 0.5f), int(r.pos.y + r.size.y * 0.5f)}}};
    // The text form serves as the comparison: this runs every frame, but the bridge is called only
    // when something differs. Scrolling counts as a change too, since it moves the centre of the
    // back button. The dump has to come before the object is moved away.
    std::string text = s.dump();
    if (text == gemeldet_) return;
    gemeldet_ = std::move(text);
    engine::web_bridge::set_status("laden", std::move(s));
}

void laden::exit_tree() {
    // Closed is reported only if an open state was sent before; a shop that never reported leaves
    // the status untouched.
    if (!gemeldet_.empty()) engine::web_bridge::set_status("laden", {{"offen", false}});
}

}  // namespace spiel
