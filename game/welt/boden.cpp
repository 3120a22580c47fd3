#include "game/welt/boden.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/io/asset_lookup.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/multimesh_instance.hpp"
#include "game/welt/bild_pack.hpp"

namespace spiel {

namespace {

engine::image pixel(const char* datei) {
    auto pfad = engine::asset_lookup::find(std::string(boden::ORDNER) + datei);
    return pfad ? engine::image::load(pfad->string()) : engine::image{};
}

}  // namespace

std::shared_ptr<engine::shader_material> boden::stoff() {
    auto m = std::make_shared<engine::shader_material>();
    m->name = "stadt_boden";
    m->opaque_order = 1;  // under everything else: after it, so what stands on it hides it first
    m->set_code(engine::shader_files::get("stadt_boden.glsl"));
    m->set("raster", RASTER);
    m->set("block", BLOCK);
    const engine::image asphalt = pixel("asphalt_diff.jpg"), gehweg = pixel("gehweg_diff.jpg");
    if (!asphalt.empty() && !gehweg.empty()) {
        // Each normal picture is looked for on its own; a missing one reads as flat. The colour
        // picture's brightness rides in its alpha: one lookup each for road and pavement.
        const engine::image asphalt_n = pixel("asphalt_nor.jpg"), gehweg_n = pixel("gehweg_nor.jpg");
        m->set("asphalt_pack",
               engine::texture::from_image(bild_pack::normal_und_hell(&asphalt_n, asphalt), {.repeat = true}));
        m->set("gehweg_pack",
               engine::texture::from_image(bild_pack::normal_und_hell(&gehweg_n, gehweg), {.repeat = true}));
        m->set("hat_texturen", true);
    }
    return m;
}

std::vector<boden::kachel> boden::kacheln() {
    // Cuts along one axis: the surface's edges, each block's centre line and its two edges.
    std::vector<float> schnitte = {-SEITE * 0.5f, SEITE * 0.5f};
    for (int k = -BLOECKE_RADIUS - 2; k <= BLOECKE_RADIUS + 2; ++k)
        for (float v : {RASTER * float(k), RASTER * float(k) - BLOCK * 0.5f, RASTER * float(k) + BLOCK * 0.5f})
            if (std::abs(v) < SEITE * 0.5f) schnitte.push_back(v);
    std::sort(schnitte.begin(), schnitte.end());
    std::vector<kachel> liste;
    for (size_t i = 0; i + 1 < schnitte.size(); ++i)
        for (size_t j = 0; j + 1 < schnitte.size(); ++j) {
            const float x0 = schnitte[i], x1 = schnitte[i + 1], z0 = schnitte[j], z1 = schnitte[j + 1];
            // Squares only: the shader's normal pictures take their frame from the uv, which must
            // grow alike along both axes. Strip widths (8, 16, 32 m) divide each other.
            const float seite = std::min(x1 - x0, z1 - z0);
            for (float x = x0; x < x1 - 0.01f; x += seite)
                for (float z = z0; z < z1 - 0.01f; z += seite) {
                    if (x >= KAI || z + seite <= -KAI) continue;  // all water
                    liste.push_back({{x + seite * 0.5f, z + seite * 0.5f}, seite});
                }
        }
    return liste;
}

std::unique_ptr<engine::node_3d> boden::knoten(std::shared_ptr<engine::shader_material> stoff) {
    // A batch of tiles per block, so the renderer's cells pass over the ground out of view as
    // they do over the houses; all batches still merge into one draw.
    std::map<block_index, std::vector<kachel>> je_block;
    for (const kachel& k : kacheln()) je_block[block_von(k.mitte.x, k.mitte.y)].push_back(k);
    auto n = std::make_unique<engine::node_3d>("boden");
    auto flaeche = engine::primitives::plane({1.f, 1.f});
    for (const auto& [b, liste] : je_block) {
        auto* teil =
            n->make_child<engine::multimesh_instance>("boden_" + std::to_string(b.x) + "_" + std::to_string(b.z));
        teil->set_mesh(flaeche);
        teil->set_material_override(stoff);
        teil->set_instance_count(liste.size());
        for (size_t i = 0; i < liste.size(); ++i) {
            const glm::mat4 m = glm::translate(glm::mat4(1.f), {liste[i].mitte.x, 0.f, liste[i].mitte.y});
            teil->set_instance_transform(i, glm::scale(m, {liste[i].seite, 1.f, liste[i].seite}));
        }
        teil->set_cast_shadow(false);
        teil->set_cull_instances(true);
    }
    n->set_position({0.f, HOEHE, 0.f});
    return n;
}

}  // namespace spiel
