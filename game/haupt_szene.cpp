#include "game/haupt_szene.hpp"

#include <memory>

#include "engine/anim/model_importer.hpp"
#include "engine/core/log.hpp"
#include <glm/gtc/matrix_transform.hpp>
#include "engine/io/asset_lookup.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/geschichte/karriere_wirkung.hpp"
#include "game/geschichte/klang_wache.hpp"
#include "game/geschichte/runden.hpp"
#include "game/schale/klang.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/heldin_hud.hpp"
#include "game/gegner/gegner.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/schale/grafik.hpp"
#include "game/schale/sprache.hpp"
#include "game/schale/speicher_hinweis.hpp"
#include "game/welt/stadt.hpp"
#include "game/welt/viertel.hpp"
#include "game/oberflaeche/ergebnis.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/minikarte.hpp"
#include "game/unterwegs/umgebung.hpp"

namespace spiel {

namespace {

std::shared_ptr<engine::standard_material> stoff(glm::vec3 farbe, float rauheit) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->roughness = rauheit;
    return m;
}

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
    boden->set_mesh(engine::primitives::plane({200.f, 200.f}, 0, 0, stoff({0.1f, 0.1f, 0.12f}, 0.9f)));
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
        m->set_mesh(engine::primitives::box(k.groesse, stoff(k.farbe, 0.8f)));
        m->set_position({0.f, k.groesse.y * 0.5f, 0.f});
        gelaende->add_child(std::move(body));
    }
}

// Her model from the asset pack, or a plain stand-in figure when the file is missing.
std::unique_ptr<engine::node_3d> figur_bauen() {
    if (auto pfad = engine::asset_lookup::find("figuren/zahra.fbx")) {
        std::string fehler;
        if (auto proto = engine::model_importer::load(pfad->string(), &fehler)) {
            auto f = proto->instantiate();
            f->set_name(knoten::FIGUR);
            return f;
        }
        engine::log_warn("Zahra: " + fehler);
    }
    auto f = std::make_unique<engine::node_3d>(knoten::FIGUR);
    auto* koerper = f->make_child<engine::mesh_instance>("Body");
    koerper->set_mesh(engine::primitives::capsule({.radius = 0.28f, .height = 1.7f}, stoff({0.5f, 0.3f, 0.6f}, 0.7f)));
    koerper->set_position({0.f, 0.85f, 0.f});
    return f;
}

void heldin_bauen(engine::node* root) {
    auto s = std::make_unique<spieler>(knoten::SPIELER);
    auto* form = s->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f));
    form->set_position({0.f, 0.875f, 0.f});
    s->add_child(figur_bauen());
    s->make_child<engine::camera_3d>(knoten::KAMERA);
    s->set_position(HEIM);
    s->make_child<heldin_hud>();
    root->add_child(std::move(s));
}

} // namespace

void haupt_szene_bauen(engine::node* root) {
    // The saved language first, so every text is shown in it from the first frame.
    if (root->tree()) sprache::einrichten(*root->tree());
    umwelt_bauen(root);
    gelaende_bauen(root);
    root->make_child<runden>();
    auto* wirkung = root->make_child<karriere>()->make_child<karriere_wirkung>();
    root->make_child<menue>();
    root->make_child<klang>();
    root->make_child<klang_wache>();
    root->make_child<steuerung>();
    root->make_child<speicher_hinweis>();
    heldin_bauen(root);
    // A continue pressed before the career's frame settles the outcome first.
    if (auto* hud = root->get_node_as<heldin_hud>(std::string(knoten::SPIELER) + "/" + knoten::HUD))
        hud->vor_neustart.connect(wirkung, [wirkung](bool) { wirkung->abrechnen_falls_offen(); });
    // The city root builds the city and makes the world services it has factories for.
    welt_fabriken dienste;
    dienste["minikarte"] = [] { return std::make_unique<minikarte>(); };
    dienste["viertel"] = [] { return std::make_unique<viertel>(); };
    dienste["ergebnis"] = [] { return std::make_unique<ergebnis>(); };
    // The world: sky and light, the city with its services, her car at home, the graphics level.
    root->add_child(std::make_unique<umgebung>(std::move(dienste)));
}

void testgelaende_gegner(engine::node* root) {
    struct platz {
        const char* typ;
        glm::vec3 lage;
        float naehe;
    };
    // Each waits until she comes within a few metres, so the player can look around first.
    const platz PLAETZE[] = {{"normal", {-3.f, 0.f, 7.f}, 5.f},
                             {"blocker", {3.f, 0.f, 8.f}, 6.f},
                             {"schlaeger", {0.f, 0.f, 11.f}, 7.f}};
    for (const auto& p : PLAETZE) {
        auto g = gegner::machen();
        g->typ = p.typ;
        g->wartet_bis = p.naehe;
        g->set_position(HEIM + p.lage);
        root->add_child(std::move(g));
    }
}

} // namespace spiel
