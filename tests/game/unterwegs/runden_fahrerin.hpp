// Her hands on the wheel for the long runs: round a loop of twelve blocks, 3 m right of the
// street centres, turning right at each corner (north on x = -120, east on z = -120, south on
// x = 200, west on z = 120); slow before corners and, when careful, behind other cars. Used by
// the city tests, the chase picture and the traffic benchmark.
//   tests::runden_fahrerin f;  ...  f.lenken(in, *ihr_auto, 14.f);  tree.physics_frame(dt);
#pragma once
#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/unterwegs/ki_regeln.hpp"

namespace tests {

struct runden_fahrerin {
    // Her loop keeps to the right-hand lane as the self-driving cars do; the kerb line beyond it
    // holds parked cars and street furniture.
    static constexpr float SPUR = 120.f - spiel::ki_regeln::KI_SPUR;
    static constexpr std::array<glm::vec3, 4> RUNDE{
        {{-SPUR, 0.f, SPUR}, {-SPUR, 0.f, -SPUR}, {80.f + SPUR, 0.f, -SPUR}, {80.f + SPUR, 0.f, SPUR}}};
    // Where her car starts: on the first leg, 8 m into it, facing north.
    static constexpr glm::vec3 START{-SPUR, 0.05f, SPUR - 8.f};
    static constexpr float START_GIER = 3.14159265f;

    size_t ecke = 1;   // the corner she drives to
    int ecken = 0;     // corners passed
    float diff = 0.f;  // heading error to the corner, last step

    static float flach(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    void lenken(engine::input_server& in, spiel::fahrzeug& wagen, float reise, bool vorsichtig = false) {
        const glm::vec3 p = wagen.global_position();
        if (flach(p, RUNDE[ecke]) < 4.f) {
            ecke = (ecke + 1) % RUNDE.size();
            ++ecken;
        }
        const glm::vec3 zu = RUNDE[ecke] - p;
        diff = spiel::ki_regeln::winkel_wickeln(std::atan2(zu.x, zu.z) - wagen.rotation().y);
        float ziel = flach(p, RUNDE[ecke]) < 30.f || std::abs(diff) > 0.5f ? 6.f : reise;
        if (vorsichtig && wagen.tree()) {
            const glm::vec3 vorn = wagen.vorwaerts(), quer = wagen.global_basis_x();
            for (engine::node* n : wagen.tree()->group_view(spiel::fahrzeug::GRUPPE)) {
                if (n == &wagen) continue;
                const glm::vec3 d = n->as_node_3d()->global_position() - p;
                const float vor = glm::dot(d, vorn);
                if (vor > 0.f && vor < 14.f && std::abs(glm::dot(d, quer)) < 2.6f)
                    ziel = std::min(ziel, (vor - 7.f) * 1.2f);
            }
        }
        const float l = std::clamp(2.f * diff, -1.f, 1.f);
        in.press_action("links", std::max(l, 0.f));
        in.press_action("rechts", std::max(-l, 0.f));
        const float gas = std::clamp((ziel - wagen.tempo) * 0.5f, -1.f, 1.f);
        in.press_action("vor", std::max(gas, 0.f));
        in.press_action("zurueck", std::max(-gas, 0.f));
    }
    static void loslassen(engine::input_server& in) {
        for (const char* a : {"links", "rechts", "vor", "zurueck"}) in.release_action(a);
    }
};

}  // namespace tests
