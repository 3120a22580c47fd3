/*
 * bauen hangs the model under a holder node and turns, scales and centres it by boxes measured in
 * the holder's frame, so each measurement includes the steps before it. The caller's generator is
 * drawn from in a fixed order: wheels, then meshes, then the two tilt angles. Adding, dropping or
 * moving a draw changes this wreck and everything built later from the same generator.
 */
#include "game/welt/wrack_bau.hpp"

#include "game/welt/schlichter_stoff.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/model_prototype.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/welt/modell_normierung.hpp"

namespace spiel {

namespace {

std::string klein(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Every node below `n` in the file's order, parents first.
void alle(engine::node& n, const std::function<void(engine::node&)>& f) {
    for (const auto& c : n.children()) {
        f(*c);
        alle(*c, f);
    }
}

}  // namespace

float wrack_bau::laenge(const std::string& datei) {
    if (datei == "shvan92.glb") return 4.8f;
    if (datei == "fairheaven_lt80.glb" || datei == "fairheaven_sw84.glb") return 5.1f;
    return 4.3f;
}

const std::shared_ptr<engine::standard_material>& wrack_bau::rost() {
    // Made at the first call and shared by all wrecks, so a change to this material shows on each
    // of them.
    static const auto m = benannter_stoff("wrack_rost", {0.16f, 0.09f, 0.06f}, 0.95f, 0.25f);
    return m;
}

const std::shared_ptr<engine::standard_material>& wrack_bau::russ() {
    static const auto m = benannter_stoff("wrack_russ", {0.04f, 0.035f, 0.03f}, 1.f, 0.f);
    return m;
}

std::unique_ptr<engine::node_3d> wrack_bau::bauen(const engine::model_prototype& modell, const std::string& datei,
                                                  const glm::vec3& ort, float gier, engine::pcg32& z) {
    auto halter = std::make_unique<engine::node_3d>("Wrack");
    halter->set_position(ort);
    halter->set_yaw(gier);
    auto* m = halter->add_child(modell.instantiate());

    // Head lamps forward, along the holder's +z.
    const engine::aabb box = modell_normierung::box_in(*m, *halter);
    // The offset from the car's centre to its front node gives the turn; a model without such a
    // node keeps its own heading.
    if (auto* vorn = modell_normierung::front_knoten(*m)) {
        const glm::vec3 d = modell_normierung::box_in(*vorn, *halter).center() - box.center();
        m->rotate_y(modell_normierung::front_drehung(d));
    }
    // Measured again because the turn may have changed the extent along z.
    const float k = modell_normierung::laengen_faktor(laenge(datei), modell_normierung::box_in(*m, *halter));
    m->set_scale(m->scale() * k);

    alle(*m, [&](engine::node& n) {
        // The draw comes last in the condition, so only nodes named with "Wheel" use up a number.
        if (auto* n3 = n.as_node_3d(); n3 && n.name().find("Wheel") != std::string::npos && z.randf() < 0.75f)
            n3->set_visible(false);
    });
    alle(*m, [&](engine::node& n) {
        auto* mi = dynamic_cast<engine::mesh_instance*>(&n);
        if (!mi) return;
        const std::string name = klein(n.name());
        if (name.find("glass") != std::string::npos || name.find("window") != std::string::npos) {
            mi->set_visible(false);
            return;
        }
        // Glass has returned already and takes no draw.
        mi->set_material_override(z.randf() < 0.6f ? rost() : russ());
        mi->set_visibility_range_end(SICHT);
    });

    // Centred on the holder's axis and sunk onto its rims.
    const engine::aabb b = modell_normierung::box_in(*m, *halter);
    const glm::vec3 mitte = b.center();
    // With b.min.y at 0.1 the model moves by -0.32, which leaves its lowest point at -0.22.
    m->set_position(m->position() + glm::vec3(-mitte.x, -SENKEN - b.min.y, -mitte.z));

    const float rollen = z.randf_range(-0.06f, 0.06f);
    const float nicken = z.randf_range(-0.04f, 0.04f);
    halter->set_rotation({nicken, gier, rollen});

    const glm::vec3 g = modell_normierung::box_in(*m, *halter).size();
    auto koerper = std::make_unique<engine::static_body>("Koerper");
    // The box takes half extents: 1.2 high and lifted by 0.6, it reaches from the holder's origin
    // up to 1.2.
    koerper->add_shape(engine::shape::box(glm::vec3(g.x * 0.95f, 1.2f, g.z * 0.97f) * 0.5f),
                       glm::translate(glm::mat4(1.f), {0.f, 0.6f, 0.f}));
    halter->add_child(std::move(koerper));
    return halter;
}

}  // namespace spiel
