// The outdoor world's part of the main scene: the sky and the sun (`Umwelt`, `Sonne`), the plain
// ground with one floor collider under everything and a few boxes at her door, and `Umgebung`,
// which gives them their start values, builds the city with its services and parks her car.
//   unterwegs_knoten_einsetzen(root, std::move(dienste));
#pragma once
#include "engine/core/node.hpp"
#include "game/welt/welt_dienste.hpp"

namespace spiel {

void unterwegs_knoten_einsetzen(engine::node* root, welt_fabriken dienste);

}  // namespace spiel
