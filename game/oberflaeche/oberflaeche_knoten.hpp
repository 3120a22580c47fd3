// The screens' part of the main scene: the world services of this folder (the minimap, the
// result card), the menu, and her HUD under `Spieler`, whose continue settles an open outcome.
//   oberflaeche_dienste_eintragen(dienste);          // before the city root is made
//   oberflaeche_knoten_einsetzen(root, *s, *wirkung);
#pragma once
#include "engine/core/node.hpp"
#include "game/welt/welt_dienste.hpp"

namespace spiel {

class spieler;
class karriere_wirkung;

void oberflaeche_dienste_eintragen(welt_fabriken& dienste);
void oberflaeche_knoten_einsetzen(engine::node* root, spieler& s, karriere_wirkung& wirkung);

}  // namespace spiel
