/*
 * Each frame counts down to the next clearing of the view and, when active, feeds the frame time
 * to the controller. When a window closes, the controller's verdict goes to the renderer's scale
 * and, if the saving mode flips, to the traffic and pedestrian nodes beside this one. The list of
 * hidden people carries over from one clearing to the next, so that each pass can undo the one
 * before.
 */
#include "game/welt/leistung.hpp"

#include <optional>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/os.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/schale/grafik.hpp"
#include "game/schale/grafik_ziel.hpp"
#include "game/welt/sicht_frei.hpp"

namespace spiel {

leistung::leistung() : engine::node("Leistung") {}

void leistung::ready() {
    add_to_group(GRUPPE);
    aktiv = grafik::handy() || engine::os::is_web();
}

void leistung::process(double dt) {
    // The countdown starts at 0, so the first frame already clears the view. It is reset rather
    // than added to, so a long frame causes one pass and no catching up.
    sicht_takt -= static_cast<float>(dt);
    if (sicht_takt <= 0.f) {
        sicht_takt = sicht_frei::TAKT;
        sicht_klaeren();
    }
    if (aktiv) messen(dt);
}

void leistung::messen(double dt) {
    // The start page counts nothing: its frames say nothing about play.
    if (!lauf().gestartet.value_or(true)) return;
    auto fps = regler.zaehlen(dt);
    if (!fps || !tree()) return;
    // Read again at each closed window, so a changed graphics level takes effect with the next
    // verdict.
    regler.max_skala = leistungs_regler::decke(grafik::stufe_laden(), grafik::handy());
    auto* r = tree()->service<engine::renderer>();
    if (!r) return;
    auto& e = r->settings();
    float skala = e.render_scale();
    const auto w = regler.bewerten(*fps, skala);
    if (skala != e.render_scale()) e.set_render_scale(skala);
    if (w != leistungs_regler::wechsel::keiner) spar_anwenden(w == leistungs_regler::wechsel::spar_an);
    engine::web_bridge::set_status("leistung", {{"fps", *fps}, {"skala", skala}, {"spar", regler.spar}});
}

void leistung::spar_anwenden(bool an) {
    engine::node* stadt = parent();
    if (!stadt) return;
    const int stufe = grafik::stufe_laden();
    // Leaving the saving mode goes back to the counts of the level stored now, not to those in
    // force when saving began.
    const int verkehr = an ? leistungs_regler::SPAR_VERKEHR : grafik::verkehr_anzahl(stufe);
    const int passanten = an ? leistungs_regler::SPAR_PASSANTEN : grafik::passanten_anzahl(stufe);
    if (auto* v = dynamic_cast<grafik_ziel*>(stadt->get_node(knoten::VERKEHR))) v->anzahl_setzen(verkehr);
    if (auto* p = dynamic_cast<grafik_ziel*>(stadt->get_node(knoten::PASSANTEN))) p->anzahl_setzen(passanten);
}

void leistung::sicht_klaeren() {
    if (!tree()) return;
    auto* cam = engine::camera_3d::current(*tree());
    if (!cam) return;
    // Everyone hidden last time must be shown before the test below, which passes over invisible
    // people; otherwise they would drop off the list and stay hidden. The references can be empty
    // by now, hence the check.
    for (auto& r : versteckt)
        if (auto* n = r.get()) n->set_visible(true);
    versteckt.clear();
    const glm::vec3 kamera = cam->global_position();
    std::optional<glm::vec3> heldin;
    if (auto* s = dynamic_cast<engine::node_3d*>(tree()->first_in_group(gruppe::SPIELER)))
        heldin = s->global_position();
    for (const char* g : {gruppe::PASSANT, gruppe::NPC}) {
        tree()->call_group(g, [&](engine::node* n) {
            auto* p = n->as_node_3d();
            // Someone already out of sight for another reason is left to that reason.
            if (!p || !p->visible() || !sicht_frei::verdeckt(p->global_position(), kamera, heldin)) return;
            p->set_visible(false);
            // Only people hidden by this pass are noted. Someone in both groups is already
            // invisible at the second visit and is not noted twice.
            versteckt.emplace_back(p);
        });
    }
}

}  // namespace spiel
