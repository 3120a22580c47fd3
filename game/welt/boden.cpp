#include "game/welt/boden.hpp"

#include <string>

#include "engine/io/asset_lookup.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/mesh_instance.hpp"

namespace spiel {

namespace {

std::shared_ptr<engine::texture> bild(const char* datei) {
    auto pfad = engine::asset_lookup::find(std::string(boden::ORDNER) + datei);
    return pfad ? engine::texture::load(pfad->string(), {.repeat = true}) : nullptr;
}

}  // namespace

std::shared_ptr<engine::shader_material> boden::stoff() {
    auto m = std::make_shared<engine::shader_material>();
    m->name = "stadt_boden";
    m->set_code(engine::shader_files::get("stadt_boden.glsl"));
    m->set("raster", RASTER);
    m->set("block", BLOCK);
    auto asphalt = bild("asphalt_diff.jpg"), gehweg = bild("gehweg_diff.jpg");
    if (asphalt && gehweg) {
        m->set("asphalt_tex", asphalt);
        m->set("gehweg_tex", gehweg);
        // Each companion picture is looked for on its own; a missing one leaves its uniform unset.
        if (auto n = bild("asphalt_nor.jpg")) m->set("asphalt_nor", n);
        if (auto n = bild("gehweg_nor.jpg")) m->set("gehweg_nor", n);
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
