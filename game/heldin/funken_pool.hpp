// Six reusable impact sparks: a one-shot burst of glowing specks and a short flash quad each.
// Built once on the first spark and taken in turn afterwards, so a fight creates no objects.
//   auto* f = heldin->make_child<spiel::funken_pool>();
//   f->zuenden(ort, true);   // big: 30 specks and a larger flash
#pragma once
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/node.hpp"

namespace engine {
class particles_3d;
class sprite_3d;
}  // namespace engine

namespace spiel {

class funken_pool : public engine::node {
public:
    static constexpr int PLAETZE = 6;
    explicit funken_pool(std::string name = "Funken") : engine::node(std::move(name)) {}

    void zuenden(const glm::vec3& ort, bool gross);
    bool gebaut() const { return gebaut_; }
    int naechster() const { return naechster_; }
    engine::particles_3d* funke(int i) const { return funken_[static_cast<size_t>(i)]; }
    engine::sprite_3d* blitz(int i) const { return blitze_[static_cast<size_t>(i)]; }

private:
    void bauen();

    bool gebaut_ = false;
    int naechster_ = 0;
    std::array<engine::particles_3d*, PLAETZE> funken_{};
    std::array<engine::sprite_3d*, PLAETZE> blitze_{};
};

}  // namespace spiel
