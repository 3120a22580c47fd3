#include "game/figur/outfit.hpp"

#include <string>
#include <vector>

#include "engine/render/mesh.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"

namespace spiel {

bool outfit::frei(int nr, int serie_max) {
    return nr >= 0 && nr < int(LISTE.size()) && serie_max >= LISTE[size_t(nr)].tage;
}

void outfit::anwenden(engine::node* figur, int nr) {
    if (!figur) return;
    std::vector<engine::mesh_instance*> meshes;
    figur->find_children_of_type(meshes);
    // A number from an old or damaged record that names no outfit shows the model's own shirt.
    // Without the outfit shader (a broken install) the shirt stays the model's own rather than
    // turning into a plain white one.
    const std::string& code = engine::shader_files::get("outfit.glsl");
    const bool eigen = nr <= 0 || nr >= int(LISTE.size()) || code.empty();
    for (auto* mi : meshes) {
        if (mi->name().find("Shirt") == std::string::npos) continue;
        if (eigen) {
            mi->set_material_override(nullptr);
            continue;
        }
        const auto& e = LISTE[size_t(nr)];
        auto m = std::make_shared<engine::shader_material>();
        m->name = "outfit";
        m->set_code(code);
        // The shirt's own material, under any outfit put on before.
        auto own = mi->surface_material(0);
        if (!own && mi->get_mesh() && mi->get_mesh()->surface_count() > 0) own = mi->get_mesh()->surface_material(0);
        if (auto* s = dynamic_cast<engine::standard_material*>(own.get()); s && s->albedo_texture)
            m->set("tex", s->albedo_texture);
        m->set("farbe", e.farbe);
        m->set("glanz", e.glanz);
        mi->set_material_override(m);
    }
}

}  // namespace spiel
