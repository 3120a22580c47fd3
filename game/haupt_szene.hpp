// Builds the main scene under the tree's root: the named children that the rest of the game
// finds by path or group. Each child is filled in by its own subsystem as it lands.
#pragma once
#include "engine/core/node.hpp"

namespace spiel {

void haupt_szene_bauen(engine::node* root);

// Three sparring enemies of different types on the test ground, until the story spawns fights.
void testgelaende_gegner(engine::node* root);

}  // namespace spiel
