/*
 * Hands the given reference back unchanged, an empty one included.
 */
#include "game/helden/wunde.hpp"

namespace spiel {

engine::ref<engine::mesh_instance> wunde::aktualisieren(engine::node*, engine::ref<engine::mesh_instance> w, float) {
    return w;
}

} // namespace spiel
