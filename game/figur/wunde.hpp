// The blood decal on a character's head: it appears once a third of the health is lost and
// grows stronger as the health falls. The caller keeps the decal and hands it in again.
//   wunde_ = spiel::wunde::aktualisieren(figur, wunde_, 1.f - leben / std::max(max_leben, 1.f));
#pragma once
#include "engine/core/ref.hpp"
#include "engine/scene3d/mesh_instance.hpp"

namespace spiel {

class wunde {
public:
    wunde() = delete;

    // The decal for this lost share (0..1) of health: hidden below 0.35, made on the first
    // bone ending in "Head" when needed; none for a model without such a bone.
    static engine::ref<engine::mesh_instance> aktualisieren(engine::node* figur,
                                                            engine::ref<engine::mesh_instance> wunde, float anteil);
};

}  // namespace spiel
