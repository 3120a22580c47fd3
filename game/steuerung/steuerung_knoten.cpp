/*
 * Adds a `steuerung` child to `root`, found later by its node name.
 */
#include "game/steuerung/steuerung_knoten.hpp"

#include "game/steuerung/steuerung.hpp"

namespace spiel {

void steuerung_knoten_einsetzen(engine::node* root) { root->make_child<steuerung>(); }

}  // namespace spiel
