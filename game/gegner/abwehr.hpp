// The heroine's defence rules against the enemy fighters, for her block, counter, grab and
// throw: which enemy a counter takes, parry or blocked hit, who can be grabbed, where a held
// enemy is pulled, and who falls with a throw. Class-level operations only.
//   if (auto* g = spiel::abwehr::konter_ziel(*tree(), global_position())) ...;
//   bool parade = spiel::abwehr::pariert(block_zeit, konter_fenster, grafik::handy());
//   for (auto* g : spiel::abwehr::wurf_kegel(*tree(), global_position(), vorn, gepackt)) ...;
#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class scene_tree;
}  // namespace engine

namespace spiel {

class gegner;

class abwehr {
public:
    abwehr() = delete;

    static constexpr float KONTER_REICHWEITE = 2.8f;
    static constexpr float GRIFF_REICHWEITE = 1.9f;
    static constexpr float WURF_REICHWEITE = 5.f;
    static constexpr float WURF_KEGEL = 0.75f;  // dot product, within 41.4 degrees
    static constexpr float HANDY_ZUGABE = 0.08f;

    // The nearest standing enemy within 2.8 m whose counter window is open, or none.
    static gegner* konter_ziel(const engine::scene_tree& tree, const glm::vec3& bei);
    // A held block parries a blow that lands within the window after the block began.
    static bool pariert(float block_zeit, float konter_fenster, bool handy);
    // Whether she may try a grab now, and whether this enemy can be grabbed from `bei`.
    static bool darf_packen(float beschaeftigt, bool blockt, bool tot, bool rollt);
    static bool packbar(const gegner& g, const glm::vec3& bei);
    // One step of the hold: 40 % of the way to the point 0.95 m in front of her (height kept).
    static glm::vec3 halten(const glm::vec3& gegner_lage, const glm::vec3& bei, const glm::vec3& blick);
    // The standing enemies a throw along `vorn` also knocks down: within 5 m, in the cone ahead.
    static std::vector<gegner*> wurf_kegel(const engine::scene_tree& tree, const glm::vec3& bei, const glm::vec3& vorn,
                                           const gegner* geworfen);
};

}  // namespace spiel
