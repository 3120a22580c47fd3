// Parked cars and wrecks: the weighted choice, the one police car, the places kept free.
#include <gtest/gtest.h>

#include <cmath>

#include "game/welt/heim_frei.hpp"
#include "game/welt/park_plan.hpp"
#include "game/welt/raster.hpp"

using namespace spiel;

namespace {
// Two answers to the question whether a model is available: yes for each name, or no for each
// name.
bool alle(const std::string&) { return true; }
bool keine(const std::string&) { return false; }
int polizei_autos(const std::vector<park_auto>& v) {
    int n = 0;
    for (const auto& a : v) n += a.modell == "fairheaven_polizei.glb";
    return n;
}
}  // namespace

TEST(park_plan, the_weighted_choice_by_r) {
    // The table spells out running weights 3, 3, 3, 2, 1, 1, which add up to 13: r = 7 to 9 picks
    // car 2, r = 13 picks car 5. A larger GEWICHTE needs a longer table, as r indexes it directly.
    const size_t erwartet[14] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5};  // r = 0 (unused) .. 13
    for (int r = 1; r <= park_plan::GEWICHTE; ++r) EXPECT_EQ(park_plan::waehlen(r), erwartet[r]) << "r = " << r;
    EXPECT_EQ(park_plan::polizei_regel(park_plan::POLIZEI, false), park_plan::POLIZEI);
    // Once a police car stands, another draw of it becomes car 0, which has to be paintable; other
    // choices pass through unchanged.
    EXPECT_EQ(park_plan::polizei_regel(park_plan::POLIZEI, true), 0u);
    EXPECT_TRUE(park_plan::AUTOS[park_plan::polizei_regel(park_plan::POLIZEI, true)].lackierbar);
    EXPECT_EQ(park_plan::polizei_regel(4, true), 4u);
}

TEST(park_plan, one_police_car_on_every_seed_at_a_kerb_or_at_the_fallback) {
    // Counted over all seeds to prove that both outcomes occur, the kerb and the fallback place.
    int am_ersatz = 0, am_bord = 0;
    for (uint64_t saat = 1; saat <= 300; ++saat) {
        engine::pcg32 z(saat);
        const auto autos = park_plan::autos_parken(z, alle, {});
        ASSERT_EQ(polizei_autos(autos), 1) << "seed " << saat;
        for (const auto& a : autos) {
            // Only the central blocks, never in front of the centre courtyard's alley.
            EXPECT_LE(std::abs(a.ort.x), 120.f);
            EXPECT_LE(std::abs(a.ort.z), 120.f);
            EXPECT_GE(glm::distance(glm::vec2(a.ort.x, a.ort.z), glm::vec2(0.f, 36.f)), 7.f);
            EXPECT_EQ(a.lack.has_value(), a.modell != "fairheaven_taxi.glb" && a.modell != "fairheaven_polizei.glb");
            if (a.modell != "fairheaven_polizei.glb") continue;
            // Exact comparison tells a car at the fallback place from one at a kerb.
            if (a.ort == park_plan::POLIZEI_ERSATZ)
                ++am_ersatz;
            else
                ++am_bord;
        }
    }
    EXPECT_GT(am_ersatz, 0);
    EXPECT_GT(am_bord, 0);
    engine::pcg32 z(3417);
    // With no model available the list is empty, so even the fallback police car is left out.
    EXPECT_TRUE(park_plan::autos_parken(z, keine, {}).empty());
}

TEST(park_plan, a_place_inside_furniture_stays_empty_and_the_other_cars_stay_put) {
    engine::pcg32 a(3417);
    const auto frei = park_plan::autos_parken(a, alle, {});
    // A bench put where one of the kerb cars stands.
    park_auto opfer;
    for (const auto& x : frei)
        if (x.ort != park_plan::POLIZEI_ERSATZ && x.modell != "fairheaven_polizei.glb") opfer = x;
    ASSERT_FALSE(opfer.modell.empty());
    // The box is set off from the car's position by 0.8 in x and 0.3 in z, so the place must be
    // refused for overlapping, not for an identical position.
    const std::vector<wand_box> bank = {{{1.8f, 1.f, 0.5f}, opfer.ort + glm::vec3(0.8f, 0.5f, 0.3f)}};
    engine::pcg32 b(3417);
    const auto mit_bank = park_plan::autos_parken(b, alle, bank);
    ASSERT_EQ(mit_bank.size() + 1, frei.size());
    size_t j = 0;
    // Walks both lists in step, skipping the blocked car, so the remaining cars must match in
    // order as well as in place and model.
    for (const auto& x : frei) {
        if (x.ort == opfer.ort) continue;
        EXPECT_EQ(mit_bank[j].ort, x.ort);
        EXPECT_EQ(mit_bank[j].modell, x.modell);
        ++j;
    }
    // A refused place must use up as many random draws as a taken one; otherwise all later choices
    // from the same generator would shift.
    EXPECT_EQ(a.state(), b.state());
}

TEST(park_plan, wrecks_keep_out_of_the_centre_the_alley_mouths_and_her_car_spot) {
    for (uint64_t saat = 1; saat <= 60; ++saat) {
        engine::pcg32 z(saat);
        std::vector<wrack_ort> wracks;
        int gebaut = 0;
        // Returns the number of tries, writes the number built through the pointer and hands each
        // wreck to the callback; the last two must agree.
        const int versuche = park_plan::wracks_abstellen(
            z, alle, {}, [&](const wrack_ort& w) { wracks.push_back(w); }, &gebaut);
        EXPECT_LE(gebaut, park_plan::WRACKS);
        EXPECT_LE(versuche, park_plan::WRACK_VERSUCHE);
        EXPECT_EQ(size_t(gebaut), wracks.size());
        for (const auto& w : wracks) {
            const block_index b = block_von(w.ort);
            // The nine blocks around the origin, indices -1 to 1 both ways, stay free of wrecks.
            EXPECT_FALSE(std::abs(b.x) <= 1 && std::abs(b.z) <= 1) << "seed " << saat;
            for (glm::vec2 m : {glm::vec2(0, 40), glm::vec2(160, 280), glm::vec2(-320, 280), glm::vec2(400, -360),
                                glm::vec2(-320, -200)})
                EXPECT_GE(glm::distance(glm::vec2(w.ort.x, w.ort.z), m), park_plan::MUENDUNG_ABSTAND)
                    << "seed " << saat;
            EXPECT_TRUE(heim_frei::frei({w.ort.x, w.ort.z}, {1.f, 1.f}));
            EXPECT_EQ(w.ort.y, 0.f);
        }
    }
}

TEST(park_plan, without_wreck_models_every_try_is_used_and_none_stands) {
    engine::pcg32 z(3417);
    // Starts at -1 so that the 0 checked below must have been written by the call. With nothing
    // ever built, only the limit on tries ends the search.
    int gebaut = -1, gerufen = 0;
    EXPECT_EQ(park_plan::wracks_abstellen(
                  z, keine, {}, [&](const wrack_ort&) { ++gerufen; }, &gebaut),
              park_plan::WRACK_VERSUCHE);
    EXPECT_EQ(gebaut, 0);
    EXPECT_EQ(gerufen, 0);
}

TEST(park_plan, kerb_places_and_yaws_by_side) {
    struct fall {
        int seite;
        glm::vec3 ort;
        float gier;
    };
    const float hp = 1.5707963f;
    // Around the centre (80, 80) the kerb line lies 36.3 away: 80 - 36.3 = 43.7 and 80 + 36.3 =
    // 116.3. The shift of 10 along the side goes towards +x or +z on all four, giving 90.
    const fall faelle[] = {{0, {90.f, 0.05f, 43.7f}, -hp},
                           {1, {90.f, 0.05f, 116.3f}, hp},
                           {2, {43.7f, 0.05f, 90.f}, 0.f},
                           {3, {116.3f, 0.05f, 90.f}, 3.14159265f}};
    for (const auto& f : faelle) {
        glm::vec3 ort;
        float gier;
        // The place and the yaw come back through the last two arguments, which hold nothing
        // usable before the call.
        park_plan::bordstein({80.f, 80.f}, f.seite, 10.f, 0.05f, ort, gier);
        EXPECT_NEAR(glm::distance(ort, f.ort), 0.f, 1e-4f) << "side " << f.seite;
        EXPECT_NEAR(gier, f.gier, 1e-6f) << "side " << f.seite;
    }
}
