#include "game/figur/wunde.hpp"

#include <algorithm>

#include "engine/anim/bone_attachment.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/texture.hpp"

namespace spiel {

namespace {

constexpr float AB_ANTEIL = 0.35f;  // lost share of health from which the wound shows
constexpr float GROESSE = 0.17f;
// Seen from the head bone (at the top of the neck): just in front of the forehead, a little
// to the side, where a blow lands.
constexpr glm::vec3 AUF_DER_STIRN{0.03f, 0.12f, 0.13f};

float staerke_fuer(float anteil) { return std::clamp((anteil - 0.3f) * 1.4f, 0.2f, 0.9f); }

engine::mesh_instance* bauen(engine::node* figur) {
    // Without its shader the decal would draw as a white square: no wound then.
    const std::string& code = engine::shader_files::get("wunde.glsl");
    if (code.empty()) return nullptr;
    auto* sk = figur->find_child_of_type<engine::skeleton>();
    if (!sk) return nullptr;
    int kopf = sk->find_bone_ending_with("Head");
    if (kopf < 0) return nullptr;
    auto* halter = sk->make_child<engine::bone_attachment>("Wunde", sk->bone_name(kopf));
    auto* quad = halter->make_child<engine::mesh_instance>("WundeBild");
    quad->set_mesh(engine::primitives::quad({GROESSE, GROESSE}));
    quad->set_position(AUF_DER_STIRN);
    quad->set_cast_shadow(false);
    auto m = std::make_shared<engine::shader_material>();
    m->name = "wunde";
    m->set_code(code);
    m->mode.blend = engine::blend_mode::mix;
    m->mode.depth_write = false;
    m->mode.shadows = false;
    if (auto p = engine::asset_lookup::find("texturen/blut.png"))
        if (auto t = engine::texture::load(p->string())) m->set("tex", t);
    quad->set_material_override(m);
    return quad;
}

}  // namespace

engine::ref<engine::mesh_instance> wunde::aktualisieren(engine::node* figur, engine::ref<engine::mesh_instance> w,
                                                        float anteil) {
    if (anteil < AB_ANTEIL) {
        if (auto* d = w.get()) d->hide();
        return w;
    }
    auto* d = w.get();
    if (!d) {
        if (!figur) return nullptr;
        d = bauen(figur);
        if (!d) return nullptr;
    }
    d->show();
    if (auto* m = dynamic_cast<engine::shader_material*>(d->material_override().get()))
        m->set("staerke", staerke_fuer(anteil));
    return d;
}

}  // namespace spiel
