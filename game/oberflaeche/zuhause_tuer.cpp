#include "game/oberflaeche/zuhause_tuer.hpp"

#include "engine/core/scene_tree.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/auto_ziel.hpp"
#include "game/kampf/zuhause.hpp"
#include "game/oberflaeche/unterschlupf_anbieter.hpp"

namespace spiel {

zuhause_tuer::zuhause_tuer(spieler* s) : engine::node("Tuer"), s_(s) {}

bool zuhause_tuer::auto_nimmt() const {
    spieler* s = s_.get();
    if (!s || !tree()) return false;
    bool nimmt = false;
    tree()->call_group(gruppe::FAHRZEUG, [&](engine::node* n) {
        auto* wagen = n->as_node_3d();
        if (!wagen || nimmt) return;
        auto* a = dynamic_cast<auto_ziel*>(n);
        nimmt =
            zuhause::auto_nimmt(zuhause::flach(wagen->global_position(), s->global_position()), a && a->hat_fahrer());
    });
    return nimmt;
}

bool zuhause_tuer::druecken() {
    spieler* s = s_.get();
    if (!s || !tree() || s->tot || !zuhause::nah(s->global_position(), s->im_auto) || auto_nimmt()) return false;
    auto* menue = dynamic_cast<unterschlupf_anbieter*>(tree()->root()->get_node(knoten::MENUE));
    engine::node* seite = menue ? menue->unterschlupf_zeigen() : nullptr;
    if (!seite) return false;
    seite->set_process_mode(engine::process_mode::always);
    tree()->set_paused(true);
    engine::ref<spieler> sie = s_;
    seite->tree_exiting.connect([sie] {
        if (spieler* h = sie.get(); h && h->tree()) h->tree()->set_paused(false);
    });
    return true;
}

}  // namespace spiel
