#include "game/figur/anim_lod.hpp"

#include <algorithm>

#include "engine/anim/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace spiel {

namespace {
// Five frames of 1/60 s add up to a hair less than 1/12 in doubles; they still make a step.
constexpr double SPIEL = 1e-9;
}  // namespace

anim_lod::anim_lod() : engine::node("AnimLod") { add_to_group(GRUPPE); }

void anim_lod::melden(engine::scene_tree* baum, engine::animation_player* ap, engine::node_3d* koerper) {
    if (!baum || !ap) return;
    auto* lod = baum->first_in_group_as<anim_lod>(GRUPPE);
    if (!lod) return;
    ap->set_callback_mode(engine::animation_callback::manual);
    // A random phase, so the 12 Hz steps of different figures do not all fall on one frame.
    lod->spieler_.push_back({ap, koerper, double(lod->zufall_.randf()) * TAKT_MITTEL});
}

void anim_lod::process(double dt) {
    if (!tree()) return;
    auto* cam = engine::camera_3d::current(*tree());
    if (!cam) return;
    schritt(dt, cam->global_position());
}

void anim_lod::schritt(double dt, const glm::vec3& kamera) {
    for (size_t i = spieler_.size(); i-- > 0;) {
        eintrag& e = spieler_[i];
        auto* ap = e.ap.get();
        auto* k = e.koerper.get();
        if (!ap || !k) {
            spieler_.erase(spieler_.begin() + std::ptrdiff_t(i));
            continue;
        }
        e.schuld += dt;
        const double d = double(glm::distance(k->global_position(), kamera));
        if (d < NAH) {
            ap->advance(e.schuld);
            e.schuld = 0;
        } else if (d < MITTEL) {
            if (e.schuld + SPIEL >= TAKT_MITTEL) {
                ap->advance(e.schuld);
                e.schuld = 0;
            }
        } else {
            e.schuld = std::min(e.schuld, DECKEL);
        }
    }
}

}  // namespace spiel
