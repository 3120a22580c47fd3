// The street's standing life: barrels and group spots from the seed, the people's come-and-go
// rule, and the fire lights on the nearest burning barrels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "game/welt/leben.hpp"
#include "game/welt/leben_plan.hpp"
#include "game/welt/raster.hpp"

using namespace spiel;

namespace {
// Distance on the ground only: the height a.y is dropped, and the y of the vec2 holds a world z.
float flach(const glm::vec3& a, glm::vec2 b) { return glm::distance(glm::vec2(a.x, a.z), b); }
}  // namespace

TEST(leben_plan, the_same_seed_gives_the_same_barrels_camps_and_spots_and_the_home_barrel_last) {
    // Each generator is drawn from twice, barrels first and group spots second. The spots depend
    // on where the barrels left the stream, so both sides must keep this order to be comparable.
    engine::pcg32 a(leben_plan::SAAT), b(leben_plan::SAAT);
    const auto fa = leben_plan::faesser_setzen(a), fb = leben_plan::faesser_setzen(b);
    const auto ga = leben_plan::gruppen_setzen(a), gb = leben_plan::gruppen_setzen(b);
    ASSERT_EQ(fa.size(), fb.size());
    ASSERT_EQ(ga.size(), gb.size());
    for (size_t i = 0; i < fa.size(); ++i) {
        EXPECT_EQ(fa[i].pos, fb[i].pos);
        EXPECT_EQ(fa[i].anzahl, fb[i].anzahl);
        EXPECT_EQ(leben_plan::lager(fa[i].pos).teile.size(), leben_plan::lager(fb[i].pos).teile.size());
    }
    for (size_t i = 0; i < ga.size(); ++i) EXPECT_EQ(ga[i].pos, gb[i].pos);
    EXPECT_EQ(fa.back().pos, leben_plan::HEIM_FASS);
    // About 0.45 of two tries in each of 121 blocks, about 0.55 of three.
    EXPECT_GT(fa.size(), 80u);
    // The means are about 109 barrels (121 * 2 * 0.45) and 200 group spots (121 * 3 * 0.55), so
    // the bounds leave roughly 30 and 40 on either side for a change of seed.
    EXPECT_LT(fa.size(), 140u);
    EXPECT_GT(ga.size(), 160u);
    EXPECT_LT(ga.size(), 240u);
    for (const auto& f : fa) {
        EXPECT_GE(f.anzahl, 1);
        EXPECT_LE(f.anzahl, 3);
    }
}

TEST(leben_plan, barrels_and_spots_keep_the_alley_mouths_and_spots_her_home_clear) {
    engine::pcg32 z(leben_plan::SAAT);
    const auto faesser = leben_plan::faesser_setzen(z);
    const auto gruppen = leben_plan::gruppen_setzen(z);
    for (glm::vec2 s : leben_plan::STORY) {
        // The mouth lies 34 m further along +z than the STORY point; the y of these vec2 values is
        // the world z.
        const glm::vec2 mund{s.x, s.y + 34.f};
        for (const auto& f : faesser) EXPECT_GE(flach(f.pos, mund), 7.f);
        for (const auto& g : gruppen) EXPECT_GE(flach(g.pos, mund), 7.f);
    }
    for (const auto& g : gruppen) {
        // Only group spots are held away from START_FREI; the barrels are not checked against it
        // here.
        EXPECT_GE(flach(g.pos, {leben_plan::START_FREI.x, leben_plan::START_FREI.z}), 7.f);
        EXPECT_GE(g.anzahl, 2);
        EXPECT_LE(g.anzahl, 4);
    }
    // The expected point is the block's offset plus a place within the block: x = 80 + 33.3 and z
    // = -160 + 29. The comparison is exact, so even a rounding change in the formula shows up.
    const glm::vec3 p = leben_plan::gehweg(1, -2, 3, 1.f, 1.3f);
    EXPECT_EQ(p, glm::vec3(80.f + 33.3f, 0.f, -160.f + 29.f));
}

TEST(leben_plan, every_camp_stands_on_the_pavement_between_house_front_and_kerb) {
    engine::pcg32 z(leben_plan::SAAT);
    int teile = 0;
    for (const auto& f : leben_plan::faesser_setzen(z)) {
        const lager_plan l = leben_plan::lager(f.pos);
        const glm::vec2 q = glm::vec2(f.pos.x, f.pos.z) - block_mitte(block_von(f.pos.x, f.pos.z));
        // The larger component of the barrel's offset from its block centre tells which side of
        // the block it stands on, and so whether the pavement's width runs along x or along z.
        const bool quer_x = std::abs(q.x) > std::abs(q.y);
        // Its footprint's reach from the block centre, outward and inward.
        auto pruefen = [&](glm::vec3 ort, glm::vec3 groesse, float gier) {
            const float c = std::abs(std::cos(gier)), s = std::abs(std::sin(gier));
            // Half the width of the turned box along the axis across the pavement. A piece 2 m by
            // 1 m turned by 90 degrees has c = 0 and s = 1, so along x it reaches 0.5 * 1 = 0.5 m
            // from its middle.
            const float halb = quer_x ? 0.5f * (groesse.x * c + groesse.z * s) : 0.5f * (groesse.x * s + groesse.z * c);
            // Part positions are relative to the barrel, so the barrel's own offset q is added
            // first. Taking the absolute value afterwards lets one pair of bounds serve opposite
            // sides of the block.
            const float mitte = std::abs(quer_x ? q.x + ort.x : q.y + ort.z);
            EXPECT_GE(mitte - halb, BLOCK / 2) << f.pos.x << ", " << f.pos.z;
            EXPECT_LE(mitte + halb, BORD_LINIE) << f.pos.x << ", " << f.pos.z;
            // The position is the middle of the box, so half its height puts the underside at 0.
            EXPECT_FLOAT_EQ(ort.y, groesse.y / 2);
            ++teile;
        };
        for (const auto& t : l.teile) pruefen(t.ort, LAGER_ARTEN[t.art].groesse, t.gier);
        // The cart is optional; its place and angle are checked only when the camp has one.
        if (l.wagen) pruefen(l.wagen_ort, WAGEN, l.wagen_gier);
    }
    // Guards against a pass by emptiness: with no parts in any camp the checks above would never
    // run.
    EXPECT_GT(teile, 50);
}

TEST(leben_plan, people_come_within_reach_and_go_only_25_m_beyond_it) {
    using w = leben_plan::wechsel;
    // One call of the rule: distance to the spot, whether its people are already there, how many
    // people stand in total, and the expected answer.
    struct fall {
        float d;
        bool hat;
        int jetzt;
        w erwartet;
    };
    const float nah = leben_plan::nah(1);  // 60 m at level 1
    const fall faelle[] = {
        {70.f, false, 0, w::bleibt},   // walking in from 70 m: not yet
        {59.f, false, 0, w::kommen},   // the first pass closer than 60 m
        {84.f, true, 3, w::bleibt},    // walking away: still there at 84 m
        {86.f, true, 3, w::gehen},     // gone at the first pass beyond 85 m
        {2.5f, false, 0, w::bleibt},   // right beside an empty barrel: nobody appears
        {3.5f, false, 0, w::kommen},   // one step back
        {30.f, false, 22, w::bleibt},  // the cap of level 1 reached
        {30.f, false, 21, w::kommen},  // below it a whole ring comes, overshooting by at most its size
    };
    // Arrival and departure use different distances, 60 m and 60 + 25 = 85 m, so someone pacing
    // around 60 m does not make people flicker in and out. Between the two, the answer depends on
    // whether they are already there.
    for (const auto& f : faelle)
        EXPECT_EQ(leben_plan::leute_wechsel(f.d, nah, f.hat, f.jetzt, leben_plan::max_leute(1)), f.erwartet)
            << f.d << " m";
    EXPECT_EQ(leben_plan::max_leute(0), 12);
    EXPECT_EQ(leben_plan::max_leute(2), 30);
    EXPECT_EQ(leben_plan::nah(0), 48.f);
    EXPECT_EQ(leben_plan::nah(2), 75.f);
}

TEST(leben_plan, seven_candidates_light_the_six_nearest_or_three_on_phones) {
    // Pairs of distance and index, deliberately unsorted. Sorted by distance the indices are 1, 6,
    // 3, 5, 2, 0, 4, so with six lights index 4 at 44 m goes without. The result keeps the order
    // nearest first.
    std::vector<std::pair<float, size_t>> k = {{40, 0}, {5, 1}, {30, 2}, {12, 3}, {44, 4}, {20, 5}, {8, 6}};
    EXPECT_EQ(leben_plan::lichter_verteilen(k, 6), (std::vector<size_t>{1, 6, 3, 5, 2, 0}));
    EXPECT_EQ(leben_plan::lichter_verteilen(k, 3), (std::vector<size_t>{1, 6, 3}));
    EXPECT_TRUE(leben_plan::lichter_verteilen({}, 6).empty());
}

namespace {
// A tree with the physics service and one leben node. The tree owns the node and l only points to
// it; physik is declared before the tree and so outlives it.
struct leben_welt {
    engine::physics_world physik;
    engine::scene_tree tree;
    leben* l = nullptr;
    leben_welt() {
        tree.set_service<engine::physics_world>(&physik);
        l = tree.root()->add_child(std::make_unique<leben>());
    }
    ~leben_welt() {
        // The node is destroyed here, while the physics service is still registered; only then is
        // the service withdrawn.
        tree.root()->remove_child(l).reset();
        tree.set_service<engine::physics_world>(nullptr);
    }
};
}  // namespace

TEST(leben, barrels_burn_near_her_the_nearest_get_the_lights_and_a_moved_light_keeps_its_flicker) {
    leben_welt w;
    ASSERT_EQ(w.l->lichter.size(), 6u);
    const glm::vec3 heim = leben_plan::HEIM_FASS;
    w.l->durchgang(heim + glm::vec3(2.f, 0.f, 0.f));
    int brennen = 0;
    for (const auto& f : w.l->faesser) {
        const float d = glm::distance(glm::vec2(f.pos.x, f.pos.z), glm::vec2(heim.x + 2.f, heim.z));
        // A barrel's burning state must follow from its distance alone, in both directions: on
        // inside BRENNT, off from exactly that distance outward.
        EXPECT_EQ(f.an, d < leben_plan::BRENNT);
        brennen += f.an;
    }
    EXPECT_GT(brennen, 0);
    // She stands 2 m from the home barrel, so the first light must sit on it, 1.5 m up, at the
    // starting energy of 2.0.
    auto* erstes = w.l->lichter[0].get();
    ASSERT_NE(erstes, nullptr);
    EXPECT_EQ(erstes->energy(), 2.f);
    EXPECT_NEAR(glm::distance(erstes->global_position(), heim + glm::vec3(0.f, 1.5f, 0.f)), 0.f, 1e-4f);
    // It flickers; then she walks on and the home barrel becomes another light's.
    erstes->set_energy(2.6f);
    // Giving every lit light 2.6 marks it: after the next pass, 2.6 means it was carried over and
    // 2.0 means it was lit from dark.
    for (auto& r : w.l->lichter)
        if (auto* l = r.get(); l && l->energy() > 0.f) l->set_energy(2.6f);
    w.l->durchgang(heim + glm::vec3(30.f, 0.f, 0.f));
    for (auto& r : w.l->lichter) {
        if (auto* l = r.get(); l && l->energy() > 0.f) {
            EXPECT_TRUE(l->energy() == 2.6f || l->energy() == 2.f);
        }
    }
    // The first light has to stay lit through the move, otherwise the check for a restart below
    // would pass for a dark light too.
    EXPECT_EQ(erstes->energy() > 0.f, true);
    EXPECT_NE(erstes->energy(), 2.f) << "a light moved to another barrel restarted at 2.0";
    // Far away everything goes dark.
    w.l->durchgang({1000.f, 0.f, 1000.f});
    // Unused lights stay in the list with energy 0 rather than being removed.
    for (auto& r : w.l->lichter) EXPECT_EQ(r.get()->energy(), 0.f);
}

TEST(leben, people_stay_within_the_cap_plus_one_ring_and_go_when_she_leaves) {
    leben_welt w;
    if (!w.l->mit_leuten) GTEST_SKIP() << "no people models";
    w.l->stufe_setzen(0);
    const glm::vec3 p{0.f, 0.f, 80.f};
    // Several passes at one spot give the count a chance to grow past the cap if the rule let it.
    for (int i = 0; i < 4; ++i) w.l->durchgang(p);
    const int n = w.l->leute_zahl();
    EXPECT_GT(n, 0);
    // The cap is tested before a group comes, so at 11 of 12 a group of 4 may still arrive and
    // make 15; 12 + 4 is a bound that is not quite reached.
    EXPECT_LE(n, leben_plan::max_leute(0) + 4);
    w.tree.process_frame(0.016);
    EXPECT_EQ(int(w.tree.group_members("npc").size()), n);
    w.l->durchgang({1000.f, 0.f, 1000.f});
    w.tree.process_frame(0.016);
    // Asks only for fewer people than before, not for none.
    EXPECT_LT(w.l->leute_zahl(), n);
}
