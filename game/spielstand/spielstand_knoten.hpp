// The career's part of the main scene: the `Karriere` node that loads and keeps her progress.
//   auto* k = spielstand_knoten_einsetzen(root);
#pragma once
#include "engine/core/node.hpp"

namespace spiel {

class karriere;

karriere* spielstand_knoten_einsetzen(engine::node* root);

}  // namespace spiel
