/*
 * Tells the player which district she has entered and records the landmarks she finds. process()
 * drives it all: it blinks the landmark lights, fades the banner, then compares the heroine's
 * position with the districts and the landmarks not yet found. A find goes through entdecken(),
 * which stores it, saves it, shows the banner and pays the reward. District and landmark messages
 * share one banner, so the later one replaces the earlier.
 */
#include "game/welt/viertel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/user_data.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/kampf/heldin_ziel.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/welt/viertel_datei.hpp"
#include "game/welt/wahrzeichen_bau.hpp"

namespace spiel {

namespace {

constexpr float TITEL_GROESSE = 56.f;
constexpr float UNTER_GROESSE = 22.f;
constexpr float TITEL_OBEN = 92.f;    // from the top of the screen to the title's box
constexpr float UNTER_ABSTAND = 8.f;  // between the two lines

// Replaces the first match only, so repeated calls with the same placeholder fill it from left to
// right. Text without a match comes back unchanged.
std::string ersetzen(std::string s, std::string_view was, std::string_view durch) {
    if (auto i = s.find(was); i != std::string::npos) s.replace(i, was.size(), durch);
    return s;
}

}  // namespace

viertel::viertel(std::string name) : engine::node(std::move(name)) {}

bool viertel::ist_entdeckt(int i) const { return std::find(entdeckt.begin(), entdeckt.end(), i) != entdeckt.end(); }

bool viertel::alle_entdeckt() const {
    for (int i = 0; i < ANZAHL; ++i)
        if (!ist_entdeckt(i)) return false;
    return true;
}

std::vector<int> viertel::entdeckt_lesen(const engine::config_file& datei) {
    return viertel_datei::entdeckt_lesen(datei);
}

void viertel::laden() {
    const auto st = datei_.load(engine::user_data::file(DATEI));
    // Remembered for the whole run: if the file can neither be read nor moved aside, speichern()
    // does nothing and finds last only for this session.
    speichern_erlaubt_ = engine::may_save_after(st);
    if (st == engine::load_status::kept_aside) engine::log_warn("viertel.cfg could not be read; it is kept aside");
    if (st == engine::load_status::unreadable)
        engine::log_warn("viertel.cfg can neither be read nor kept aside; discoveries will not be saved");
    entdeckt = entdeckt_lesen(datei_);
}

void viertel::speichern() {
    if (!speichern_erlaubt_) return;
    // A copy, because the list is kept as int but handed over as 64-bit values.
    std::vector<int64_t> liste(entdeckt.begin(), entdeckt.end());
    datei_.set_ints("v", "entdeckt", liste);
    if (!datei_.save(engine::user_data::file(DATEI))) engine::log_warn("viertel.cfg could not be saved");
}

void viertel::ready() {
    add_to_group(GRUPPE);
    laden();
    for (const wahrzeichen_zeile& w : WAHRZEICHEN) {
        // Landmarks are built whether found or not. bauen() is also given blinker, the list whose
        // nodes process() switches on and off.
        auto wz = wahrzeichen_bau::bauen(w, blinker);
        wz->add_to_group(WAHRZEICHEN_GRUPPE);
        add_child(std::move(wz));
    }
    banner_bauen();
}

void viertel::banner_bauen() {
    banner_ = make_child<engine::canvas_layer>("Banner", BANNER_EBENE);
    auto* fonts = tree() ? tree()->service<engine::font_library>() : nullptr;
    // Makes one line across the full screen width, in a box 1.3 times the font size high. The
    // title box runs from 92 to 164.8, so the second line starts at 172.8.
    auto zeile = [&](const char* name, float groesse, float oben) {
        auto* l = banner_->make_child<engine::label>("", name);
        l->set_anchors(0, 0, 1, 0);
        l->set_offsets(0, oben, 0, oben + groesse * 1.3f);
        l->set_h_align(engine::h_align::center);
        l->set_font_size(groesse);
        l->set_outline(groesse * 0.08f, engine::rgba8(0, 0, 0, 0.85f));
        // Alpha 0 keeps the line hidden until a banner is shown.
        l->set_modulate({1, 1, 1, 0});
        // The lines are translated piece by piece when a banner is made.
        l->set_auto_translate(false);
        return l;
    };
    titel_ = zeile("Titel", TITEL_GROESSE, TITEL_OBEN);
    if (fonts) titel_->set_font(fonts->title());
    unter_ = zeile("Unter", UNTER_GROESSE, TITEL_OBEN + TITEL_GROESSE * 1.3f + UNTER_ABSTAND);
    if (fonts) unter_->set_font(fonts->body());
}

std::string viertel::uebersetzt(std::string_view text) const {
    // Without a tree or translation service the German text is used as it is.
    const auto* sprache = tree() ? tree()->service<engine::translation_service>() : nullptr;
    return sprache ? sprache->tr(text) : std::string(text);
}

void viertel::banner_zeigen(const std::string& titel, const std::string& unter, const glm::vec3& farbe) {
    // Both labels are made together in banner_bauen(), so testing one covers both.
    if (!titel_) return;
    titel_->set_text(titel);
    titel_->set_color({farbe, 1.f});
    unter_->set_text(unter);
    unter_->set_color({UNTER_FARBE, 1.f});
    // Starting the fade again cuts short a banner still on screen. The new opacity is set right
    // here, so the new text does not appear for a frame with the old one.
    blende_.starten();
    titel_->set_modulate({1, 1, 1, blende_.deckung()});
    unter_->set_modulate({1, 1, 1, blende_.deckung()});
}

void viertel::entdecken(int i) {
    // The test for known landmarks also keeps the reward from being paid twice.
    if (!gueltig(i) || ist_entdeckt(i)) return;
    // Must come before the banner text and the bonus test, since both count this find.
    entdeckt.push_back(i);
    speichern();

    const auto& w = WAHRZEICHEN[size_t(i)];
    // The template is translated before it is filled, then name, count and total go in that order.
    // The third find gives the name followed by 3 / ANZAHL.
    std::string zeile = uebersetzt("%s  ·  %d / %d");
    zeile = ersetzen(zeile, "%s", uebersetzt(w.name));
    zeile = ersetzen(zeile, "%d", std::to_string(entdeckt.size()));
    zeile = ersetzen(zeile, "%d", std::to_string(ANZAHL));
    banner_zeigen(uebersetzt("WAHRZEICHEN ENTDECKT"), zeile, GOLD);

    // Without a career node nothing is paid, but the find stays recorded. The last landmark earns
    // the normal reward and the bonus on top.
    if (auto* k = tree() ? tree()->first_in_group_as<karriere>(karriere::GRUPPE) : nullptr) {
        k->gutschreiben(ENTDECKT_LOHN, "Wahrzeichen entdeckt");
        if (alle_entdeckt()) k->gutschreiben(ALLE_LOHN, "alle Wahrzeichen!");
    }
    // The callback is optional; landmark 3 is reported as "w3".
    if (stats_senden) stats_senden("foto", "w" + std::to_string(i));
}

void viertel::process(double dt) {
    zeit += dt;
    // The lights are on for the first BLINK_AN seconds of each BLINK_TAKT. Blinking and fading
    // come before the returns below, so they go on without a heroine or before the game has
    // started.
    const bool an = std::fmod(zeit, double(BLINK_TAKT)) < BLINK_AN;
    for (engine::node_3d* b : blinker) b->set_visible(an);

    blende_.weiter(float(dt));
    if (titel_) {
        titel_->set_modulate({1, 1, 1, blende_.deckung()});
        unter_->set_modulate({1, 1, 1, blende_.deckung()});
    }

    node* sp = tree()->first_in_group(heldin_ziel::GRUPPE);
    const engine::node_3d* heldin = sp ? sp->as_node_3d() : nullptr;
    if (!heldin) return;
    if (!lauf().gestartet.value_or(true)) return;

    const glm::vec3 p = heldin->global_position();
    const int d = viertel_von(p);
    if (d != aktuell) {
        const int vorher = aktuell;
        // Set even when no banner follows, so the silent first district is not announced a frame
        // later.
        aktuell = d;
        // The first district after the start is taken silently.
        if (vorher != -1) {
            const auto& v = VIERTEL[size_t(d)];
            banner_zeigen(uebersetzt(v.name), uebersetzt(v.unter), v.farbe);
        }
    }
    // Runs after the district check, so a landmark found in the same frame as a district change
    // takes over the banner.
    for (int i = 0; i < ANZAHL; ++i) {
        if (ist_entdeckt(i)) continue;
        const glm::vec3& o = WAHRZEICHEN[size_t(i)].ort;
        // Distance is measured flat, so height above or below the landmark does not count.
        if (std::hypot(p.x - o.x, p.z - o.z) < NAH) entdecken(i);
    }
}

}  // namespace spiel
