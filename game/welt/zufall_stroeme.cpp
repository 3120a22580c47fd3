/*
 * Seeds each generator from its row of TABELLE by position, so the row order matters.
 */
#include "game/welt/zufall_stroeme.hpp"

namespace spiel {

void zufall_stroeme::saeen() {
    zufall.seed(TABELLE[0].saat);
    dreck.seed(TABELLE[1].saat);
    moebel.seed(TABELLE[2].saat);
    hologramme.seed(TABELLE[3].saat);
}

engine::pcg32 zufall_stroeme::skyline() { return engine::pcg32(TABELLE[4].saat); }

}  // namespace spiel
