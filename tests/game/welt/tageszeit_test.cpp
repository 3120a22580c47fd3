/*
 * Checks how the game clock turns the hour and the rain into light, fog and lamps. The static
 * rules nacht_anteil, text and lichter_waehlen are called directly with tables of inputs; the
 * other tests use the welt fixture, whose SetUp builds the nodes before uhr_bauen adds the clock.
 * A test then either sets values and calls anwenden, or lets frames pass through spielen, and
 * reads the results back from the engine objects. The run state behind spiel::lauf() outlives a
 * single test, so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "engine/ui/label.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/wetter_ziel.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/tageszeit.hpp"

using spiel::tageszeit;

namespace {

// The clock is not handed this node, so joining GRUPPE is what lets it be found. Tests write
// staerke directly to make it rain.
struct wetter_attrappe : engine::node, spiel::wetter_ziel {
    wetter_attrappe() : engine::node("Wetter") { add_to_group(GRUPPE); }
};

// The main scene as the clock meets it: environment, sun, fill light, weather, heroine.
struct welt : ::testing::Test {
    engine::scene_tree tree;
    engine::world_environment* env = nullptr;
    engine::directional_light* sonne = nullptr;
    engine::directional_light* fuell = nullptr;
    wetter_attrappe* wetter = nullptr;
    engine::node_3d* sie = nullptr;
    std::shared_ptr<engine::shader_material> stoff = std::make_shared<engine::shader_material>();
    std::shared_ptr<spiel::material_liste> liste = std::make_shared<spiel::material_liste>();
    std::shared_ptr<engine::standard_material> kopf = std::make_shared<engine::standard_material>();
    std::vector<glm::vec3> lampen, flut;

    void SetUp() override {
        spiel::lauf().zuruecksetzen();
        spiel::lauf().merker_stufe = 1;
        env = tree.root()->make_child<engine::world_environment>(spiel::knoten::UMWELT);
        env->settings().fog_density = 0.0085f;
        sonne = tree.root()->make_child<engine::directional_light>(spiel::knoten::SONNE);
        fuell = tree.root()->make_child<engine::directional_light>(spiel::knoten::FUELLLICHT);
        wetter = tree.root()->make_child<wetter_attrappe>();
        sie = tree.root()->make_child<engine::node_3d>(spiel::knoten::SPIELER);
        sie->add_to_group(spiel::gruppe::SPIELER);
        stoff->set_code("uniform float nacht = 0.0;\nvoid fragment() { albedo = vec3(nacht); }");
        liste->hinzufuegen(stoff);
    }
    void TearDown() override { spiel::lauf().zuruecksetzen(); }

    // Fields are set before add_child, so the clock has them from the moment it enters the tree.
    // The tree owns the clock; the returned pointer is good until the clock is removed and reset.
    tageszeit* uhr_bauen() {
        auto t = std::make_unique<tageszeit>();
        t->lampen = &lampen;
        t->flut_orte = &flut;
        t->lampen_mat = kopf;
        t->materialien = liste;
        return tree.root()->add_child(std::move(t));
    }
    // Real play at 60 frames a second.
    void spielen(double sekunden) {
        for (int i = 0, n = int(sekunden * 60.0 + 0.5); i < n; ++i) tree.process_frame(1.0 / 60.0);
    }
    float nacht_uniform() const { return std::get<float>(*stoff->get("nacht")); }
};

}  // namespace

// Dusk runs from 19:00 to 20:30 and dawn from 5:00 to 6:30 as a smoothstep. At 19.375 a quarter of
// dusk has gone: 3 x 0.0625 - 2 x 0.015625 = 0.15625, where a straight ramp would give 0.25.
TEST(tageszeit_regeln, nacht_anteil_is_smooth_at_dusk_and_dawn_and_flat_elsewhere) {
    const struct {
        float stunde, soll;
    } FAELLE[] = {{12.f, 0.f}, {18.5f, 0.f}, {18.99f, 0.f}, {19.75f, 0.5f}, {20.5f, 1.f},       {23.f, 1.f},
                  {0.f, 1.f},  {4.99f, 1.f}, {5.75f, 0.5f}, {6.5f, 0.f},    {19.375f, 0.15625f}};
    for (const auto& f : FAELLE) EXPECT_NEAR(tageszeit::nacht_anteil(f.stunde), f.soll, 2e-3f) << f.stunde;
}

// Minutes are cut, not rounded: 18.6666 h is just short of 18:40 and still shows 18:30, while
// 18.67 h is 18:40.2. The literal 18.4999999f becomes exactly 18.5 as a float.
TEST(tageszeit_regeln, clock_text_cuts_minutes_to_tens) {
    const struct {
        float stunde;
        const char* text;
    } FAELLE[] = {{18.5f, "18:30"}, {18.6666f, "18:30"}, {18.67f, "18:40"},     {23.99f, "23:50"},
                  {0.f, "00:00"},   {9.25f, "09:10"},    {18.4999999f, "18:30"}};
    for (const auto& f : FAELLE) EXPECT_EQ(tageszeit::text(f.stunde), f.text) << f.stunde;
}

// 24 h in 960 s is 0.025 h per second, so 20 s lead from 18:30 to 19:00 and 80 s to 20:30. The
// four spielen calls add up to 960 s.
TEST_F(welt, eighty_seconds_of_play_make_full_night_and_a_whole_day_takes_960_seconds) {
    auto* t = uhr_bauen();
    EXPECT_FLOAT_EQ(t->uhr, 18.5f);
    spielen(20.0);
    EXPECT_FLOAT_EQ(t->nacht, 0.f);  // still day at 19:00
    spielen(60.0);
    // The light is applied every half second, or 0.0125 h, so nacht may lag one step behind the
    // clock: 1 - 3 x (0.0125 / 1.5)^2 is about 0.9998, inside the tolerance.
    EXPECT_NEAR(t->nacht, 1.f, 1e-3f);
    EXPECT_EQ(t->anzeige->text(), "20:30");
    // The first application after that reaches full night itself, not a skipped step short of it.
    spielen(0.5);
    EXPECT_FLOAT_EQ(t->nacht, 1.f);
    EXPECT_FLOAT_EQ(nacht_uniform(), 1.f);
    EXPECT_FLOAT_EQ(kopf->emission_energy, 10.f);
    EXPECT_FLOAT_EQ(env->settings().exposure, 1.35f);
    spielen(879.5);
    EXPECT_EQ(t->anzeige->text(), "18:30");
    EXPECT_NEAR(t->uhr, 18.5f, 1e-4f);
}

TEST_F(welt, before_play_the_clock_stands_empty_and_the_light_keeps_the_look_of_half_past_six) {
    spiel::lauf().gestartet = false;
    auto* t = uhr_bauen();
    spielen(100.0);
    EXPECT_FLOAT_EQ(t->uhr, 18.5f);
    EXPECT_EQ(t->anzeige->text(), "");
    EXPECT_FLOAT_EQ(t->nacht, 0.f);
    EXPECT_FLOAT_EQ(env->settings().exposure, 1.f);
    EXPECT_FLOAT_EQ(sonne->energy(), 1.05f);
    spiel::lauf().gestartet = true;
    // One second moves the clock to 18:31.5, shown as 18:30. Had the 100 s of waiting counted, it
    // would read 21:00.
    spielen(1.0);
    EXPECT_EQ(t->anzeige->text(), "18:30");
}

TEST_F(welt, night_and_rain_blend_every_driven_value) {
    auto* t = uhr_bauen();
    t->uhr = 23.f;
    wetter->staerke = 1.f;
    t->anwenden();
    const auto& e = env->settings();
    EXPECT_FLOAT_EQ(e.exposure, 1.35f);
    EXPECT_FLOAT_EQ(e.glow_intensity, 0.55f);
    EXPECT_NEAR(e.fog_density, 0.0085f * 1.9f, 1e-7f);
    EXPECT_NEAR(e.saturation, 0.8f * 0.88f, 1e-6f);
    EXPECT_FLOAT_EQ(e.contrast, 1.2f);
    EXPECT_FLOAT_EQ(e.ambient_sky_share, 0.3f);
    // Top of the sky: night colour pulled 80 % towards the night grey.
    EXPECT_NEAR(e.sky_top.b, 0.05f + (0.07f - 0.05f) * 0.8f, 1e-6f);
    EXPECT_NEAR(sonne->energy(), 0.1f * 0.45f, 1e-6f);
    EXPECT_FLOAT_EQ(sonne->color().b, 1.f);
    EXPECT_FLOAT_EQ(fuell->energy(), 0.07f);
    EXPECT_FLOAT_EQ(kopf->emission_energy, 10.f);
    EXPECT_FLOAT_EQ(nacht_uniform(), 1.f);
}

TEST_F(welt, rain_alone_reapplies_in_daylight_once_it_moved_past_the_threshold) {
    const struct {
        bool handy;
        float regen;
        bool neu;
    } FAELLE[] = {{false, 0.014f, false}, {false, 0.016f, true}, {true, 0.049f, false}, {true, 0.051f, true}};
    for (const auto& f : FAELLE) {
        auto* t = uhr_bauen();
        t->handy = f.handy;
        wetter->staerke = 0.f;
        t->anwenden(true);
        const float vorher = sonne->energy();
        wetter->staerke = f.regen;
        t->anwenden();
        EXPECT_EQ(sonne->energy() != vorher, f.neu) << f.handy << " " << f.regen;
        EXPECT_EQ(t->letzter_regen == f.regen, f.neu);
        tree.root()->remove_child(t).reset();
    }
}

// The clock writes the wet density into the same setting that supplies the dry one. Were its own
// output taken as the base, two spells would give 0.0085 x 1.9 x 1.9, so nebel_basis must stay at
// the dry value.
TEST_F(welt, the_dry_fog_stays_put_over_ten_rain_spells_and_a_level_change_in_rain_is_kept) {
    for (bool handy : {false, true}) {
        env->settings().fog_density = 0.0085f;
        auto* t = uhr_bauen();
        t->handy = handy;
        float dichtest = 0.f;
        for (int zyklus = 0; zyklus < 10; ++zyklus) {
            // The strength rises over 25 s and falls again, an application every half second.
            for (int i = 0; i <= 100; ++i) {
                const float s = float(i < 50 ? i : 100 - i) / 50.f;
                wetter->staerke = s;
                spielen(0.5);
                dichtest = std::max(dichtest, env->settings().fog_density);
            }
            wetter->staerke = 0.f;
            spielen(1.0);
            EXPECT_FLOAT_EQ(t->nebel_basis, 0.0085f) << "spell " << zyklus << " phone " << handy;
            EXPECT_FLOAT_EQ(env->settings().fog_density, 0.0085f) << "spell " << zyklus << " phone " << handy;
        }
        EXPECT_NEAR(dichtest, 0.0085f * 1.9f, 1e-6f);
        // The graphics level sets a new dry density while it rains: that is the new base.
        wetter->staerke = 0.5f;
        spielen(1.0);
        // Until here the setting held 0.0085 x 1.45 from the rain. A value written from outside
        // counts as dry, so rain 0.6 then gives 0.005 x 1.54 = 0.0077.
        env->settings().fog_density = 0.005f;
        wetter->staerke = 0.6f;
        spielen(1.0);
        EXPECT_NEAR(env->settings().fog_density, 0.005f * 1.54f, 1e-7f);
        wetter->staerke = 0.f;
        spielen(1.0);
        EXPECT_FLOAT_EQ(env->settings().fog_density, 0.005f);
        tree.root()->remove_child(t).reset();
    }
}

// The expected order follows distance: 5, 10 and 30 m. A slot without a lamp has an set to false.
// The same platz serves each call, so results must not depend on what an earlier one left in it.
TEST(tageszeit_lampen, lights_go_to_the_nearest_within_60_m_a_floodlight_first_and_only_at_night) {
    tageszeit::kandidaten_t platz;
    const std::vector<glm::vec3> lampen = {{10, 0, 0}, {0, 0, 30}, {70, 0, 0}};
    const std::vector<glm::vec3> flut = {{5, 0, 0}};
    auto l = tageszeit::lichter_waehlen(lampen, flut, glm::vec3(0.f), 1.f, 1, platz);
    // The floodlight is nearest: 14.5 m over its foot, cold, 26 m, 4 x night.
    ASSERT_TRUE(l[0].an);
    EXPECT_EQ(l[0].ort, glm::vec3(5, 14.5f, 0));
    EXPECT_EQ(l[0].farbe, glm::vec3(0.8f, 0.88f, 1.0f));
    EXPECT_FLOAT_EQ(l[0].weite, 26.f);
    EXPECT_FLOAT_EQ(l[0].kraft, 4.f);
    EXPECT_EQ(l[1].ort, glm::vec3(10, 5.6f, 0));
    EXPECT_FLOAT_EQ(l[1].weite, 11.f);
    EXPECT_FLOAT_EQ(l[1].kraft, 2.4f);
    EXPECT_EQ(l[2].ort, glm::vec3(0, 5.6f, 30));
    EXPECT_FALSE(l[3].an);  // the fourth candidate stands 70 m off

    // Night must be above 0.3: 0.3 itself stays dark and 0.31 lights up. Level 0 gets no lights
    // even at full night.
    const struct {
        float nacht;
        int stufe;
    } DUNKEL[] = {{0.3f, 1}, {0.3f, 2}, {0.f, 2}, {1.f, 0}};
    for (const auto& d : DUNKEL)
        for (const auto& p : tageszeit::lichter_waehlen(lampen, flut, glm::vec3(0.f), d.nacht, d.stufe, platz))
            EXPECT_FALSE(p.an) << d.nacht << " level " << d.stufe;
    EXPECT_TRUE(tageszeit::lichter_waehlen(lampen, flut, glm::vec3(0.f), 0.31f, 1, platz)[0].an);
}

TEST_F(welt, lamp_lights_follow_her_at_night_and_hide_without_her) {
    lampen = {{3, 0, 0}, {-20, 0, 0}};
    auto* t = uhr_bauen();
    t->uhr = 23.f;
    spielen(0.6);
    int sichtbar = 0;
    for (auto* l : t->lichter) sichtbar += l->visible();
    EXPECT_EQ(sichtbar, 2);
    EXPECT_EQ(t->lichter[0]->position(), glm::vec3(3, 5.6f, 0));
    // With the heroine gone there is no place to measure from, so the lights lit before must be
    // hidden although it is still night.
    tree.root()->remove_child(sie).reset();
    spielen(0.6);
    for (auto* l : t->lichter) EXPECT_FALSE(l->visible());
}
