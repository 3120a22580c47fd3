// The street lamps: twelve foot points round every block, a fixed hash of each position that
// makes about a third broken and a tenth flickering (never broken near her home), and the eight
// batched families that draw them. Plain data first; the drawing hands batches to the batcher.
//   std::vector<glm::vec3> alle;  laternen::punkte_setzen({-160.f, 80.f}, alle);
//   laternen l = laternen::sortieren(alle);        // l.an, l.kaputt, l.flacker
//   bool hell = laternen::flacker_an(seconds);      // all flickering heads blink together
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/welt/block_stapel.hpp"

namespace engine {
class standard_material;
class shader_material;
}  // namespace engine

namespace spiel {

class material_liste;

enum class lampen_art { kaputt, flacker, an };

struct laternen {
    static constexpr float HEIM_FREI = 2.5f;     // no lamp stands this close to home
    static constexpr float HEIM_HEIL = 40.f;     // within this no lamp is broken
    static constexpr double KAPUTT_BIS = 0.34;   // hash below: broken
    static constexpr double FLACKER_BIS = 0.44;  // ... below: flickering, else lit

    std::vector<glm::vec3> an, kaputt, flacker;  // in the order of collection

    // Adds the block's twelve points (1.6 m outside its edge) and drops any too close to home.
    static void punkte_setzen(glm::vec2 mitte, std::vector<glm::vec3>& punkte);
    // fract(sin(x 12.9898 + z 78.233) 43758.5453) in double precision over the stored floats.
    static double hash(const glm::vec3& p);
    static lampen_art art(const glm::vec3& p);
    static laternen sortieren(const std::vector<glm::vec3>& punkte);
    // The flicker phase at t seconds since start: dark 0.49 s of every 2.70 s and 0.04 of 0.32.
    static bool flacker_an(double t);

    // A light shader material (pool, halo, cone, streak): added light, no depth writes, no shadows.
    static std::shared_ptr<engine::shader_material> licht_stoff(const char* name);
    // Heads of lit lamps, and a copy for the flickering heads.
    static std::shared_ptr<engine::standard_material> kopf_stoff();
    // The eight families, in their order; the four shader materials join the list.
    void zeichnen(std::shared_ptr<engine::standard_material> kopf,
                  std::shared_ptr<engine::standard_material> flacker_kopf, material_liste& liste,
                  std::vector<block_stapel>& stapel) const;
};

}  // namespace spiel
