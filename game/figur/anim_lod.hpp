// Animation level of detail for the many background figures: it takes over their players and
// advances them by hand, every frame near the camera, twelve times a second at middle
// distance, not at all far away. The city makes it as its first service ("AnimLod").
//   stadt->add_child(std::make_unique<spiel::anim_lod>());      // before any figure
//   spiel::anim_lod::melden(tree, ap, person);                   // no level of detail: ap runs on
#pragma once
#include <vector>

#include "engine/core/node.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/ref.hpp"

#include <glm/glm.hpp>

namespace engine {
class scene_tree;
class animation_player;
class node_3d;
}  // namespace engine

namespace spiel {

class anim_lod : public engine::node {
public:
    static constexpr const char* GRUPPE = "anim_lod";
    static constexpr double NAH = 18.0;     // metres: advanced every frame within
    static constexpr double MITTEL = 50.0;  // metres: at 12 Hz within
    static constexpr double TAKT_MITTEL = 1.0 / 12.0;
    static constexpr double DECKEL = 0.5;  // seconds a far figure may owe at most

    struct eintrag {
        engine::ref<engine::animation_player> ap;
        engine::ref<engine::node_3d> koerper;  // whose distance to the camera counts
        double schuld = 0;                     // seconds owed
    };

    anim_lod();

    // Registers `ap` with its distance object. Without a level-of-detail object in `baum`, or
    // without a player, nothing happens and the player keeps animating by itself.
    static void melden(engine::scene_tree* baum, engine::animation_player* ap, engine::node_3d* koerper);

    // One frame with the camera at `kamera`: what process() does once it found the camera.
    void schritt(double dt, const glm::vec3& kamera);

    const std::vector<eintrag>& spieler() const { return spieler_; }

protected:
    void process(double dt) override;

private:
    std::vector<eintrag> spieler_;
    engine::pcg32 zufall_{1127};
};

}  // namespace spiel
