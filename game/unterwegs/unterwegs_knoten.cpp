#include "game/unterwegs/unterwegs_knoten.hpp"

#include <memory>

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

// A plain lit ground with one floor collider under everything. The crates that stood on the
// street before her door while the city did not exist yet are gone: her car starts there.
void gelaende_bauen(engine::node* root) {
    auto* boden = root->make_child<engine::mesh_instance>(umgebung::BODEN);
    boden->set_mesh(engine::primitives::plane({200.f, 200.f}, 0, 0, schlichter_stoff({0.1f, 0.1f, 0.12f}, 0.f, 0.9f)));
    boden->set_cast_shadow(false);
    boden->set_visible(false);  // the city's own ground lies over it

    auto feld = std::make_unique<engine::static_body>("Bodenfeld");
    feld->add_shape(engine::shape::box({2000.f, 0.5f, 2000.f}), glm::translate(glm::mat4(1.f), {0.f, -0.5f, 0.f}));
    feld->set_collision_layer(engine::LAYER_WORLD);
    root->add_child(std::move(feld));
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
