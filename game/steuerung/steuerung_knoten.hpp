// The input layer's part of the main scene: the `Steuerung` node.
//   steuerung_knoten_einsetzen(root);
#pragma once
#include "engine/core/node.hpp"

namespace spiel {

void steuerung_knoten_einsetzen(engine::node* root);

}  // namespace spiel
