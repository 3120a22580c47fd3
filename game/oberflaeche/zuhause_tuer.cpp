/*
 * Decides what a press at the home door does: a car that can be taken in comes first, and only
 * without one does the hideout overview open and pause the game.
 */
#include "game/oberflaeche/zuhause_tuer.hpp"

#include "engine/core/scene_tree.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/auto_ziel.hpp"
#include "game/kampf/zuhause.hpp"
#include "game/oberflaeche/unterschlupf_anbieter.hpp"

namespace spiel {

zuhause_tuer::zuhause_tuer(spieler* s) : engine::node("Tuer"), s_(s) {}

auto_ziel* zuhause_tuer::naechstes_auto() const {
    spieler* s = s_.get();
    if (!s || !tree()) return nullptr;
    auto_ziel* bestes = nullptr;
    float naechst = 0.f;
    tree()->call_group(gruppe::FAHRZEUG, [&](engine::node* n) {
        auto* wagen = n->as_node_3d();
        auto* a = dynamic_cast<auto_ziel*>(n);
        if (!wagen || !a) return;
        const float d = zuhause::flach(wagen->global_position(), s->global_position());
        // On equal distances the car found first stays.
        if (zuhause::auto_nimmt(d, a->hat_fahrer(), true) && (!bestes || d < naechst)) bestes = a, naechst = d;
    });
    return bestes;
}

bool zuhause_tuer::auto_nimmt() const { return naechstes_auto() != nullptr; }

bool zuhause_tuer::druecken() {
    spieler* s = s_.get();
    if (!s || !tree() || s->tot || !zuhause::nah(s->global_position(), s->im_auto)) return false;
    if (auto_ziel* a = naechstes_auto()) return a->aufnehmen();
    auto* menue = dynamic_cast<unterschlupf_anbieter*>(tree()->root()->get_node(knoten::MENUE));
    engine::node* seite = menue ? menue->unterschlupf_zeigen() : nullptr;
    // Left before pausing, as without an overview nothing would end the pause.
    if (!seite) return false;
    // Keeps the overview running in the paused tree.
    seite->set_process_mode(engine::process_mode::always);
    tree()->set_paused(true);
    // The closure holds a ref to the heroine and not the door, since either may be gone when the
    // overview closes.
    engine::ref<spieler> sie = s_;
    seite->tree_exiting.connect([sie] {
        if (spieler* h = sie.get(); h && h->tree()) h->tree()->set_paused(false);
    });
    return true;
}

}  // namespace spiel
