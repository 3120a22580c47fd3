/*
 * Plays the weather node frame by frame in a small scene tree and checks its timing and its effect
 * on particles, materials, sunlight and the figures' wet look. bauen adds the node; the tests then
 * overwrite its public state (target, strength, wetness, countdowns) to reach a situation without
 * waiting, and spielen or a loop of their own advances the tree. Results are read from the node,
 * from the uniforms of one shared material and from the light. The run state and the wet look
 * outlive a single tree, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/particle_field.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "engine/ui/shader_rect.hpp"
#include "game/figur/figur_look.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/tageszeit.hpp"
#include "game/welt/wetter.hpp"

using spiel::wetter;

namespace {

// Steps of 1/64 s: every timing of the weather falls on a whole frame.
constexpr double DT = 1.0 / 64.0;

struct regenwelt : ::testing::Test {
    engine::scene_tree tree;
    engine::world_environment* env = nullptr;
    engine::directional_light* sonne = nullptr;
    std::shared_ptr<engine::shader_material> stoff = std::make_shared<engine::shader_material>();
    std::shared_ptr<spiel::material_liste> liste = std::make_shared<spiel::material_liste>();

    void SetUp() override {
        spiel::lauf().zuruecksetzen();
        spiel::lauf().merker_stufe = 1;
        env = tree.root()->make_child<engine::world_environment>(spiel::knoten::UMWELT);
        sonne = tree.root()->make_child<engine::directional_light>(spiel::knoten::SONNE);
        sonne->set_energy(0.7f);
        stoff->set_code(
            "uniform float regen = 0.0;\nuniform float blitz = 0.0;\nvoid fragment() { albedo = vec3(regen + blitz); "
            "}");
        liste->hinzufuegen(stoff);
    }
    void TearDown() override {
        spiel::figur_look::nass_setzen(0.f);
        spiel::lauf().zuruecksetzen();
    }
    // The material list is in place before the node enters the tree. The fixed seed is applied
    // after that, so random draws from then on repeat between runs. The tree owns the node; the
    // returned pointer is good until the node is removed.
    wetter* bauen(uint64_t saat = 3417) {
        auto w = std::make_unique<wetter>();
        w->materialien = liste;
        auto* p = tree.root()->add_child(std::move(w));
        p->zufall.seed(saat);
        return p;
    }
    // Rounds to the nearest whole frame: 1.1 s is 70.4 steps and plays 70.
    void spielen(double sekunden) {
        for (int i = 0, n = int(sekunden / DT + 0.5); i < n; ++i) tree.process_frame(DT);
    }
    float regen_uniform() const { return std::get<float>(*stoff->get("regen")); }
    float blitz_uniform() const { return std::get<float>(*stoff->get("blitz")); }
};

}  // namespace

TEST_F(regenwelt, from_dry_drops_start_after_1_25_s_splashes_after_6_25_s_lightning_after_15_s) {
    auto* w = bauen();
    w->wechsel = DT / 2;  // the target switches to rain in the first frame
    // With no wait left, only the strength of the rain can hold the first flash back.
    w->blitz_warte = 0.0;
    double t = 0, tropfen = -1, spritzer = -1, blitz = -1;
    while (t < 20.0) {
        tree.process_frame(DT);
        t += DT;
        if (tropfen < 0 && w->tropfen->emitting()) tropfen = t;
        if (spritzer < 0 && w->spritzer->emitting()) spritzer = t;
        if (blitz < 0 && w->blitze > 0) blitz = t;
    }
    EXPECT_FLOAT_EQ(w->ziel, 1.f);
    // Strength climbs by 1/25 a second, so these times stand for the strengths 0.05, 0.25 and 0.6
    // at which drops, splashes and lightning set in.
    EXPECT_NEAR(tropfen, 1.25, 2 * DT);
    EXPECT_NEAR(spritzer, 6.25, 2 * DT);
    EXPECT_NEAR(blitz, 15.0, 2 * DT);
    EXPECT_GT(w->tropfen->alive_count(), 300u);
}

TEST_F(regenwelt, a_full_cycle_alternates_spells_and_spaces_the_flashes) {
    auto* w = bauen();
    std::vector<double> wechsel_zeiten, blitze;
    std::vector<std::pair<double, float>> regen;  // time, strength, for the spans between flashes
    float ziel = w->ziel;
    int gesehen = 0;
    double t = 0;
    while (t < 1800.0) {
        tree.process_frame(DT);
        t += DT;
        // Switches and flashes are noticed by comparing with the previous frame, so their times
        // are exact to one step; the DT slack in the bounds below covers that.
        if (w->ziel != ziel) {
            ziel = w->ziel;
            wechsel_zeiten.push_back(t);
        }
        if (w->blitze != gesehen) {
            gesehen = w->blitze;
            blitze.push_back(t);
        }
        regen.emplace_back(t, w->staerke);
        // Handed to the materials four times a second, so it lags by at most a quarter second.
        ASSERT_NEAR(regen_uniform(), wetter::regen_wert(w->staerke, w->feucht), 0.25f / 25.f + 1e-4f) << t;
    }
    // Dry 60-120 s, rain 120-240 s, dry 90-180 s, rain 120-240 s, ...
    ASSERT_GE(wechsel_zeiten.size(), 5u);
    EXPECT_GE(wechsel_zeiten[0], 60.0 - DT);
    EXPECT_LE(wechsel_zeiten[0], 120.0 + DT);
    // The first switch starts rain, so the span ending at an odd index is a rain spell and the one
    // ending at an even index a dry one. Even the longest spells put the fifth switch at 120 + 240
    // + 180 + 240 + 180 = 960 s, well inside the 1800 s played.
    for (size_t i = 1; i < wechsel_zeiten.size(); ++i) {
        const double dauer = wechsel_zeiten[i] - wechsel_zeiten[i - 1];
        const bool regnet = i % 2 == 1;
        EXPECT_GE(dauer, (regnet ? 120.0 : 90.0) - DT) << i;
        EXPECT_LE(dauer, (regnet ? 240.0 : 180.0) + DT) << i;
    }
    ASSERT_GE(blitze.size(), 3u);
    EXPECT_GE(blitze[0], 20.0);
    for (size_t i = 1; i < blitze.size(); ++i) {
        const double abstand = blitze[i] - blitze[i - 1];
        EXPECT_GE(abstand, 18.0 - DT) << i;
        // Heavy rain all the way between them: the next one comes within 45 s.
        bool immer_schwer = true;
        // The upper limit holds only while strength stays above 0.6, the lightning threshold. A
        // pause in heavy rain may stretch the gap, so such pairs are checked for the minimum
        // alone.
        for (const auto& [zeit, s] : regen)
            if (zeit > blitze[i - 1] && zeit < blitze[i] && s <= 0.6f) immer_schwer = false;
        if (immer_schwer) {
            EXPECT_LE(abstand, 45.0 + DT) << i;
        }
    }
}

TEST_F(regenwelt, regen_follows_the_falling_strength_then_the_wetness_down_to_zero_at_180_s) {
    auto* w = bauen();
    w->ziel = 1.f;
    w->staerke = 1.f;
    w->feucht = 1.f;
    w->wechsel = 0.5 * DT;  // rain stops now
    w->blitz_warte = 1e9;
    spielen(DT);
    EXPECT_FLOAT_EQ(w->ziel, 0.f);
    // The switch has just drawn a dry spell, which may be as short as 90 s. Without this, rain
    // could return before the 180 s of drying are over.
    w->wechsel = 1e9;
    double kreuzung = -1;
    // Starts at DT because one dry frame has already been played. Running to 181 s leaves time for
    // the quarter-second handover to pass on the final zero.
    for (double t = DT; t < 181.0;) {
        tree.process_frame(DT);
        t += DT;
        if (kreuzung < 0 && 0.55f * w->feucht > w->staerke) kreuzung = t;
        // Steps of 1/64 add up without rounding error, so exactly one frame meets this condition.
        if (std::abs(t - 100.0) < DT / 2) {
            EXPECT_NEAR(regen_uniform(), 0.55 * (1 - 100 / 180.0), 2e-3);
        }
    }
    // The larger of strength and 0.55 times wetness wins. They meet where 1 - t/25 = 0.55 * (1 -
    // t/180), so t = 0.45 / (1/25 - 0.55/180) = 12.18 s, at a value of about 0.513.
    EXPECT_NEAR(kreuzung, 12.18, 0.05);
    EXPECT_NEAR(wetter::regen_wert(1.f - 12.18f / 25.f, 1.f - 12.18f / 180.f), 0.513f, 2e-3f);
    EXPECT_FLOAT_EQ(w->feucht, 0.f);
    EXPECT_FLOAT_EQ(regen_uniform(), 0.f);
}

TEST_F(regenwelt, the_level_sets_drops_splashes_and_lens_once_at_start) {
    const struct {
        int stufe;
        int tropfen, spritzer;
        bool linse;
    } STUFEN[] = {{0, 140, 0, false}, {1, 450, 60, true}, {2, 800, 140, true}};
    for (const auto& s : STUFEN) {
        // Set before bauen, because the amounts are checked without a frame being played. Level 0
        // has no splash node at all, hence the null check further down.
        spiel::lauf().merker_stufe = s.stufe;
        auto* w = bauen();
        EXPECT_EQ(w->tropfen->settings().amount, s.tropfen);
        EXPECT_EQ(w->spritzer != nullptr, s.spritzer > 0);
        if (w->spritzer) {
            EXPECT_EQ(w->spritzer->settings().amount, s.spritzer);
        }
        EXPECT_EQ(w->linse != nullptr, s.linse);
        tree.root()->remove_child(w).reset();
    }
}

TEST_F(regenwelt, lens_sound_and_drops_follow_the_strength) {
    // Volume is -10 + 20 * log10(strength), with -70 standing in at 0 where the logarithm has no
    // finite value: 0.5 gives -16.02. Opacity is 0.38 times strength but at least 0.1: 0.5 gives
    // 0.19, while 0.18 would give 0.068 and stays at 0.1.
    const struct {
        float staerke;
        bool linse_sichtbar;
        float db, deckung;
    } FAELLE[] = {{0.f, false, -70.f, 0.1f},    {0.1f, false, -30.f, 0.1f},   {0.17f, false, -25.39f, 0.1f},
                  {0.18f, true, -24.89f, 0.1f}, {0.5f, true, -16.02f, 0.19f}, {1.f, true, -10.f, 0.38f}};
    auto* w = bauen();
    for (const auto& f : FAELLE) {
        // Strength equal to its target keeps the frame from moving it away from the tabled value.
        w->staerke = w->ziel = f.staerke;
        w->wechsel = 1e9;
        spielen(DT);
        EXPECT_EQ(w->linse->visible(), f.linse_sichtbar) << f.staerke;
        EXPECT_NEAR(wetter::lautstaerke_db(f.staerke), f.db, 0.01f) << f.staerke;
        EXPECT_NEAR(w->tropfen->settings().opacity, f.deckung, 1e-6f) << f.staerke;
    }
    // Looking 45 degrees down: the drops 6 m along the view, the splashes 6 m along the ground.
    const auto o = wetter::orte({10.f, 2.f, 0.f}, glm::normalize(glm::vec3(0.f, -1.f, -1.f)));
    // The drops' centre is also 9 m above the camera: 2 + 9 = 11, less 6 * 0.7071 = 4.2426 for the
    // downward view. The splashes use the view's horizontal direction at full length, so they lie
    // 6 m ahead and not 4.24.
    EXPECT_NEAR(glm::distance(o.tropfen, glm::vec3(10.f, 11.f - 4.2426f, -4.2426f)), 0.f, 1e-3f);
    EXPECT_NEAR(glm::distance(o.spritzer, glm::vec3(10.f, 0.05f, -6.f)), 0.f, 1e-4f);
    // Straight down: the splashes right below.
    EXPECT_NEAR(glm::distance(wetter::orte({1.f, 2.f, 3.f}, {0.f, -1.f, 0.f}).spritzer, glm::vec3(1.f, 0.05f, 3.f)),
                0.f, 1e-6f);
}

TEST_F(regenwelt, the_wet_look_is_set_again_only_after_a_change_of_more_than_0_05) {
    auto* w = bauen();
    w->wechsel = 0.5 * DT;
    std::vector<float> gesetzt;
    // Outside the range of the wet look, so the first value is recorded even though it is 0.
    float zuletzt = -1.f;
    for (int i = 0; i < int(30.0 / DT); ++i) {
        tree.process_frame(DT);
        if (spiel::figur_look::nass_wert() != zuletzt) {
            zuletzt = spiel::figur_look::nass_wert();
            gesetzt.push_back(zuletzt);
        }
    }
    ASSERT_GE(gesetzt.size(), 15u);
    EXPECT_NEAR(gesetzt.front(), 0.f, 1e-3f);  // the first frame hands over the dry start
    // The signed difference also demands that the values rise. They can, since a rain spell lasts
    // at least 120 s and only 30 s are played.
    for (size_t i = 1; i < gesetzt.size(); ++i) EXPECT_GT(gesetzt[i] - gesetzt[i - 1], 0.05f);
    // Steps above 0.05 fit at most 20 times between 0 and 1, plus the first value.
    EXPECT_LE(gesetzt.size(), 21u);
}

TEST_F(regenwelt, a_flash_restores_the_light_and_then_redoes_a_day_clock_blend_made_during_it) {
    auto* w = bauen();
    auto uhr_eigen = std::make_unique<spiel::tageszeit>();
    uhr_eigen->materialien = liste;
    auto* uhr = tree.root()->add_child(std::move(uhr_eigen));
    uhr->uhr = 19.5f;  // dusk: the night share moves with every application
    w->staerke = w->ziel = 1.f;
    w->wechsel = 1e9;
    spielen(1.1);  // the flash frame below is not one of the clock's
    const float vorher = sonne->energy();
    w->blitz_warte = 0.0;
    spielen(DT);
    ASSERT_EQ(w->blitze, 1);
    EXPECT_FLOAT_EQ(sonne->energy(), 4.f);
    EXPECT_FLOAT_EQ(blitz_uniform(), 1.f);
    // The clock blends while the flash is lit; the restore would put the older light back.
    uhr->anwenden(true);
    spielen(0.4);
    EXPECT_FLOAT_EQ(blitz_uniform(), 0.f);
    // Equality would mean that the light saved before the flash had been put back over the clock's
    // newer blend.
    EXPECT_NE(sonne->energy(), vorher);
    // Daylight 1.05 and night light 0.1 mixed by the clock's night share, then dimmed to 0.45 of
    // that in full rain.
    EXPECT_NEAR(sonne->energy(), (1.05f + (0.1f - 1.05f) * uhr->letzte_n) * 0.45f, 1e-5f);
    EXPECT_NEAR(env->settings().exposure, 1.f + 0.35f * uhr->letzte_n, 1e-5f);
}

TEST_F(regenwelt, before_play_strength_wetness_and_timers_hold) {
    spiel::lauf().gestartet = false;
    auto* w = bauen();
    w->ziel = 1.f;
    // Strength and target are set apart on purpose: if the weather ran, 0.5 would reach 1 after
    // 12.5 s, well within the 30 s played.
    w->staerke = 0.5f;
    const double wechsel = w->wechsel;
    spielen(30.0);
    EXPECT_FLOAT_EQ(w->staerke, 0.5f);
    EXPECT_FLOAT_EQ(w->feucht, 0.f);
    EXPECT_EQ(w->wechsel, wechsel);
    EXPECT_EQ(w->blitz_warte, 20.0);
    EXPECT_EQ(w->blitze, 0);
}
