// Her health bar, 2.25 m above her feet: a dark backing box and the violet bar in front of it,
// which shrinks toward its left end. It moves with her but not with her facing; it turns about
// the vertical to face the camera, so it is never seen edge-on (every chapter starts with the
// camera at a right angle to the world's axes) nor from behind.
//   auto* l = s->make_child<lebensleiste>();
//   l->zeigen(s->leben, s->max_leben);   l->set_visible(false);   // at a knock-out
#pragma once
#include "engine/scene3d/node_3d.hpp"

namespace engine {
class mesh_instance;
}  // namespace engine

namespace spiel {

class lebensleiste : public engine::node_3d {
public:
    static constexpr float HOEHE = 2.25f;
    static constexpr float BREITE = 1.0f;

    lebensleiste();

    // Share of health, clamped to 0..1 (a maximum of 0 counts as empty).
    static float anteil(float leben, float max_leben);
    void zeigen(float leben, float max_leben);
    // Turns its front (+z) toward a camera at `kamera_ort`; the current camera does this each frame.
    void zur_kamera(const glm::vec3& kamera_ort);

    engine::mesh_instance* leiste_hinten() const { return hinten_; }
    engine::mesh_instance* leiste() const { return vorn_; }

protected:
    void process(double dt) override;

private:
    engine::mesh_instance* hinten_ = nullptr;
    engine::mesh_instance* vorn_ = nullptr;
};

}  // namespace spiel
