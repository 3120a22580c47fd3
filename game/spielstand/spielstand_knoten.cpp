/*
 * Creates the career node directly under `root` and returns that child.
 */
#include "game/spielstand/spielstand_knoten.hpp"

#include "game/spielstand/karriere.hpp"

namespace spiel {

karriere* spielstand_knoten_einsetzen(engine::node* root) { return root->make_child<karriere>(); }

}  // namespace spiel
