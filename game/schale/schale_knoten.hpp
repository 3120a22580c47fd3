// The shell's part of the main scene: the saved language (first, so every text is shown in it
// from the first frame), the sound manager and the notice that progress cannot be saved.
//   schale_knoten_einsetzen(root);
#pragma once
#include "engine/core/node.hpp"

namespace spiel {

void schale_knoten_einsetzen(engine::node* root);

}  // namespace spiel
