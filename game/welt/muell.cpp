/*
 * Scatters rubbish as plain instance data first and turns it into drawable batches afterwards.
 * verteilen walks every side of every block, rolls heaps and the items in them from the caller's
 * generator, and returns one transform and colour per item. zeichnen then sorts that list by form
 * and appends the batches for each form to the caller's list. Both halves share the form number
 * 0..3, which selects the name, mesh, material, size and colour. Layout depends on the order of
 * the draws, so an added, removed or moved draw shifts everything rolled after it, including later
 * users of the same generator.
 */
#include "game/welt/muell.hpp"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "game/welt/haeuser_bau.hpp"
#include "game/welt/heim_frei.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/stadtplan.hpp"

namespace spiel {

namespace {
constexpr float ZWEI_PI = 6.2831853f;

// Moves c towards white by the fraction a; a negative a darkens instead. With a = -0.15 the
// carton's red goes from 0.45 to 0.45 - 0.55 * 0.15 = 0.3675.
glm::vec3 aufhellen(glm::vec3 c, float a) { return c + (glm::vec3(1.f) - c) * a; }

// The sizes here are tied to the lifts in verteilen: the box is 0.42 high and is raised by 0.21,
// the bin is 0.95 high and is raised by 0.475. Change both together.
std::shared_ptr<engine::mesh> form_gitter(int form) {
    switch (form) {
    case 0: return engine::primitives::sphere({.radius = 0.36f, .height = 0.6f, .radial_segments = 8, .rings = 4});
    case 1: return engine::primitives::box({0.6f, 0.42f, 0.5f});
    case 2:
        return engine::primitives::cylinder(
            {.top_radius = 0.36f, .bottom_radius = 0.32f, .height = 0.95f, .radial_segments = 10});
    default: return engine::primitives::plane({0.45f, 0.35f});
    }
}

std::shared_ptr<engine::standard_material> form_stoff(int form) {
    auto m = std::make_shared<engine::standard_material>();
    m->name = std::string("Muell_") + muell::FORMEN[size_t(form)];
    // The tint comes from each instance, so items of different colours can share one material and
    // one batch.
    m->use_instance_color = true;
    const float rauheit[] = {0.58f, 0.95f, 0.6f, 1.f};
    // form indexes the table unchecked and must be 0..3.
    m->roughness = rauheit[form];
    if (form == 2) m->metallic = 0.35f;
    // A sheet of paper is a single flat surface and would vanish from behind if back faces were
    // culled.
    if (form == 3) m->double_sided = true;
    return m;
}
}  // namespace

std::vector<muell_teil> muell::verteilen(engine::pcg32& z) {
    std::vector<muell_teil> out;
    for (const auto& b : stadtplan::bloecke()) {
        const bool hof = b.art == block_art::hof;
        for (int seite = 0; seite < 4; ++seite) {
            const int haufen = z.randi_range(4, 9);
            for (int h = 0; h < haufen; ++h) {
                const float entlang = z.randf_range(-29.f, 29.f);
                // Only the +z side of a courtyard block has the gap. A heap dropped here has used
                // just its one draw for entlang; its wall distance and items are never rolled.
                if (hof && seite == 1 && std::abs(entlang) < GASSE_FREI) continue;
                const float wand = 32.f + z.randf_range(0.45f, 1.1f);
                const int teile = z.randi_range(3, 9);
                for (int t = 0; t < teile; ++t) {
                    const int n = z.randi_range(0, 9);
                    // Ten equally likely values give the mix: 0..4 bag (50 %), 5 and 6 carton (20
                    // %), 7 bin (10 %), 8 and 9 paper (20 %).
                    const int form = n < 5 ? 0 : n < 7 ? 1 : n < 8 ? 2 : 3;
                    const float e = entlang + z.randf_range(-1.4f, 1.4f);
                    float w = wand + z.randf_range(-0.2f, 0.5f);
                    // Paper lies loose, 0.4 to 3 m out from the 32 m line, instead of following
                    // its heap. The draw for w above is still used up.
                    if (form == 3) w = 32.f + z.randf_range(0.4f, 3.0f);
                    glm::vec2 lokal = seite == 0   ? glm::vec2(e, -w)
                                      : seite == 1 ? glm::vec2(e, w)
                                      : seite == 2 ? glm::vec2(-w, e)
                                                   : glm::vec2(w, e);
                    const float gier = z.randf() * ZWEI_PI;
                    glm::vec3 skala(1.f), farbe(1.f);
                    float hoehe = 0.f, kippen = 0.f;
                    switch (form) {
                    case 0: {
                        const float g = z.randf_range(0.8f, 1.25f);
                        const float sy = z.randf_range(0.75f, 1.f);
                        const float sz = z.randf_range(0.85f, 1.1f);
                        skala = {g, g * sy, g * sz};
                        // hoehe is close to the squashed bag's half height, so its base rests near
                        // y = 0.
                        hoehe = 0.24f * g;
                        // The first and last bag colours are equal, so half of the bags get that
                        // near-black.
                        farbe = SACK_FARBEN[z.next_u32() % 4];
                        break;
                    }
                    case 1: {
                        const float g = z.randf_range(0.7f, 1.3f);
                        skala = glm::vec3(g);
                        kippen = z.randf_range(-0.15f, 0.15f);
                        hoehe = 0.21f * g;
                        farbe = aufhellen(KARTON, z.randf_range(-0.15f, 0.1f));
                        break;
                    }
                    case 2:
                        hoehe = 0.475f;
                        farbe = TONNEN_FARBEN[z.next_u32() % 3];
                        break;
                    default:
                        hoehe = 0.012f;
                        farbe = aufhellen(PAPIER, z.randf_range(-0.2f, 0.1f));
                        break;
                    }
                    const glm::vec3 ort{b.mitte.x + lokal.x, hoehe, b.mitte.y + lokal.y};
                    // Her door and car spot stay clear; the draws above are kept all the same.
                    if (!heim_frei::frei({ort.x, ort.z}, {0.35f, 0.35f})) continue;
                    // The factor multiplied last acts first: the mesh is scaled along its own
                    // axes, then tilted, then turned and placed. Scaling earlier in the chain
                    // would shear a tilted item.
                    glm::mat4 m = gedreht_bei(ort, gier);
                    if (kippen != 0.f) m = glm::rotate(m, kippen, glm::vec3(1.f, 0.f, 0.f));
                    m = glm::scale(m, skala);
                    out.push_back({form, engine::instance_data::from(m, glm::vec4(farbe, 1.f))});
                }
            }
        }
    }
    return out;
}

void muell::zeichnen(const std::vector<muell_teil>& teile, std::vector<block_stapel>& stapel) {
    for (int form = 0; form < 4; ++form) {
        std::vector<engine::instance_data> d;
        for (const auto& t : teile)
            if (t.form == form) d.push_back(t.daten);
        // A form without items builds no mesh or material.
        if (d.empty()) continue;
        block_stapel_auftrag a{.familie = std::string("Muell_") + FORMEN[size_t(form)],
                               .gitter = form_gitter(form),
                               .stoff = form_stoff(form),
                               .sicht = MUELL_SICHT,
                               .schatten = form != 3};
        for (auto& s : block_stapel::bilden(a, d)) stapel.push_back(std::move(s));
    }
}

}  // namespace spiel
