// The car's body: every model of the pack and a made-up one normalised from their mesh boxes,
// the box-built car, paint, lamps and the light bar.
#include <algorithm>
#include <filesystem>

#include "engine/render/mesh.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "game/gemeinsam/tageszeit_ziel.hpp"
#include "game/welt/modell_normierung.hpp"
#include "tests/fixtures/anim/gltf_writer.hpp"
#include "tests/game/unterwegs/auto_testboden.hpp"

using spiel::fahrzeug;
using spiel::modell_normierung;

namespace {

engine::mesh_instance* mesh_namens(engine::node* n, const std::string& name) {
    return dynamic_cast<engine::mesh_instance*>(n->find_child(name, true));
}

engine::standard_material* material(engine::mesh_instance* m, size_t s = 0) {
    return dynamic_cast<engine::standard_material*>(m->active_material(s).get());
}

// A box of triangles from min to max, for fixture meshes.
fixture::gltf_primitive kasten(glm::vec3 a, glm::vec3 b, int mat) {
    fixture::gltf_primitive p;
    for (int i = 0; i < 8; ++i) p.positions.push_back({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
    p.normals.assign(8, glm::vec3(0, 1, 0));
    p.indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                 2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7};
    p.material = mat;
    return p;
}

}  // namespace

// Every model of the pack: lamps to the front, the table's length, on the origin, four wheels
// of which two in front, lamp materials on the lamp meshes only, the collision box from the
// measured body, a light bar only on the police car.
TEST_F(auto_testboden, every_model_of_the_pack_is_normalised_from_its_mesh_boxes) {
    struct zeile {
        const char* datei;
        float laenge;
        bool polizei;
    };
    const zeile ZEILEN[] = {
        {"kiri86.glb", 4.3f, false},          {"shvan92.glb", 4.8f, false},
        {"fairheaven_lt80.glb", 5.1f, false}, {"fairheaven_sw84.glb", 5.1f, false},
        {"fairheaven_taxi.glb", 5.1f, false}, {"fairheaven_polizei.glb", 5.1f, true},
    };
    float x = 0.f;
    for (const auto& z : ZEILEN) {
        SCOPED_TRACE(z.datei);
        const std::string pfad = std::string("fahrzeuge/") + z.datei;
        if (!engine::asset_lookup::exists(pfad)) GTEST_SKIP() << "asset pack not present";
        auto* a = wagen(pfad, {x += 8.f, 0, 0}, 0.7f);
        ASSERT_TRUE(a->hat_modell());
        EXPECT_FLOAT_EQ(fahrzeug::ziel_laenge(pfad), z.laenge);
        EXPECT_EQ(a->is_in_group("polizei"), z.polizei);
        EXPECT_TRUE(a->is_in_group("fahrzeug"));
        EXPECT_EQ(a->collision_mask() & engine::LAYER_BYSTANDERS, engine::LAYER_BYSTANDERS);

        auto* k = a->karosserie();
        // The wheels now hang under the body beside the model: measure both.
        const engine::aabb box = modell_normierung::box_in(*k, *k);
        EXPECT_NEAR(box.size().z, z.laenge, 0.01f);
        EXPECT_NEAR(box.min.y, 0.f, 1e-3f);
        EXPECT_NEAR(box.center().x, 0.f, 1e-3f);
        EXPECT_NEAR(box.center().z, 0.f, 1e-3f);
        auto* vorn = modell_normierung::front_knoten(*a->modell());
        ASSERT_NE(vorn, nullptr);
        EXPECT_GT(modell_normierung::box_in(*vorn, *k).center().z, box.size().z * 0.3f);
        EXPECT_NEAR(a->modell()->rotation().y, 0.f, 1e-4f);  // the pack's cars already face +z

        ASSERT_EQ(a->raeder.size(), 4u);
        ASSERT_EQ(a->vorderraeder.size(), 2u);
        for (auto* h : a->vorderraeder) EXPECT_GT(h->position().z, 0.5f);
        // The rims spin with their tyres: each wheel came over whole, rim included.
        for (auto* r : a->raeder) EXPECT_EQ(r->child_count(), 1u);

        EXPECT_EQ(mesh_namens(a, "Brakelights")->material_override(), a->brems_mat);
        EXPECT_EQ(mesh_namens(a, "Headlights")->material_override(), a->licht_mat);
        EXPECT_EQ(mesh_namens(a, "Headlights_glass")->material_override(), nullptr);
        EXPECT_EQ(mesh_namens(a, "Body")->material_override(), nullptr);

        const engine::aabb rumpf = modell_normierung::box_in(*a->modell(), *k);
        const glm::vec3 h = a->huelle()->get_shape().half_extents() * 2.f;
        EXPECT_NEAR(h.x, rumpf.size().x * 0.95f, 1e-3f);
        EXPECT_NEAR(h.y, 1.1f, 1e-6f);
        EXPECT_NEAR(h.z, rumpf.size().z * 0.97f, 1e-3f);
        ASSERT_EQ(a->scheinwerfer.size(), 2u);
        for (auto* l : a->scheinwerfer) {
            EXPECT_FALSE(l->visible());
            EXPECT_NEAR(l->position().z, rumpf.max.z + 0.05f, 1e-3f);
            // Shining forward and a little down.
            const glm::vec3 d = -glm::vec3(l->transform()[2]);
            EXPECT_GT(d.z, 0.99f);
            EXPECT_LT(d.y, -0.05f);
        }
        EXPECT_EQ(a->blaulichter.size(), z.polizei ? 2u : 0u);
        if (z.polizei) {
            EXPECT_FLOAT_EQ(a->blaulichter[0]->color().r, 1.0f);  // red first
            EXPECT_FLOAT_EQ(a->blaulichter[1]->color().b, 1.0f);
            EXPECT_FLOAT_EQ(a->blaulichter[0]->energy(), 0.f);
        }
        EXPECT_NE(a->find_child("AutoSchatten", false), nullptr);
        auto* lack = material(mesh_namens(a, "Body"));
        ASSERT_NE(lack, nullptr);
        EXPECT_TRUE(lack->clearcoat_enabled);
        EXPECT_FLOAT_EQ(lack->clearcoat_roughness, 0.12f);
    }
}

// A model of our own that breaks every habit of the pack: it lies across (lamps to -x), is 2 m
// long, nests rims under wheels, has a steering wheel and a glass lamp cover, and its paint
// material is spelt in mixed case.
TEST_F(auto_testboden, a_model_lying_across_is_turned_measured_after_the_turn_and_dropped) {
    temp_folder pack;
    std::filesystem::create_directories(pack.path / "fahrzeuge");
    fixture::gltf_document d;
    d.materials = {{.name = "Probe_BodyMat", .color = {0.2f, 0.8f, 0.2f, 1.f}}, {.name = "glass"}, {.name = "rubber"}};
    auto mesh = [&](const char* name, glm::vec3 a, glm::vec3 b, int mat) {
        d.meshes.push_back({name, {kasten(a, b, mat)}});
        return static_cast<int>(d.meshes.size()) - 1;
    };
    // Across x from -1 to 1 (2 m), 0.8 m wide in z, standing 0.5 m up.
    int root = d.add_node({.name = "Probe"});
    d.add_node({.name = "Body", .mesh = mesh("Body", {-1.f, 0.5f, -0.4f}, {1.f, 1.2f, 0.4f}, 0)}, root);
    d.add_node({.name = "Headlights", .mesh = mesh("Headlights", {-1.05f, 0.8f, -0.3f}, {-0.95f, 0.9f, 0.3f}, 0)},
               root);
    d.add_node(
        {.name = "Headlights_Glass", .mesh = mesh("Headlights_Glass", {-1.1f, 0.8f, -0.3f}, {-1.05f, 0.9f, 0.3f}, 1)},
        root);
    d.add_node({.name = "Brakelights", .mesh = mesh("Brakelights", {0.95f, 0.8f, -0.3f}, {1.05f, 0.9f, 0.3f}, 0)},
               root);
    for (auto [name, x] : {std::pair{"Wheel_Vorn", -0.7f}, std::pair{"Wheel_Hinten", 0.7f}}) {
        int w = d.add_node(
            {.name = name, .t = {x, 0.5f, 0.f}, .mesh = mesh(name, {-0.3f, -0.3f, -0.1f}, {0.3f, 0.3f, 0.1f}, 2)},
            root);
        d.add_node(
            {.name = std::string(name) + "_Rim", .mesh = mesh("Rim", {-0.2f, -0.2f, 0.f}, {0.2f, 0.2f, 0.12f}, 2)}, w);
    }
    d.add_node({.name = "SteeringWheel",
                .t = {-0.3f, 1.f, 0.2f},
                .mesh = mesh("Steer", {-0.1f, -0.1f, -0.02f}, {0.1f, 0.1f, 0.02f}, 2)},
               root);
    d.add_node({.name = "RoofLightbar", .mesh = mesh("Bar", {-0.2f, 1.2f, -0.3f}, {0.2f, 1.3f, 0.3f}, 0)}, root);
    ASSERT_TRUE(d.write_glb((pack.path / "fahrzeuge" / "probe_polizei.glb").string()));
    engine::asset_lookup::set_roots_override({pack.path});

    auto* a = wagen("fahrzeuge/probe_polizei.glb");
    ASSERT_TRUE(a->hat_modell());
    EXPECT_TRUE(a->is_in_group("polizei"));
    auto* k = a->karosserie();
    // Lamps at -x: turned by -atan2(-1, 0) = +90 degrees, so -x becomes +z.
    EXPECT_NEAR(a->modell()->rotation().y, glm::radians(90.f), 1e-3f);
    const engine::aabb box = modell_normierung::box_in(*k, *k);
    // Measured after the turn: the 2.15 m lamp-to-lamp length, not the 0.8 m width.
    EXPECT_NEAR(box.size().z, 4.3f, 0.01f);
    EXPECT_NEAR(box.min.y, 0.f, 1e-3f);
    EXPECT_NEAR(box.center().z, 0.f, 1e-3f);
    EXPECT_GT(modell_normierung::box_in(*modell_normierung::front_knoten(*a->modell()), *k).center().z, 1.5f);
    // Two outer wheels; the one under the lamps is the front wheel.
    ASSERT_EQ(a->raeder.size(), 2u);
    ASSERT_EQ(a->vorderraeder.size(), 1u);
    EXPECT_EQ(a->vorderraeder[0]->name(), "Wheel_Vorn_Halter");
    EXPECT_EQ(mesh_namens(a, "Headlights_Glass")->material_override(), nullptr);
    EXPECT_EQ(mesh_namens(a, "Brakelights")->material_override(), a->brems_mat);
    // The wheel kept its place in the world when it moved under its spin node.
    auto* rad = a->find_child("Wheel_Hinten", true)->as_node_3d();
    // 0.7 m behind the middle, doubled, less the 0.05 m the lamps lie off centre.
    EXPECT_NEAR(a->to_local(rad->global_position()).z, -1.45f, 0.01f);
    ASSERT_EQ(a->blaulichter.size(), 2u);
    EXPECT_NEAR(a->blaulichter[1]->position().y - a->blaulichter[0]->position().y, 0.f, 1e-4f);
    EXPECT_TRUE(material(mesh_namens(a, "Body"))->clearcoat_enabled);
}

// Name rules on their own.
TEST(modell_normierung, lamp_meshes_paint_names_and_the_front_turn) {
    using art = modell_normierung::lampen_art;
    const std::pair<const char*, art> LAMPEN[] = {
        {"Brakelights", art::bremse}, {"brakelight_L", art::bremse},    {"Headlights", art::licht},
        {"HEADLIGHTS_2", art::licht}, {"Headlights_glass", art::keine}, {"brakelight_Glass", art::keine},
        {"Body", art::keine},         {"Headlight", art::keine},
    };
    for (auto [name, erwartet] : LAMPEN) EXPECT_EQ(modell_normierung::lampe(name), erwartet) << name;
    EXPECT_TRUE(modell_normierung::ist_bodymat("kiri86_bodymat"));
    EXPECT_TRUE(modell_normierung::ist_bodymat("Car_BODYMAT.001"));
    EXPECT_FALSE(modell_normierung::ist_bodymat("body_mat"));
    const std::pair<glm::vec3, float> DREHUNG[] = {
        {{0, 0, 1}, 0.f}, {{0, 0, -1}, -3.14159265f}, {{1, 0, 0}, -1.5707963f}, {{-1, 0, 0}, 1.5707963f}};
    for (auto [d, w] : DREHUNG) EXPECT_NEAR(std::abs(modell_normierung::front_drehung(d)), std::abs(w), 1e-5f);
    // A model with its lamps at -z is turned round, so it drives with its lamps in front.
    const glm::vec3 hinten{0, 0, -1};
    const float w = modell_normierung::front_drehung(hinten);
    EXPECT_NEAR(std::sin(w) * hinten.z + std::cos(w) * hinten.x, 0.f, 1e-5f);
    EXPECT_NEAR(std::cos(w) * hinten.z - std::sin(w) * hinten.x, 1.f, 1e-5f);
    engine::aabb flach;
    flach.expand(glm::vec3(0.f));
    EXPECT_FLOAT_EQ(modell_normierung::laengen_faktor(4.3f, flach), 430.f);  // a flat model is not divided by 0
}

// Without the model file the car is built of boxes: fixed paint, lamps always lit, no lamp
// materials, four wheels.
TEST_F(auto_testboden, a_missing_model_file_gives_the_box_built_car) {
    auto* a = wagen("fahrzeuge/gibt_es_nicht.glb");
    EXPECT_FALSE(a->hat_modell());
    EXPECT_EQ(a->brems_mat, nullptr);
    EXPECT_EQ(a->raeder.size(), 4u);
    EXPECT_EQ(a->vorderraeder.size(), 2u);
    EXPECT_TRUE(a->scheinwerfer.empty());
    EXPECT_TRUE(a->blaulichter.empty());
    const glm::vec3 h = a->huelle()->get_shape().half_extents() * 2.f;
    EXPECT_NEAR(h.x, 1.9f, 1e-5f);
    EXPECT_NEAR(h.z, 4.3f, 1e-5f);
    auto* rumpf = material(mesh_namens(a, "Rumpf"));
    const glm::vec4 vorher = rumpf->albedo;
    a->lack_setzen({1, 0, 0, 1});
    EXPECT_EQ(material(mesh_namens(a, "Rumpf"))->albedo, vorher);
    int strahlen = 0;
    std::vector<engine::spot_light*> lichter;
    a->find_children_of_type<engine::spot_light>(lichter);
    for (auto* l : lichter) strahlen += l->visible() ? 1 : 0;
    EXPECT_EQ(strahlen, 2);
    // It keeps its speed in mind though it has no lamps to switch.
    a->tempo = 3.f;
    a->lichter_setzen(1.f / 60);
    EXPECT_FLOAT_EQ(a->tempo_vorher, 3.f);
}

// Paint: alpha 0 keeps the model's colour but adds the lacquer; any alpha repaints; before the
// car enters, the colour is only kept and applied when the body is built.
TEST_F(auto_testboden, paint_before_and_after_the_body_is_built) {
    if (!engine::asset_lookup::exists(fahrzeug::MODELL)) GTEST_SKIP() << "asset pack not present";
    auto* eigen = wagen();
    auto* e = material(mesh_namens(eigen, "Body"));
    EXPECT_NE(glm::vec3(e->albedo), glm::vec3(0.9f, 0.1f, 0.1f));
    EXPECT_TRUE(e->clearcoat_enabled);
    const float metall = e->metallic;

    auto vorher = std::make_unique<fahrzeug>();
    vorher->lack_setzen({0.9f, 0.1f, 0.1f, 0.5f});
    EXPECT_EQ(vorher->lack, glm::vec4(0.9f, 0.1f, 0.1f, 0.5f));
    auto* b = tree.root()->add_child(std::move(vorher));
    for (const char* teil : {"Body", "Roof", "Pillars"}) {
        auto* m = material(mesh_namens(b, teil));
        EXPECT_EQ(m->albedo, glm::vec4(0.9f, 0.1f, 0.1f, 1.f)) << teil;
        EXPECT_FLOAT_EQ(m->metallic, 0.6f);
        EXPECT_FLOAT_EQ(m->roughness, 0.35f);
        EXPECT_EQ(m->albedo_texture, nullptr);
    }
    // The other car of the same model keeps its own colour: paint copies are per car.
    EXPECT_FLOAT_EQ(material(mesh_namens(eigen, "Body"))->metallic, metall);
    // The shop paints later; the lacquer's sharpness stays what the body got.
    b->lack_setzen({0.1f, 0.2f, 0.9f, 1.f});
    auto* m = material(mesh_namens(b, "Body"));
    EXPECT_EQ(m->albedo, glm::vec4(0.1f, 0.2f, 0.9f, 1.f));
    EXPECT_FLOAT_EQ(m->clearcoat_roughness, 0.12f);
    EXPECT_FLOAT_EQ(m->clearcoat, 1.0f);
    EXPECT_EQ(material(mesh_namens(b, "Seats"))->name, "interior");
}

// Lamp states of a model car, step by step, at night.
TEST_F(auto_testboden, lamp_states_follow_service_braking_and_the_night) {
    if (!engine::asset_lookup::exists(fahrzeug::MODELL)) GTEST_SKIP() << "asset pack not present";
    struct uhr : engine::node, spiel::tageszeit_ziel {
        uhr() : engine::node("Tageszeit") { add_to_group(GRUPPE); }
    };
    auto* u = tree.root()->make_child<uhr>();
    u->nacht = 1.f;
    auto* a = wagen();
    const float dt = 1.f / 60;
    struct schritt {
        const char* was;
        bool ki;
        float tempo;
        float bremse, licht;
        float nacht = 1.f;
    };
    const schritt SCHRITTE[] = {
        {"parked: dark", false, 0.f, 0.f, 0.f},
        {"in service, standing: brake lamps full", true, 0.f, 4.0f, 7.0f},
        {"rolling off", true, 2.f, 0.6f, 7.0f},
        {"easing off slower than 4 m/s2", true, 1.95f, 0.6f, 7.0f},
        {"braking harder", true, 1.8f, 4.0f, 7.0f},
        {"at dusk the lit lamps keep their brightness", true, 2.0f, 0.6f, 7.0f, 0.2f},
        {"out of service: dark", false, 2.0f, 0.f, 0.f, 0.2f},
        {"back in service at dusk", true, 2.0f, 0.6f, 3.8f, 0.2f},
    };
    for (const auto& st : SCHRITTE) {
        u->nacht = st.nacht;
        a->ki = st.ki;
        a->tempo = st.tempo;
        a->lichter_setzen(dt);
        EXPECT_FLOAT_EQ(a->brems_mat->emission_energy, st.bremse) << st.was;
        EXPECT_FLOAT_EQ(a->licht_mat->emission_energy, st.licht) << st.was;
    }
    // No day clock: head lamps at 3.
    tree.root()->remove_child(u).reset();
    a->ki = false;
    a->lichter_setzen(dt);
    a->ki = true;
    a->lichter_setzen(dt);
    EXPECT_FLOAT_EQ(a->licht_mat->emission_energy, 3.f);
}

// The car's own camera does not take the view from the scene, and its hint waits hidden.
TEST_F(auto_testboden, a_new_car_adds_camera_hint_layer_and_shadow_without_taking_the_view) {
    auto* a = wagen();
    ASSERT_NE(a->kamera, nullptr);
    EXPECT_TRUE(a->kamera->is_top_level());
    EXPECT_FLOAT_EQ(a->kamera->fov(), 70.f);
    ASSERT_NE(a->hinweis_ebene(), nullptr);
    EXPECT_EQ(a->hinweis_ebene()->layer(), 12);
    EXPECT_FALSE(a->hinweis_ebene()->visible());
    auto* sch = dynamic_cast<engine::mesh_instance*>(a->find_child("AutoSchatten", false));
    ASSERT_NE(sch, nullptr);
    EXPECT_FALSE(sch->cast_shadow());
    EXPECT_NEAR(sch->position().y, 0.035f, 1e-6f);
    const glm::vec3 g = sch->get_mesh()->bounds().size();
    EXPECT_NEAR(g.x, 2.6f, 1e-4f);
    EXPECT_NEAR(g.z, 5.4f, 1e-4f);
}
