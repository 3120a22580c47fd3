#include "game/unterwegs/unterwegs_knoten.hpp"

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/physics/collision_shape.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/unterwegs/fahndung.hpp"
#include "game/unterwegs/touch_anbindung.hpp"
#include "game/unterwegs/umgebung.hpp"
#include "game/unterwegs/verkehr.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/schlichter_stoff.hpp"

namespace spiel {

namespace {

void umwelt_bauen(engine::node* root) {
    auto* env = root->make_child<engine::world_environment>(umgebung::UMWELT);
    auto& e = env->settings();
    e.sky_top = {0.05f, 0.08f, 0.16f};
    e.sky_horizon = {0.32f, 0.26f, 0.34f};
    e.ground_horizon = {0.2f, 0.18f, 0.22f};
    e.ground_bottom = {0.05f, 0.05f, 0.06f};
    e.ambient_color = {0.16f, 0.18f, 0.26f};
    e.ambient_energy = 1.0f;
    e.fog = true;
    e.fog_color = {0.24f, 0.22f, 0.3f};
    e.glow = true;

    auto* sonne = root->make_child<engine::directional_light>(umgebung::SONNE);
    sonne->set_rotation({glm::radians(-48.f), glm::radians(-35.f), 0.f});
    sonne->set_color({1.f, 0.9f, 0.78f});
    sonne->set_energy(1.3f);
    sonne->set_shadow(true);
}

// A plain lit ground with one floor collider under everything, and a few boxes to walk round.
void gelaende_bauen(engine::node* root) {
    auto* boden = root->make_child<engine::mesh_instance>(umgebung::BODEN);
    boden->set_mesh(engine::primitives::plane({200.f, 200.f}, 0, 0, schlichter_stoff({0.1f, 0.1f, 0.12f}, 0.f, 0.9f)));
    boden->set_cast_shadow(false);
    boden->set_visible(false);  // the city's own ground lies over it

    auto feld = std::make_unique<engine::static_body>("Bodenfeld");
    feld->add_shape(engine::shape::box({2000.f, 0.5f, 2000.f}), glm::translate(glm::mat4(1.f), {0.f, -0.5f, 0.f}));
    feld->set_collision_layer(engine::LAYER_WORLD);
    root->add_child(std::move(feld));

    struct kiste {
        glm::vec3 lage, groesse, farbe;
    };
    const kiste KISTEN[] = {
        {{4.f, 0.f, 6.f}, {2.f, 1.2f, 2.f}, {0.55f, 0.32f, 0.2f}},
        {{-5.f, 0.f, 9.f}, {3.f, 2.5f, 1.5f}, {0.3f, 0.36f, 0.5f}},
        {{9.f, 0.f, 4.f}, {1.2f, 0.8f, 1.2f}, {0.5f, 0.48f, 0.4f}},
        {{-8.f, 0.f, 3.f}, {1.5f, 4.f, 6.f}, {0.42f, 0.4f, 0.44f}},
        {{0.f, 0.f, 13.f}, {12.f, 3.f, 1.f}, {0.36f, 0.3f, 0.3f}},
    };
    auto* gelaende = root->make_child<engine::node_3d>("Testgelaende");
    gelaende->set_position(HEIM);  // on the street in front of her door, clear of the house row
    int i = 0;
    for (const auto& k : KISTEN) {
        auto body = std::make_unique<engine::static_body>("Kiste" + std::to_string(++i));
        body->set_position(k.lage);
        body->add_shape(engine::shape::box(k.groesse * 0.5f),
                        glm::translate(glm::mat4(1.f), {0.f, k.groesse.y * 0.5f, 0.f}));
        auto* m = body->make_child<engine::mesh_instance>("Mesh");
        m->set_mesh(engine::primitives::box(k.groesse, schlichter_stoff(k.farbe, 0.f, 0.8f)));
        m->set_position({0.f, k.groesse.y * 0.5f, 0.f});
        gelaende->add_child(std::move(body));
    }
}

}  // namespace

void unterwegs_knoten_einsetzen(engine::node* root, welt_fabriken dienste) {
    umwelt_bauen(root);
    gelaende_bauen(root);
    // The touch controls read her and the cars through this folder.
    if (auto* st = root->get_node_as<steuerung>(knoten::STEUERUNG))
        st->touch_quelle_setzen(std::make_unique<touch_anbindung>());
    dienste["verkehr"] = [] { return std::make_unique<verkehr>(); };
    dienste["fahndung"] = [] { return std::make_unique<fahndung>(); };
    root->add_child(std::make_unique<umgebung>(std::move(dienste)));
}

}  // namespace spiel
