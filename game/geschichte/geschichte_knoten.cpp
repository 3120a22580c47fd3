/*
 * Hangs the story's nodes into the scene: three go under root, while karriere_wirkung goes under k
 * and is returned for the caller to use, remaining k's child.
 */
#include "game/geschichte/geschichte_knoten.hpp"

#include "game/geschichte/aufwaermen.hpp"
#include "game/geschichte/karriere_wirkung.hpp"
#include "game/geschichte/klang_wache.hpp"
#include "game/geschichte/runden.hpp"
#include "game/spielstand/karriere.hpp"

namespace spiel {

karriere_wirkung* geschichte_knoten_einsetzen(engine::node* root, karriere& k) {
    root->make_child<runden>();
    auto* wirkung = k.make_child<karriere_wirkung>();
    root->make_child<klang_wache>();
    root->make_child<aufwaermen>();
    return wirkung;
}

}  // namespace spiel
