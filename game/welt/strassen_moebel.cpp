/*
 * Scatters street furniture along the kerbs of the blocks and turns it into drawable batches.
 * setzen() draws side, place and turn from the random stream, asks box() for the collision box and
 * keeps a piece only if heim_frei accepts that box. zeichnen() then gathers the pieces kind by
 * kind and pairs their places with one mesh from gitter(). The kind index ties this together:
 * ARTEN, the switch in gitter() and the stored pieces must count the kinds in the same order.
 */
#include "game/welt/strassen_moebel.hpp"

#include "game/welt/schlichter_stoff.hpp"

#include <cmath>
#include <string>

#include "engine/io/asset_lookup.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/render/texture.hpp"
#include "game/welt/heim_frei.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/stadtplan.hpp"

namespace spiel {

namespace {
constexpr float PI = 3.14159265f;

struct moebel_stoffe {
    std::shared_ptr<engine::standard_material> holz, eisen, kasten, glas, werbung, gitter, beton;
    moebel_stoffe() {
        holz = benannter_stoff("moebel_holz", {0.22f, 0.14f, 0.08f}, 0.85f);
        eisen = benannter_stoff("moebel_eisen", {0.08f, 0.08f, 0.09f}, 0.5f, 0.7f);
        kasten = benannter_stoff("moebel_kasten", {0.32f, 0.36f, 0.33f}, 0.7f, 0.3f);
        glas = benannter_stoff("moebel_glas", {0.6f, 0.7f, 0.75f}, 0.05f);
        glas->albedo.a = 0.25f;
        glas->transparency = engine::transparency_mode::alpha_blend;
        werbung = benannter_stoff("moebel_werbung", {0.9f, 0.3f, 0.6f}, 1.f);
        werbung->emission = {0.9f, 0.35f, 0.7f};
        werbung->emission_energy = 1.5f;
        gitter = benannter_stoff("moebel_gitter", {0.5f, 0.5f, 0.52f}, 0.6f, 0.5f);
        gitter->albedo.a = 0.35f;
        gitter->transparency = engine::transparency_mode::alpha_blend;
        gitter->double_sided = true;
        // Without the file the grid stays a plain translucent grey. Repeat is needed because a UV
        // scale of 3 by 2 runs past the edge of the image.
        if (auto p = engine::asset_lookup::find("texturen/gitter_diff.jpg")) {
            gitter->albedo_texture = engine::texture::load(p->string(), {.repeat = true});
            gitter->uv_scale = {3.f, 2.f};
        }
        beton = benannter_stoff("moebel_beton", {0.45f, 0.44f, 0.42f}, 0.95f);
    }
};

// Built on the first call and kept, so later meshes share these materials and the texture is not
// looked up again.
const moebel_stoffe& stoffe() {
    static const moebel_stoffe s;
    return s;
}

void teil(engine::mesh& m, glm::vec3 groesse, glm::vec3 mitte, const std::shared_ptr<engine::standard_material>& s) {
    m.add_surface(engine::primitives::box_arrays(groesse, mitte), s);
}
}  // namespace

// For a bench turned by PI / 2, c is about 0 and s is 1: the centre offset of -0.05 in z becomes
// -0.05 in x, and the 1.8 by 0.5 footprint becomes 0.5 by 1.8.
wand_box strassen_moebel::box(size_t art, const glm::vec3& ort, float gier) {
    const wand_box& k = ARTEN[art].kollision;
    const float c = std::cos(gier), s = std::sin(gier);
    // Turned about +y the same way the batch turns the mesh.
    const glm::vec3 versetzt{c * k.mitte.x + s * k.mitte.z, k.mitte.y, -s * k.mitte.x + c * k.mitte.z};
    glm::vec3 g = k.groesse;
    // The box stays aligned to the axes. A wobble of up to 0.4 rad keeps |s| below 0.39 or above
    // 0.92, so it cannot flip this choice.
    if (std::abs(s) > 0.7f) std::swap(g.x, g.z);
    return {g, ort + versetzt};
}

std::vector<moebel_stueck> strassen_moebel::setzen(engine::pcg32& z) {
    std::vector<moebel_stueck> out;
    for (size_t art = 0; art < ARTEN.size(); ++art) {
        for (const auto& b : stadtplan::bloecke()) {
            for (int v = 0; v < ARTEN[art].versuche; ++v) {
                // An empty try takes one draw, a filled one four, or five for a kind that stands
                // askew. Adding or reordering draws moves the furniture placed after it.
                if (z.randf() < LEER) continue;
                const float entlang = z.randf_range(-25.6f, 25.6f);
                const bool plus = z.randf() < 0.5f;
                const float quer = plus ? BORD_LINIE : -BORD_LINIE;
                glm::vec3 ort;
                float gier;
                // An item's back is its local -z. Turn 0 on the +z kerb and PI on the -z kerb
                // point it at the block centre, and the quarter turns do the same on the x kerbs.
                // b.mitte is flat, so its y is world z.
                if (z.randf() < 0.5f) {
                    ort = {b.mitte.x + entlang, 0.f, b.mitte.y + quer};
                    gier = plus ? 0.f : PI;
                } else {
                    ort = {b.mitte.x + quer, 0.f, b.mitte.y + entlang};
                    gier = plus ? PI * 0.5f : -PI * 0.5f;
                }
                if (ARTEN[art].wackelt) gier += z.randf_range(-0.4f, 0.4f);
                const wand_box w = box(art, ort, gier);
                if (!heim_frei::frei({w.mitte.x, w.mitte.z}, {w.groesse.x * 0.5f, w.groesse.z * 0.5f})) continue;
                out.push_back({art, ort, gier, w});
            }
        }
    }
    return out;
}

std::shared_ptr<engine::mesh> strassen_moebel::gitter(size_t art) {
    const auto& s = stoffe();
    auto m = std::make_shared<engine::mesh>();
    switch (art) {
    case 0:  // bench
        teil(*m, {1.8f, 0.06f, 0.45f}, {0.f, 0.45f, 0.f}, s.holz);
        teil(*m, {1.8f, 0.4f, 0.05f}, {0.f, 0.75f, -0.2f}, s.holz);
        for (float x : {-0.8f, 0.8f}) teil(*m, {0.06f, 0.45f, 0.45f}, {x, 0.22f, 0.f}, s.eisen);
        break;
    case 1:  // electrical cabinet
        teil(*m, {0.7f, 1.25f, 0.4f}, {0.f, 0.62f, 0.f}, s.kasten);
        teil(*m, {0.76f, 0.05f, 0.46f}, {0.f, 1.27f, 0.f}, s.eisen);
        break;
    case 2:  // bus shelter
        // The collision box in ARTEN covers just the back wall, 0.2 m deep at z -0.65, so the
        // space under the roof stays open.
        teil(*m, {3.2f, 0.08f, 1.4f}, {0.f, 2.4f, 0.f}, s.eisen);
        teil(*m, {3.2f, 2.2f, 0.04f}, {0.f, 1.25f, -0.65f}, s.glas);
        for (float x : {-1.55f, 1.55f}) teil(*m, {0.08f, 2.4f, 0.08f}, {x, 1.2f, -0.6f}, s.eisen);
        teil(*m, {2.0f, 0.06f, 0.35f}, {0.f, 0.45f, -0.4f}, s.eisen);
        teil(*m, {0.06f, 1.6f, 1.1f}, {1.62f, 1.25f, -0.05f}, s.werbung);
        break;
    case 3:  // construction fence
        teil(*m, {3.4f, 2.0f, 0.04f}, {0.f, 1.1f, 0.f}, s.gitter);
        for (float x : {-1.6f, 1.6f}) teil(*m, {0.5f, 0.12f, 0.25f}, {x, 0.06f, 0.f}, s.beton);
        break;
    default:  // shopping cart
        teil(*m, {0.9f, 0.45f, 0.55f}, {0.f, 0.75f, 0.f}, s.gitter);
        teil(*m, {0.04f, 0.5f, 0.5f}, {-0.47f, 0.95f, 0.f}, s.eisen);
        teil(*m, {0.9f, 0.04f, 0.5f}, {0.f, 0.25f, 0.f}, s.eisen);
        break;
    }
    return m;
}

void strassen_moebel::zeichnen(const std::vector<moebel_stueck>& stuecke, std::vector<block_stapel>& stapel) {
    for (size_t art = 0; art < ARTEN.size(); ++art) {
        std::vector<glm::vec3> punkte;
        std::vector<float> gieren;
        for (const auto& s : stuecke) {
            if (s.art != art) continue;
            // Entry i of both lists belongs to the same piece, so they must be filled together.
            punkte.push_back(s.ort);
            gieren.push_back(s.gier);
        }
        if (punkte.empty()) continue;
        block_stapel_auftrag a{.familie = std::string("Moebel_") + ARTEN[art].name,
                               .gitter = gitter(art),
                               .stoff = nullptr,
                               .sicht = SICHT,
                               .schatten = true};
        for (auto& b : block_stapel::bilden(a, punkte, &gieren)) stapel.push_back(std::move(b));
    }
}

}  // namespace spiel
