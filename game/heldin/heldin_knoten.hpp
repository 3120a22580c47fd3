// The heroine's part of the main scene: `Spieler` at home with her collision capsule, her model
// from the asset pack (a plain stand-in figure when the file is missing) and her camera.
//   spieler* s = heldin_knoten_einsetzen(root);
#pragma once
#include "engine/core/node.hpp"

namespace spiel {

class spieler;

spieler* heldin_knoten_einsetzen(engine::node* root);

}  // namespace spiel
