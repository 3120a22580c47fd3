// Builds the main scene under the tree's root: the named children that the rest of the game
// finds by path or group. Each child is filled in by its own subsystem as it lands.
#pragma once
#include "engine/core/node.hpp"

namespace spiel {

void haupt_szene_bauen(engine::node* root);

} // namespace spiel
