// The story's part of the main scene: the director `Runden`, what the career's events do
// (`karriere_wirkung`, under the career node) and the sound watcher.
//   karriere_wirkung* w = geschichte_knoten_einsetzen(root, *k);
#pragma once
#include "engine/core/node.hpp"

namespace spiel {

class karriere;
class karriere_wirkung;

karriere_wirkung* geschichte_knoten_einsetzen(engine::node* root, karriere& k);

}  // namespace spiel
