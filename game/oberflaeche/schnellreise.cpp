/*
 * Builds the fast travel screen once, when it enters the tree. The reason that forbids travelling
 * is worked out first, and the buttons are then made locked or free from it; neither is renewed
 * while the screen is open. A press ends in travelling, restarting the chapter or going back, and
 * each of these closes the screen before it hands over to the menu.
 */
#include "game/oberflaeche/schnellreise.hpp"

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
#include "engine/ui/translation_service.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/strassenkampf_ziel.hpp"
#include "game/geschichte/runden.hpp"
#include "game/geschichte/ziel.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/menue_stil.hpp"
#include "game/unterwegs/fahndung_ziel.hpp"
#include "game/welt/viertel.hpp"

namespace spiel {

namespace {
constexpr engine::color HELLROT = engine::rgba8(0xff, 0x8a, 0x80);

engine::button* knopf(engine::node* wohin, const std::string& text, const char* name, float breite) {
    auto* b = wohin->make_child<engine::button>(text, name);
    b->set_custom_minimum_size({breite, 52});
    b->set_focus_mode(engine::focus_mode::all);
    menue_stil::dunkel(*b);
    return b;
}
}  // namespace

// The order of the tests decides which reason is named when several apply: in a car with two stars
// it is GRUENDE[1]. An empty result means that travelling is allowed.
std::string_view schnellreise::sperrgrund(bool heldin_da, bool im_auto, bool gegner_steht, int sterne) {
    if (!heldin_da) return GRUENDE[0];
    if (im_auto) return GRUENDE[1];
    if (gegner_steht) return GRUENDE[2];
    if (sterne > 0) return GRUENDE[3];
    return KEIN_GRUND;
}

glm::vec3 schnellreise::wahrzeichen_ziel(int i) {
    // An index out of range is moved to the nearest valid one, so -1 gives landmark 0. The offset
    // keeps the arrival point off the landmark's own position.
    const auto& w = viertel_tabellen::WAHRZEICHEN[size_t(std::clamp(i, 0, viertel_tabellen::ANZAHL - 1))];
    return w.ort + WAHRZEICHEN_VERSATZ;
}

// The menu may be null; every use of it below is guarded, and the screen then just closes.
schnellreise::schnellreise(spiel::menue* menue_ebene) : engine::canvas_layer(NAME, EBENE), menue(menue_ebene) {}

spieler* schnellreise::heldin() const { return tree() ? tree()->first_in_group_as<spieler>(gruppe::SPIELER) : nullptr; }

std::string schnellreise::tr(std::string_view text) const {
    const auto* sprache = tree() ? tree()->service<engine::translation_service>() : nullptr;
    return sprache ? sprache->tr(text) : std::string(text);
}

void schnellreise::ready() {
    // The screen is opened over the pause page, so its buttons and keys have to work while the
    // tree is paused.
    set_process_mode(engine::process_mode::always);
    const spieler* s = heldin();
    // One living enemy is enough to lock travelling; group members of another type are ignored.
    bool steht = false;
    for (engine::node* n : tree()->group_members(gruppe::GEGNER))
        if (auto* g = dynamic_cast<gegner_ziel*>(n); g && !g->tot) steht = true;
    // Where no such node exists, the stars count as 0 and give no reason.
    const auto* fahndung = tree()->first_in_group_as<fahndung_ziel>(fahndung_ziel::GRUPPE);
    // A dialogue scene holds her as a car would; that is no reason to tell her to get out.
    grund_ = sperrgrund(s && !s->in_szene, s && s->im_auto, steht, fahndung ? fahndung->sterne : 0);
    // Has to follow the line that sets grund_, because the reason label and the locked buttons are
    // made from it.
    bauen();
    // The page it was opened from waits hidden beneath, so nothing of it reads through.
    if (menue)
        if (auto* seite = menue->seite_knoten(menue->gezeigt())) seite->hide();
}

void schnellreise::bauen() {
    auto* fonts = tree()->service<engine::font_library>();
    // Dark enough that the pause page beneath does not read through the buttons.
    auto* schleier = make_child<engine::color_rect>(engine::rgba8(0x06, 0x08, 0x14, 0.95f), "Schleier");
    schleier->set_anchors_preset(engine::anchor_preset::full_rect);

    auto* spalte = make_child<engine::vbox>("Spalte");
    spalte->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
    spalte->set_grow(engine::grow_direction::both, engine::grow_direction::both);
    spalte->set_separation(12);
    auto* titel = spalte->make_child<engine::label>("Schnellreise", "Titel");
    if (fonts) titel->set_font(fonts->title());
    titel->set_font_size(56);
    titel->set_h_align(engine::h_align::center);
    titel->set_color(engine::WHITE);

    // This locks the destinations only; restarting the chapter and going back stay usable.
    const bool gesperrt = !grund_.empty();
    if (gesperrt) {
        grund_text_ = spalte->make_child<engine::label>(std::string(grund_), "Grund");
        grund_text_->set_font_size(22);
        grund_text_->set_h_align(engine::h_align::center);
        grund_text_->set_color(HELLROT);
    }

    // The button for the fight place is 2 * 300 + 12 = 612 wide, the same as both grid columns
    // with their gap.
    constexpr float SPALTE = 300.f, LUECKE = 12.f;
    const auto* r = tree()->root()->get_node_as<runden>(knoten::RUNDEN);
    const ziel* z = r ? r->marker() : nullptr;
    // The button exists only with an active objective and an active marker; otherwise the status
    // reports kampfort as false.
    if (r && r->ziel_aktiv && z && z->aktiv) {
        // Made of translated pieces: the marker's place name is the career's chapter name.
        kampfort_ = knopf(spalte, "▶ " + tr("Zum Kampfort: ") + tr(z->ziel_name), "Kampfort", 2 * SPALTE + LUECKE);
        // The text is already translated, so it must not be looked up a second time as a whole.
        kampfort_->set_auto_translate(false);
        kampfort_->set_disabled(gesperrt);
        // The destination is worked out now and copied into the handler, so a marker that moves
        // later does not change it.
        const glm::vec3 hin = kampfort_strasse(z->ziel_pos);
        kampfort_->pressed.connect(this, [this, hin] { reisen(hin); });
    }

    auto* gitter = spalte->make_child<engine::grid_container>(2, "Ziele");
    gitter->set_separation(LUECKE, 10);
    zuhause_ = knopf(gitter, "Zuhause (Schattenhöfe)", "Zuhause", SPALTE);
    zuhause_->set_disabled(gesperrt);
    zuhause_->pressed.connect(this, [this] { reisen(ZUHAUSE); });
    const auto* v = tree()->first_in_group_as<viertel>(viertel::GRUPPE);
    for (int i = 0; i < viertel_tabellen::ANZAHL; ++i) {
        // Without a viertel node no district counts as discovered, and all landmark buttons stay
        // locked.
        const bool offen = v && v->ist_entdeckt(i);
        const auto& w = viertel_tabellen::WAHRZEICHEN[size_t(i)];
        auto* b = knopf(gitter, offen ? std::string(w.name) : std::string("??? (noch nicht entdeckt)"),
                        ("Wahrzeichen" + std::to_string(i)).c_str(), SPALTE);
        b->set_disabled(gesperrt || !offen);
        const glm::vec3 hin = wahrzeichen_ziel(i);
        // Each handler gets its own copies, because the loop's values are gone by the time a
        // button is pressed.
        b->pressed.connect(this, [this, hin, offen] {
            if (offen) reisen(hin);
        });
        // Stored in district order, which is also the order of the status list.
        wahrzeichen_.push_back(b);
    }

    auto* luecke = spalte->make_child<engine::control>("Luecke");
    luecke->set_custom_minimum_size({0, 6});
    auto* reihe = spalte->make_child<engine::hbox>("Reihe");
    reihe->set_separation(LUECKE);
    neustart_ = knopf(reihe, "Kapitel neu starten", "Neustart", SPALTE);
    neustart_->pressed.connect(this, [this] { kapitel_neu(); });
    zurueck_ = knopf(reihe, "Zurück", "Zurueck", SPALTE);
    zurueck_->pressed.connect(this, [this] { zurueck(); });
    // Focus starts on the way back, which is never locked, so keys and pad have a usable button in
    // every case.
    if (auto* ui = tree()->service<engine::gui>()) ui->set_focus(zurueck_);
}

void schnellreise::schliessen() {
    hide();  // nothing of it takes a press for the rest of this frame
    // Deletion is put off, since this runs inside a button's own signal and the callers still read
    // menue afterwards.
    queue_free();
}

void schnellreise::reisen(const glm::vec3& ziel) {
    // The reason is tested here as well as on the buttons, and the visibility test stops a second
    // press after the screen has closed.
    if (!grund_.empty() || !visible()) return;
    if (spieler* s = heldin()) {
        s->teleport(ziel);
        // Speed from before the jump would otherwise carry her on at the destination.
        s->set_velocity(glm::vec3(0.f));
    }
    // The waiting time is set before the menu lets play go on, so it already holds in the first
    // moment after arrival.
    strassenkampf_ziel::warte_mindestens(tree(), REISE_RUHE);
    schliessen();
    if (menue) menue->weiter();
}

void schnellreise::kapitel_neu() {
    // The lock reason is not asked here: a restart is possible even when travelling is not.
    if (!visible()) return;
    schliessen();
    if (menue) menue->neu_starten();
}

void schnellreise::zurueck() {
    if (!visible()) return;
    schliessen();
    // The page beneath shows again and takes the keys and the pad.
    if (menue) menue->zeige(menue->gezeigt());
}

void schnellreise::unhandled_input(engine::input_event& e) {
    // The pause key closes the screen first, as "Zurück" does; the pause page stays.
    if (!visible() || !engine::is_action_pressed(e, menue::AKTION)) return;
    // Marked as handled so that the same press is not also taken as a pause action further on.
    e.handled = true;
    zurueck();
}

void schnellreise::process(double) { status_melden(); }

void schnellreise::exit_tree() {
    // The status is withdrawn only if it was reported, so a screen removed before its first frame
    // leaves nothing behind.
    if (gemeldet_) engine::web_bridge::set_status("schnellreise", {{"offen", false}});
}

// What the page's status query shows of the screen (the browser tests wait on it).
void schnellreise::status_melden() {
    // Sent once, from the first processed frame and not from ready, so it shows the finished
    // screen with its focus as it is then.
    if (gemeldet_ || !engine::web_bridge::available()) return;
    gemeldet_ = true;
    nlohmann::json ziele = nlohmann::json::array();
    for (engine::button* b : wahrzeichen_) ziele.push_back({{"text", b->text()}, {"frei", !b->disabled()}});
    engine::web_bridge::set_status("schnellreise", {{"offen", true},
                                                    {"grund", std::string(grund_)},
                                                    {"kampfort", kampfort_ != nullptr},
                                                    {"zuhause_frei", zuhause_ && !zuhause_->disabled()},
                                                    {"wahrzeichen", ziele},
                                                    {"fokus_zurueck", zurueck_ && zurueck_->has_focus()}});
}

}  // namespace spiel
