/*
 * Covers the graphics level from its choice to its effects: the default per platform, the stored
 * value, and what applying a level changes in renderer, main loop and scene. The first fixture
 * isolates the settings folder, the platform overrides and the shared run state; the second adds a
 * small scene with the nodes a level is expected to change. Applying a level also remembers it in
 * the run state, and that remembered value wins over the file until it is reset.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/io/user_data.hpp"
#include "engine/platform/os.hpp"
#include "game/schale/grafik.hpp"
#include "game/steuerung/steuerung.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::grafik;
using spiel::steuerung;

namespace {

// Base fixture. The run state is reset before and after a test because a remembered level would
// otherwise hide the file or platform default that the next test wants to see.
class grafik_test : public testing::Test {
protected:
    temp_folder ordner;
    void SetUp() override {
        engine::user_data::set_folder_override(ordner.path);
        spiel::lauf().zuruecksetzen();
    }
    void TearDown() override {
        engine::user_data::set_folder_override({});
        engine::os::clear_overrides();
        spiel::lauf().zuruecksetzen();
    }
};

}  // namespace

TEST_F(grafik_test, level_without_a_file_follows_the_platform) {
    struct fall {
        bool web, phone;
        int stufe;
    } faelle[] = {{false, false, 1}, {true, false, 0}, {true, true, 0}, {false, true, 0}};
    // No settings file exists in the fresh folder, so the result depends on the two overrides
    // alone: only neither web nor phone gives 1, the other three combinations give 0.
    for (auto f : faelle) {
        engine::os::override_web(f.web);
        engine::os::override_phone(f.phone);
        EXPECT_EQ(grafik::stufe_laden(), f.stufe) << "web " << f.web << " phone " << f.phone;
        EXPECT_EQ(grafik::handy(), f.phone);
    }
}

TEST_F(grafik_test, stored_levels_are_clamped_and_the_last_saved_one_wins) {
    // Numbers are pulled into 0 to 2, so 7 becomes 2 and -1 becomes 0. The quoted word is no
    // number and yields 1, the desktop default. Loading does not remember its result, or the
    // second round would still return 2.
    for (auto [roh, stufe] : {std::pair{"7", 2}, {"-1", 0}, {"2", 2}, {"\"hoch\"", 1}}) {
        temp_folder::write(ordner / "einstellungen.cfg", std::string("[grafik]\nstufe = ") + roh + "\n");
        EXPECT_EQ(grafik::stufe_laden(), stufe) << roh;
    }
    grafik::stufe_speichern(0);
    // Written after the save so that file and remembered level disagree; otherwise the next check
    // could not tell which of them was used.
    temp_folder::write(ordner / "einstellungen.cfg", "[grafik]\nstufe = 2\n");
    EXPECT_EQ(grafik::stufe_laden(), 0);  // remembered, the file is not read again
    // A value of -1 means nothing is remembered, so the next load goes back to the file.
    spiel::lauf().merker_stufe = -1;
    EXPECT_EQ(grafik::stufe_laden(), 2);
}

// ---- applying a level to the main scene

#include "engine/core/main_loop.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/schale/grafik_ziel.hpp"

namespace {

// Stand-ins for the city root and its spawners: they keep what the level hands them.
struct ziel_knoten : engine::node, spiel::grafik_ziel {
    explicit ziel_knoten(std::string n) : engine::node(std::move(n)) {}
    // The -1 start lies outside the values handed over in these tests, so a target that was never
    // reached fails its check. The bool is stored as 0 or 1.
    int einfach = -1, anzahl = -1, stufe = -1;
    void einfach_setzen(bool an) override { einfach = an; }
    void anzahl_setzen(int n) override { anzahl = n; }
    void stufe_setzen(int s) override { stufe = s; }
};

// Scene fixture. The nodes are owned by the tree, and the raw pointers here only serve to read
// them back after a level was applied.
class grafik_szene : public grafik_test {
protected:
    engine::gl_device dev;
    engine::renderer r{dev};
    engine::scene_tree tree;
    engine::main_loop schleife{tree};
    engine::world_environment* env = nullptr;
    engine::directional_light* sonne = nullptr;
    engine::camera_3d* cam = nullptr;
    engine::omni_light* punkt = nullptr;
    engine::spot_light *spot_an = nullptr, *spot_aus = nullptr;
    ziel_knoten *stadt = nullptr, *verkehr = nullptr, *passanten = nullptr, *leben = nullptr, *tiere = nullptr;

    void SetUp() override {
        grafik_test::SetUp();
        // The call under test gets just a root node and a level, so renderer and main loop are
        // offered as services of the tree.
        tree.set_service<engine::renderer>(&r);
        tree.set_service<engine::main_loop>(&schleife);
        auto* root = tree.root();
        env = root->make_child<engine::world_environment>("Umwelt");
        // Glow and the sun's shadow start switched off, so finding them on later proves that the
        // level turned them on.
        env->settings().glow = false;
        sonne = root->make_child<engine::directional_light>("Sonne");
        sonne->set_shadow(false);
        cam = root->make_child<engine::camera_3d>("Kamera");
        auto* umgebung = root->make_child<engine::node>("Umgebung");
        stadt = umgebung->make_child<ziel_knoten>("Stadt");
        verkehr = stadt->make_child<ziel_knoten>("Verkehr");
        passanten = stadt->make_child<ziel_knoten>("Passanten");
        leben = stadt->make_child<ziel_knoten>("Leben");
        tiere = stadt->make_child<ziel_knoten>("Tiere");
        auto* lampe = stadt->make_child<engine::node_3d>("Lampe");
        punkt = lampe->make_child<engine::omni_light>("Licht");
        spot_an = lampe->make_child<engine::spot_light>("Kegel");
        // Must be set before a level is first applied: the shadow state found then decides whether
        // this light may have shadows at higher levels.
        spot_an->set_shadow(true);
        spot_aus = lampe->make_child<engine::spot_light>("Kegel2");
    }
    void TearDown() override {
        // remove_child hands over ownership and reset() destroys the camera at once, while the
        // tree still exists. The pointer cam must not be used after this.
        tree.root()->remove_child(cam).reset();
        grafik_test::TearDown();
    }
};

}  // namespace

TEST_F(grafik_szene, every_row_of_the_level_table_reaches_the_view_and_the_scene) {
    ASSERT_EQ(engine::camera_3d::current(tree), cam);
    // Expected values for one level; the row index is the level. Rows are filled by position, so a
    // new field has to go into the same place in all three.
    struct spalte {
        int msaa;
        bool fxaa;
        float skala;
        engine::shadow_quality guete;
        float nebel;
        int einfach, verkehr, passanten;
        float sicht;
        int hz;
        bool dof;
        float sonnen_schatten;
        bool punkt_schatten, spot_schatten;
        int atlas;
    } tabelle[] = {
        {2, false, 0.8f, engine::shadow_quality::low, 0.007f, 1, 4, 12, 160.f, 30, false, 22.f, false, false, 1024},
        {2, true, 1.0f, engine::shadow_quality::medium, 0.0085f, 0, 7, 20, 260.f, 60, true, 50.f, false, false, 2048},
        {4, true, 1.0f, engine::shadow_quality::high, 0.005f, 0, 10, 28, 600.f, 60, true, 70.f, true, true, 4096},
    };
    // Level 2 comes first and again last. The spot light loses its shadow at 0 and 1 and must get
    // it back at the end, which fails if the code takes the switched-off state for the light's
    // original one.
    for (int stufe : {2, 0, 1, 2}) {
        SCOPED_TRACE(stufe);
        const spalte& w = tabelle[stufe];
        // A value other than the expected 4 is set before each round, so the later check cannot
        // pass on a leftover.
        schleife.set_max_steps(9);
        grafik::anwenden(tree.root(), stufe);
        auto& e = r.settings();
        EXPECT_EQ(e.msaa(), w.msaa);
        EXPECT_EQ(e.fxaa(), w.fxaa);
        EXPECT_FLOAT_EQ(e.render_scale(), w.skala);
        EXPECT_EQ(e.get_shadow_quality(), w.guete);
        EXPECT_EQ(e.shadow_atlas_size(), w.atlas);
        EXPECT_FLOAT_EQ(env->settings().fog_density, w.nebel);
        EXPECT_EQ(env->settings().dof_far, w.dof);
        EXPECT_TRUE(env->settings().glow);
        EXPECT_FALSE(e.ambient_occlusion());
        EXPECT_FALSE(e.screen_space_indirect());
        EXPECT_EQ(stadt->einfach, w.einfach);
        EXPECT_EQ(verkehr->anzahl, w.verkehr);
        EXPECT_EQ(passanten->anzahl, w.passanten);
        EXPECT_EQ(leben->stufe, stufe);
        EXPECT_EQ(tiere->stufe, stufe);
        EXPECT_FLOAT_EQ(cam->far_plane(), w.sicht);
        EXPECT_EQ(schleife.physics_hz(), w.hz);
        EXPECT_EQ(schleife.max_steps(), 4);
        EXPECT_EQ(spiel::lauf().bild_grenze, 0);  // not a phone
        EXPECT_TRUE(sonne->shadow());
        EXPECT_FLOAT_EQ(sonne->shadow_distance(), w.sonnen_schatten);
        EXPECT_EQ(punkt->shadow(), w.punkt_schatten);
        EXPECT_EQ(e.point_light_shadows(), w.punkt_schatten);
        EXPECT_EQ(spot_an->shadow(), w.spot_schatten);
        EXPECT_FALSE(spot_aus->shadow());  // had none when first seen: never gets any
        EXPECT_EQ(spiel::lauf().merker_stufe, stufe);
        EXPECT_EQ(grafik::stufe_laden(), stufe);
    }
}

TEST_F(grafik_szene, a_level_outside_the_table_is_clamped_and_applying_wins_over_the_file) {
    temp_folder::write(ordner / "einstellungen.cfg", "[grafik]\nstufe = 0\n");
    // The file says 0, so reading 2 afterwards shows that 7 was clamped to the top row and the
    // applied level was remembered. The msaa value 4 also belongs to that row.
    grafik::anwenden(tree.root(), 7);
    EXPECT_EQ(grafik::stufe_laden(), 2);
    EXPECT_EQ(r.settings().msaa(), 4);
    grafik::anwenden(tree.root(), -3);
    EXPECT_EQ(grafik::stufe_laden(), 0);
}

TEST_F(grafik_szene, phones_run_thirty_steps_without_point_shadows_and_native_ones_cap_frames) {
    // Rows differ in browser or native build and in level. The step rate is 30 even at levels 1
    // and 2, where the table above has 60; the frame cap is 30 or 45 on native builds and 0 in the
    // browser.
    struct fall {
        bool web;
        int stufe;
        int hz;
        int grenze;
    } faelle[] = {
        {false, 0, 30, 30}, {false, 1, 30, 45}, {false, 2, 30, 45},  // native phone build
        {true, 1, 30, 0},   {true, 2, 30, 0},                        // phone browser
    };
    // Holds for the whole loop, while the web flag changes per row. The base TearDown clears both.
    engine::os::override_phone(true);
    for (auto f : faelle) {
        SCOPED_TRACE(testing::Message() << "web " << f.web << " stufe " << f.stufe);
        engine::os::override_web(f.web);
        grafik::anwenden(tree.root(), f.stufe);
        EXPECT_EQ(schleife.physics_hz(), f.hz);
        EXPECT_EQ(spiel::lauf().bild_grenze, f.grenze);
        // Level 2 is the case that matters, since it gives this light a shadow when not on a
        // phone.
        EXPECT_FALSE(punkt->shadow());
        EXPECT_FALSE(r.settings().point_light_shadows());
        EXPECT_EQ(spot_an->shadow(), f.stufe == 2);  // spot lights keep their rule on phones
    }
}

TEST_F(grafik_szene, a_scene_without_the_objects_is_skipped_quietly) {
    // This tree has neither services nor lights, camera or environment, so each lookup comes up
    // empty.
    engine::scene_tree leer;
    grafik::anwenden(leer.root(), 1);
    EXPECT_EQ(spiel::lauf().merker_stufe, 1);
    // Even a null root must leave the level remembered. It differs from the one before, so the
    // check cannot pass on the old value.
    grafik::anwenden(nullptr, 2);
    EXPECT_EQ(spiel::lauf().merker_stufe, 2);
}
