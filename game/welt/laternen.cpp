/*
 * Places street lamps around blocks, decides each lamp's condition from its position alone, and
 * turns the result into draw batches. punkte_setzen is called per block on one growing vector,
 * sortieren then splits that vector into the three lists, and zeichnen reads those lists. Since
 * the condition comes from a hash and not from a random stream, the same points give the same
 * lamps on every run.
 */
#include "game/welt/laternen.hpp"

#include <cmath>

#include "engine/render/primitives.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/standard_material.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/schlichter_stoff.hpp"

namespace spiel {

void laternen::punkte_setzen(glm::vec2 m, std::vector<glm::vec3>& punkte) {
    for (float k : {-20.f, 0.f, 20.f}) {
        punkte.push_back({m.x + k, 0.f, m.y - LAMPEN_LINIE});
        punkte.push_back({m.x + k, 0.f, m.y + LAMPEN_LINIE});
        punkte.push_back({m.x - LAMPEN_LINIE, 0.f, m.y + k});
        punkte.push_back({m.x + LAMPEN_LINIE, 0.f, m.y + k});
    }
    // The sweep covers the whole vector, including points from earlier calls. The test is strict,
    // so a lamp exactly 2.5 m from home stays.
    std::erase_if(punkte, [](const glm::vec3& p) { return glm::distance(p, HEIM) < HEIM_FREI; });
}

// The height p.y plays no part. For a tiny negative s such as -1e-20, floor gives -1 and the
// difference rounds to exactly 1.0; the last line folds that to 0 and keeps the range half open.
double laternen::hash(const glm::vec3& p) {
    const double s = std::sin(double(p.x) * 12.9898 + double(p.z) * 78.233) * 43758.5453;
    double f = s - std::floor(s);
    return f >= 1.0 ? 0.0 : f;
}

lampen_art laternen::art(const glm::vec3& p) {
    double z = hash(p);
    // Near home a broken value is replaced by 0.5, which lies above FLACKER_BIS and so means lit.
    // A hash of 0.2 is lit at 39 m and broken at 40 m, while 0.40 flickers at either distance.
    if (glm::distance(p, HEIM) < HEIM_HEIL && z < KAPUTT_BIS) z = 0.5;
    if (z < KAPUTT_BIS) return lampen_art::kaputt;
    return z < FLACKER_BIS ? lampen_art::flacker : lampen_art::an;
}

laternen laternen::sortieren(const std::vector<glm::vec3>& punkte) {
    laternen l;
    for (const auto& p : punkte) {
        switch (art(p)) {
        case lampen_art::kaputt: l.kaputt.push_back(p); break;
        case lampen_art::flacker: l.flacker.push_back(p); break;
        case lampen_art::an: l.an.push_back(p); break;
        }
    }
    return l;
}

// Both conditions must hold. At t = 1.0 the fractions are 0.37 and 0.10, so the short cycle keeps
// it dark; at t = 1.1 they are 0.407 and 0.41, so it is lit.
bool laternen::flacker_an(double t) {
    auto fract = [](double v) { return v - std::floor(v); };
    return fract(t * 0.37) > 0.18 && fract(t * 3.1) > 0.12;
}

// Each call builds a new material, so changing the flickering heads' copy leaves the lit heads
// alone.
std::shared_ptr<engine::standard_material> laternen::kopf_stoff() {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = {1.0f, 0.85f, 0.6f, 1.f};
    m->emission = {1.0f, 0.75f, 0.45f};
    m->emission_energy = 2.0f;
    return m;
}

// The name serves twice, as the material's name and as the stem of the shader file: "lichthof"
// loads "lichthof.glsl".
std::shared_ptr<engine::shader_material> laternen::licht_stoff(const char* name) {
    auto m = std::make_shared<engine::shader_material>();
    m->name = name;
    m->set_code(engine::shader_files::get(std::string(name) + ".glsl"));
    // Light that adds to what lies behind; it writes no depth and casts nothing.
    m->mode.unshaded = true;
    m->mode.blend = engine::blend_mode::add;
    m->mode.depth_write = false;
    m->mode.cull_off = true;
    m->mode.shadows = false;
    return m;
}

void laternen::zeichnen(std::shared_ptr<engine::standard_material> kopf,
                        std::shared_ptr<engine::standard_material> flacker_kopf, material_liste& liste,
                        std::vector<block_stapel>& stapel) const {
    auto kegel = licht_stoff("lichtkegel"), hof = licht_stoff("lichthof"), schein = licht_stoff("lichtschein"),
         spiegel = licht_stoff("spiegelung");
    for (const auto& m : {kegel, hof, schein, spiegel}) liste.hinzufuegen(m);

    auto kopf_box = engine::primitives::box({0.35f, 0.15f, 0.6f});
    // Every lamp needs a mast whatever its condition, so the three lists are joined here. The
    // table below keeps a pointer to this local, which must live until the loop ends.
    std::vector<glm::vec3> alle = an;
    alle.insert(alle.end(), kaputt.begin(), kaputt.end());
    alle.insert(alle.end(), flacker.begin(), flacker.end());

    struct familie {
        block_stapel_auftrag auftrag;
        const std::vector<glm::vec3>* punkte;
    };
    // Offsets put each mesh's centre above the foot point: the 6 m mast at 3 m spans 0 to 6, the
    // 5.7 m cone at 3.05 m spans 0.2 to 5.9. The four light families use only the lit lamps.
    const familie FAMILIEN[] = {
        {{"Kegel", engine::primitives::plane({11.f, 11.f}), kegel, {0.f, 0.03f, 0.f}, 130.f}, &an},
        {{"Mast",
          engine::primitives::cylinder(
              {.top_radius = 0.07f, .bottom_radius = 0.1f, .height = 6.f, .radial_segments = 10}),
          schlichter_stoff({0.16f, 0.17f, 0.18f}, 0.7f, 0.5f),
          {0.f, 3.f, 0.f},
          150.f},
         &alle},
        {{"Kopf", kopf_box, kopf, {0.f, 6.f, 0.f}, 320.f}, &an},
        {{"KopfTot", kopf_box, schlichter_stoff({0.12f, 0.11f, 0.1f}, 0.f, 0.4f), {0.f, 6.f, 0.f}, 150.f}, &kaputt},
        {{"KopfFlacker", kopf_box, flacker_kopf, {0.f, 6.f, 0.f}, 320.f}, &flacker},
        {{"Hof", engine::primitives::quad({2.6f, 2.6f}), hof, {0.f, 5.95f, 0.f}, 240.f, false, 2.f}, &an},
        {{"Schein",
          engine::primitives::cylinder({.top_radius = 0.18f,
                                        .bottom_radius = 2.4f,
                                        .height = 5.7f,
                                        .radial_segments = 12,
                                        .cap_top = false,
                                        .cap_bottom = false}),
          schein,
          {0.f, 3.05f, 0.f},
          70.f},
         &an},
        {{"Spiegel", engine::primitives::plane({1.f, 1.f}), spiegel, {0.f, 0.f, 0.f}, 95.f, false, 9.f}, &an},
    };
    // One family may yield several batches. They are appended, so batches already in the caller's
    // vector stay.
    for (const auto& f : FAMILIEN) {
        auto neu = block_stapel::bilden(f.auftrag, *f.punkte);
        for (auto& s : neu) stapel.push_back(std::move(s));
    }
}

}  // namespace spiel
