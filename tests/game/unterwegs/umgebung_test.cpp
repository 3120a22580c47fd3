/*
 * Checks how the game's surroundings are set up, first through static calls on bare values, then
 * by adding the whole node to a headless scene tree. Adding the node builds the city and applies
 * the light settings at once, while her car and the fill light follow on the next processed frame.
 * Tests therefore look at the tree both before and after that frame. Nodes that the setup is to
 * find by name, and the saved graphics level, have to exist before the node is added. Career data
 * and run state outlive a single test, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/environment_settings.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/schale/grafik.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/unterwegs/umgebung.hpp"
#include "game/welt/stadt.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::umgebung;

namespace {

class umgebung_test : public testing::Test {
protected:
    temp_folder ordner;
    // Declared before the tree, which is given a pointer to it: members are destroyed in reverse
    // order, so the world outlives the tree and its nodes.
    engine::physics_world physik;
    engine::scene_tree tree;
    void SetUp() override {
        // Redirected before any career data is loaded or a graphics level saved, so the test works
        // in its own temporary folder.
        engine::user_data::set_folder_override(ordner.path);
        spiel::lauf().zuruecksetzen();
        spiel::karriere::daten_verwerfen();
        tree.set_service<engine::physics_world>(&physik);
    }
    void TearDown() override {
        engine::user_data::set_folder_override({});
        spiel::karriere::daten_verwerfen();
        spiel::lauf().zuruecksetzen();
    }
};

}  // namespace

TEST_F(umgebung_test, the_start_values_give_sky_grading_fog_and_glow) {
    engine::environment_settings e;
    umgebung::start_werte(e);
    EXPECT_EQ(e.sky_top, glm::vec3(0.42f, 0.52f, 0.64f));
    EXPECT_EQ(e.sky_horizon, glm::vec3(0.72f, 0.70f, 0.66f));
    EXPECT_EQ(e.ground_horizon, glm::vec3(0.60f, 0.58f, 0.55f));
    EXPECT_FLOAT_EQ(e.sun_disc_degrees, 20.f);
    EXPECT_FLOAT_EQ(e.exposure, 1.15f);
    EXPECT_FLOAT_EQ(e.contrast, 1.08f);
    EXPECT_FLOAT_EQ(e.saturation, 1.02f);
    EXPECT_TRUE(e.fog && e.glow && e.dof_far && e.color_ramp && e.tonemap);
    EXPECT_FLOAT_EQ(e.fog_density, 0.008f);
    EXPECT_FLOAT_EQ(e.fog_height_density, 0.035f);
    // The ramp's ends are its first and last stops; dark tones lean blue-green.
    EXPECT_NEAR(e.ramp.front().z, 0.04f, 1e-4);
    EXPECT_NEAR(e.ramp.back().x, 1.0f, 1e-4);
    EXPECT_NEAR(e.ramp.back().z, 0.9f, 1e-4);
    const glm::vec3 dunkel = e.ramp[40];
    EXPECT_GT(dunkel.z, dunkel.x);
}

TEST_F(umgebung_test, the_career_tunes_the_engine_and_picks_the_paint_modulo_the_table) {
    const std::vector<glm::vec4> LACKE(8, glm::vec4(0.f, 0.f, 0.f, 1.f));
    std::vector<glm::vec4> lacke = LACKE;
    // Only entry 1 differs from the black rest, so picking a wrong index shows up in the
    // comparison.
    lacke[1] = {0.9f, 0.1f, 0.2f, 1.f};
    struct fall {
        int motor, lack;
        float bonus;
        bool neu_lackiert;
    };
    // Each engine step adds a tenth: motor 3 gives 1.3. Paint 9 in a table of 8 wraps to 9 % 8 =
    // 1, the same entry as paint 1, while -1 means no paint was chosen and the car keeps its own.
    const fall FAELLE[] = {{3, 9, 1.3f, true}, {0, -1, 1.0f, false}, {1, 1, 1.1f, true}};
    for (const auto& f : FAELLE) {
        spiel::karriere::daten_laden();
        spiel::karriere::daten["motor"] = f.motor;
        spiel::karriere::daten["lack"] = f.lack;
        spiel::fahrzeug wagen;
        const glm::vec4 vorher = wagen.lack;
        umgebung::karriere_anwenden(wagen, lacke);
        EXPECT_FLOAT_EQ(wagen.tempo_bonus, f.bonus) << f.motor;
        EXPECT_EQ(wagen.lack, f.neu_lackiert ? lacke[1] : vorher) << f.lack;
        // Without the shop's table she keeps the factory colours.
        spiel::fahrzeug ohne;
        const glm::vec4 werk = ohne.lack;
        // The career still holds the row's paint number here. An empty table has to be caught
        // before the wrap, since a remainder by zero is undefined.
        umgebung::karriere_anwenden(ohne, {});
        EXPECT_EQ(ohne.lack, werk);
    }
}

TEST_F(umgebung_test, start_up_builds_the_city_hides_the_plain_ground_and_parks_her_car_a_frame_later) {
    // Saved before the node is added, because the level is applied while it starts up.
    spiel::grafik::stufe_speichern(0);
    auto* root = tree.root();
    auto* env = root->make_child<engine::world_environment>(umgebung::UMWELT);
    auto* sonne = root->make_child<engine::directional_light>(umgebung::SONNE);
    auto* boden = root->make_child<engine::mesh_instance>(umgebung::BODEN);
    auto* u = root->make_child<umgebung>();
    EXPECT_STREQ(umgebung::WELT, "stadt");
    EXPECT_EQ(u->name(), "Umgebung");
    // No frame has run yet, so the city must be complete when make_child returns.
    ASSERT_NE(tree.get_node("Umgebung/Stadt"), nullptr);
    EXPECT_FALSE(boden->visible());
    // Level 0 was applied after the start values: thinner fog, no far blur.
    EXPECT_FLOAT_EQ(env->settings().fog_density, 0.007f);
    EXPECT_FALSE(env->settings().dof_far);
    // No day clock in this city: the night look stands in for it.
    EXPECT_FLOAT_EQ(env->settings().exposure, 1.35f);
    EXPECT_FLOAT_EQ(sonne->energy(), 0.1f);
    auto* welt = tree.root()->get_node_as<spiel::stadt>("Umgebung/Stadt");
    EXPECT_FLOAT_EQ(welt->lampen_mat->emission_energy, 10.f);
    // Nothing looking for her car during the build finds it; the fill light comes with it.
    EXPECT_EQ(tree.first_in_group(spiel::fahrzeug::ZAHRAS_AUTO), nullptr);
    EXPECT_EQ(root->get_node(umgebung::FUELLLICHT), nullptr);
    tree.process_frame(1.0 / 60);
    auto* wagen = dynamic_cast<spiel::fahrzeug*>(tree.first_in_group(spiel::fahrzeug::ZAHRAS_AUTO));
    ASSERT_NE(wagen, nullptr);
    EXPECT_EQ(wagen->name(), "Fahrzeug");
    // The car hangs from the root beside the surroundings node, not beneath it.
    EXPECT_EQ(wagen->parent(), root);
    EXPECT_NEAR(glm::distance(wagen->position(), glm::vec3(-156.f, 0.05f, 116.3f)), 0.f, 1e-4);
    // A quarter turn: yaw 0 faces +z, so she starts facing +x, which is east.
    EXPECT_NEAR(wagen->rotation().y, 1.5707963f, 1e-5);
    auto* fuell = dynamic_cast<engine::directional_light*>(root->get_node(umgebung::FUELLLICHT));
    ASSERT_NE(fuell, nullptr);
    EXPECT_FLOAT_EQ(fuell->energy(), 0.22f);
    EXPECT_FALSE(fuell->shadow());
}

TEST_F(umgebung_test, without_holder_sun_or_ground_it_still_builds_the_city_and_the_car) {
    auto* u = tree.root()->make_child<umgebung>();
    EXPECT_NE(u->get_node("Stadt"), nullptr);
    tree.process_frame(1.0 / 60);
    EXPECT_NE(tree.first_in_group(spiel::fahrzeug::ZAHRAS_AUTO), nullptr);
    // With none of the named nodes present, the fill light is left out, but the car still arrives
    // after one frame.
    EXPECT_EQ(tree.root()->get_node(umgebung::FUELLLICHT), nullptr);
}

TEST_F(umgebung_test, a_day_clock_in_the_city_keeps_the_start_values_for_itself) {
    auto* root = tree.root();
    auto* env = root->make_child<engine::world_environment>(umgebung::UMWELT);
    auto* sonne = root->make_child<engine::directional_light>(umgebung::SONNE);
    spiel::welt_fabriken f;
    f["tageszeit"] = [] {
        auto n = std::make_unique<engine::node>("Tageszeit");
        // The node joins its group inside the factory, so it can be found by group as soon as the
        // city has added it.
        n->add_to_group(umgebung::TAGESZEIT);
        return n;
    };
    root->make_child<umgebung>(std::move(f));
    // Still the start value: without a clock the night look would have raised the exposure to 1.35
    // and lowered the sun to 0.1.
    EXPECT_FLOAT_EQ(env->settings().exposure, 1.15f);
    EXPECT_FLOAT_EQ(sonne->energy(), 0.7f);
    EXPECT_EQ(env->settings().sky_top, glm::vec3(0.42f, 0.52f, 0.64f));
}
