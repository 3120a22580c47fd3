/*
 * Work runs in two steps: setzen turns the random stream into a plain list of stains, and zeichnen
 * turns that list into batches, one material and one mesh per kind. The two are tied by the index
 * into ARTEN that each stain carries. Placing needs no graphics, since even the test for pictures
 * is handed in by the caller.
 */
#include "game/welt/bodendreck.hpp"

#include <string>

#include "engine/io/asset_lookup.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/render/texture.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/stadtplan.hpp"

namespace spiel {

namespace {
constexpr float ZWEI_PI = 6.2831853f;

std::string bild_name(const char* art) { return std::string("texturen/") + art + ".png"; }
}  // namespace

bool bodendreck::bild_da(const char* art) { return engine::asset_lookup::exists(bild_name(art)); }

std::vector<dreck_fleck> bodendreck::setzen(engine::pcg32& z, bool handy, const bild_pruefer& hat_bild) {
    const int dichte = handy ? DICHTE_HANDY : DICHTE;
    std::vector<dreck_fleck> out;
    for (size_t art = 0; art < ARTEN.size(); ++art) {
        if (!hat_bild(ARTEN[art].name)) continue;
        for (const auto& b : stadtplan::bloecke()) {
            for (int i = 0; i < dichte; ++i) {
                // A stain on the street takes six draws and one on a kerb seven, so a change to
                // the order or to the 0.6 moves all the stains after it.
                const float entlang = z.randf_range(-40.f, 40.f);
                float quer;
                if (z.randf() < 0.6f) {
                    quer = STRASSEN_MITTE + z.randf_range(-4.5f, 4.5f);  // the street south or east
                } else {
                    quer = z.randf_range(34.5f, 37.f);  // a kerb strip, either side
                    // The distance is drawn positive and then mirrored for half the kerb stains:
                    // 35 becomes -35, the north or west side of the block.
                    if (z.randf() >= 0.5f) quer = -quer;
                }
                const bool laengs_x = z.randf() < 0.5f;
                // Lies 3 to 4 cm up, above the ground surface, and the random part mostly keeps
                // overlapping stains from sharing one height, where they would flicker.
                const float y = 0.03f + z.randf() * 0.01f;
                const glm::vec3 ort = laengs_x ? glm::vec3(b.mitte.x + entlang, y, b.mitte.y + quer)
                                               : glm::vec3(b.mitte.x + quer, y, b.mitte.y + entlang);
                out.push_back({art, ort, z.randf() * ZWEI_PI});
            }
        }
    }
    return out;
}

void bodendreck::zeichnen(const std::vector<dreck_fleck>& flecken, std::vector<block_stapel>& stapel) {
    for (size_t art = 0; art < ARTEN.size(); ++art) {
        std::vector<glm::vec3> punkte;
        std::vector<float> gieren;
        for (const auto& f : flecken) {
            if (f.art != art) continue;
            punkte.push_back(f.ort);
            gieren.push_back(f.gier);
        }
        // A kind without stains gets no material, mesh or batch.
        if (punkte.empty()) continue;
        auto m = std::make_shared<engine::standard_material>();
        m->name = std::string("Dreck_") + ARTEN[art].name;
        if (auto pfad = engine::asset_lookup::find(bild_name(ARTEN[art].name)))
            m->albedo_texture = engine::texture::load(pfad->string());
        m->transparency = engine::transparency_mode::alpha_blend;
        m->roughness = ARTEN[art].rauheit;
        m->cast_shadows = false;
        m->render_priority = -1;  // beneath the other transparent surfaces
        // The size is built into the mesh, so the instances carry only place and yaw.
        const float s = ARTEN[art].groesse;
        block_stapel_auftrag a{
            .familie = m->name, .gitter = engine::primitives::plane({s, s}), .stoff = m, .sicht = SICHT};
        for (auto& b : block_stapel::bilden(a, punkte, &gieren)) stapel.push_back(std::move(b));
    }
}

}  // namespace spiel
