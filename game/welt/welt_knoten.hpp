// The city's part of the main scene: the world services of this folder, made by the city root
// in its service order when it is created.
//   welt_fabriken dienste;  welt_dienste_eintragen(dienste);
#pragma once
#include "game/welt/welt_dienste.hpp"

namespace spiel {

void welt_dienste_eintragen(welt_fabriken& dienste);

}  // namespace spiel
