/*
 * Supplies the minimap and the result card as factories under their names, and hangs the menu and
 * her HUD directly into the tree.
 */
#include "game/oberflaeche/oberflaeche_knoten.hpp"

#include <memory>

#include "game/geschichte/karriere_wirkung.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/ergebnis.hpp"
#include "game/oberflaeche/heldin_hud.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/minikarte.hpp"

namespace spiel {

// An entry already stored under one of the two names is replaced.
void oberflaeche_dienste_eintragen(welt_fabriken& dienste) {
    dienste["minikarte"] = [] { return std::make_unique<minikarte>(); };
    dienste["ergebnis"] = [] { return std::make_unique<ergebnis>(); };
}

void oberflaeche_knoten_einsetzen(engine::node* root, spieler& s, karriere_wirkung& wirkung) {
    root->make_child<menue>();
    auto* hud = s.make_child<heldin_hud>();
    // A continue pressed before the career's frame settles the outcome first.
    auto* w = &wirkung;
    // The handler holds a plain pointer to wirkung, not a copy, and ignores the signal's bool.
    hud->vor_neustart.connect(w, [w](bool) { w->abrechnen_falls_offen(); });
}

}  // namespace spiel
