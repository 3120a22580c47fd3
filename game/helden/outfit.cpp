/*
 * Checks nr against LISTE before reading its tage, so bad indices yield false.
 */
#include "game/helden/outfit.hpp"

namespace spiel {

bool outfit::frei(int nr, int serie_max) {
    return nr >= 0 && nr < int(LISTE.size()) && serie_max >= LISTE[size_t(nr)].tage;
}
void outfit::anwenden(engine::node*, int) {}

} // namespace spiel
