#include "game/welt/boden.hpp"

#include <string>

#include "engine/io/asset_lookup.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/mesh_instance.hpp"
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

std::unique_ptr<engine::mesh_instance> boden::knoten(std::shared_ptr<engine::shader_material> stoff) {
    auto n = std::make_unique<engine::mesh_instance>("boden");
    n->set_mesh(engine::primitives::plane({SEITE, SEITE}, TEILUNG, TEILUNG));
    n->set_material_override(std::move(stoff));
    n->set_position({0.f, HOEHE, 0.f});
    n->set_cast_shadow(false);
    return n;
}

}  // namespace spiel
