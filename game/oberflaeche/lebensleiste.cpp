/*
 * Draws a health bar from two unlit boxes and shows the value by scaling and shifting the front
 * one. zeigen sets the fill through anteil; apart from that, process turns the whole node toward
 * the current camera through zur_kamera for as long as it is visible.
 */
#include "game/oberflaeche/lebensleiste.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"

namespace spiel {

namespace {

std::shared_ptr<engine::standard_material> flach(glm::vec3 farbe) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->unshaded = true;
    return m;
}

}  // namespace

lebensleiste::lebensleiste() : engine::node_3d("Leiste") {
    set_position({0.f, HOEHE, 0.f});
    hinten_ = make_child<engine::mesh_instance>("LeisteHinten");
    hinten_->set_mesh(engine::primitives::box({BREITE, 0.1f, 0.02f}, flach({0.1f, 0.1f, 0.12f})));
    hinten_->set_cast_shadow(false);
    vorn_ = make_child<engine::mesh_instance>("Leiste");
    vorn_->set_mesh(engine::primitives::box({BREITE, 0.08f, 0.03f}, flach({0x8c / 255.f, 0x6c / 255.f, 1.f})));
    vorn_->set_cast_shadow(false);
    vorn_->set_position({0.f, 0.f, 0.01f});
}

float lebensleiste::anteil(float leben, float max_leben) {
    // Written as a negated comparison so that a NaN maximum also ends here instead of reaching the
    // division.
    if (!(max_leben > 0.f)) return 0.f;
    return std::clamp(leben / max_leben, 0.f, 1.f);
}

void lebensleiste::zeigen(float leben, float max_leben) {
    const float a = anteil(leben, max_leben);
    // Empty keeps a sliver of a thousandth, because a scale of 0 would make the transform
    // singular.
    vorn_->set_scale({std::max(a, 0.001f), 1.f, 1.f});
    // Scaling works about the centre, so the box moves left by half the lost width: at 25 of 100
    // it shifts by -0.375 and spans -0.5 to -0.25.
    vorn_->set_position({-(1.f - a) * 0.5f * BREITE, 0.f, 0.01f});  // the left end stays
}

void lebensleiste::process(double) {
    const engine::camera_3d* cam = tree() ? engine::camera_3d::current(*tree()) : nullptr;
    if (cam && visible()) zur_kamera(cam->global_position());
}

void lebensleiste::zur_kamera(const glm::vec3& kamera_ort) {
    const glm::vec3 zu = kamera_ort - global_position();
    // With the camera within 1 mm of straight above or below there is no horizontal direction to
    // face, so the last yaw stays.
    if (zu.x * zu.x + zu.z * zu.z < 1e-6f) return;
    // The parent's own yaw is taken out, so the bar faces the camera whatever carries it.
    float eltern = 0.f;
    if (auto* p = dynamic_cast<const engine::node_3d*>(parent())) {
        const glm::vec3 z = p->global_basis_z();
        eltern = std::atan2(z.x, z.z);
    }
    set_yaw(std::atan2(zu.x, zu.z) - eltern);
}

}  // namespace spiel
