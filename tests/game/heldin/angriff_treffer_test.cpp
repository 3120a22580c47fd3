// The combo's hit test: reach and arc, what a landed, a blocked and a knock-out blow give, and
// the trick's two kicks.
#include "tests/game/heldin/angriff_testboden.hpp"

#include <cmath>

#include "engine/core/pcg32.hpp"
#include "engine/scene3d/particles_3d.hpp"
#include "game/heldin/funken_pool.hpp"

namespace {
// Ground point l metres from the origin, grad degrees off +z, with positive angles turning toward
// +x. She stands at the origin facing +z, so 0 degrees is straight ahead: (0, 1.7) gives (0, 0,
// 1.7), and (90, 1.5) gives about (1.5, 0, 0).
glm::vec3 unter_winkel(float grad, float l) {
    float a = glm::radians(grad);
    return {std::sin(a) * l, 0.f, std::cos(a) * l};
}
}  // namespace

class angriff_treffer : public angriff_testboden {
protected:
    // Vibration lengths in milliseconds, in the order requested. They pile up over a test, so one
    // that checks several blows clears the list before each.
    std::vector<int> summen;
    void SetUp() override {
        angriff_testboden::SetUp();
        engine::os::override_phone(true);  // buzzes are counted on a phone only
        in.handheld_vibration = [this](int ms) { summen.push_back(ms); };
        kaempfer();
    }
};

TEST_F(angriff_treffer, reach_and_arc_depend_on_the_final_step_and_the_weapon) {
    // The rows bracket each limit from both sides. Plain reach ends between 1.7 and 1.9 m, the
    // final step's between 1.9 and 2.3 m, and a weapon's 0.6 m is enough for 2.3 m. The half arc
    // ends between 70 and 75 degrees, or between 100 and 105 with a wide weapon; the negative
    // angle tries the other side.
    struct fall {
        const char* name;
        glm::vec3 lage;
        bool final;
        float reichweite;
        bool breit;
        bool trifft;
    } faelle[] = {
        {"1.7 m ahead", unter_winkel(0, 1.7f), false, 0.f, false, true},
        {"1.9 m ahead", unter_winkel(0, 1.9f), false, 0.f, false, false},
        {"1.9 m ahead, final", unter_winkel(0, 1.9f), true, 0.f, false, true},
        {"2.3 m ahead, final", unter_winkel(0, 2.3f), true, 0.f, false, false},
        {"2.3 m ahead, longer weapon", unter_winkel(0, 2.3f), false, 0.6f, false, true},
        {"70 degrees off", unter_winkel(70, 1.5f), false, 0.f, false, true},
        {"75 degrees off", unter_winkel(75, 1.5f), false, 0.f, false, false},
        {"100 degrees off", unter_winkel(100, 1.5f), false, 0.f, false, false},
        {"100 degrees off, wide weapon", unter_winkel(100, 1.5f), false, 0.f, true, true},
        {"105 degrees off, wide weapon", unter_winkel(-105, 1.5f), false, 0.f, true, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        auto* g = feind(f.lage);
        k->waffe_reichweite = f.reichweite;
        k->waffe_breit = f.breit;
        k->treffer_pruefen(10.f, 1.f, f.final, f.final ? 2 : 0);
        EXPECT_EQ(g->schlaege.size(), f.trifft ? 1u : 0u);
        if (f.trifft) {
            // A combo blow can be blocked, unlike the trick's kicks further down.
            EXPECT_FALSE(g->schlaege[0].unblockbar);
            EXPECT_NEAR(glm::length(g->schlaege[0].richtung), 1.f, 1e-5f);
        }
        // Destroys the enemy at once, so that the next row's blow meets a single target; the
        // second that follows lets the hit-stop run out.
        tree.root()->remove_child(g).reset();
        sekunden(1.0);
    }
}

TEST_F(angriff_treffer, a_landed_blow_gives_sparks_buzz_streak_sound_meter_flash_and_hit_stop) {
    struct fall {
        bool final;
        std::vector<int> summen;
        float meter;
        float wackeln;
    } faelle[] = {{false, {20, 30}, 5.f, 0.14f}, {true, {35, 60}, 9.f, 0.3f}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.final);
        auto* g = feind({0, 0, 1.4f});
        // Enough life to survive 17 damage; a knock-out would take the slow-motion path instead.
        g->leben = 1000.f;
        summen.clear();
        // Zeroed so that the check reads this blow's gain alone, not the first row's 5 on top of
        // the 9.
        k->ulti = 0.f;
        k->klaenge.clear();
        k->extras.clear();
        k->treffer_pruefen(17.f, 1.2f, f.final, f.final ? 2 : 1);
        EXPECT_EQ(summen, f.summen);
        EXPECT_FLOAT_EQ(k->ulti, f.meter);
        EXPECT_FLOAT_EQ(k->wackeln, f.wackeln);
        EXPECT_EQ(k->extras, (std::vector<std::pair<engine::node*, bool>>{{g, f.final}}));
        // The final step sounds heavy; the other steps of a bare fist do not.
        EXPECT_EQ(k->klaenge, std::vector<std::string>{f.final ? "koerper -7 0.9" : "koerper -10 0.9"});
        EXPECT_EQ(g->blitze, 1);
        // The last argument of treffer_pruefen, the step's index, is what reaches the enemy here.
        EXPECT_EQ(g->biegungen, std::vector<int>{f.final ? 2 : 1});
        EXPECT_GT(k->rueckstoss.y, 0.f);
        // Sparks 1.3 m up and 0.3 m back toward her; the pool is built once.
        ASSERT_NE(k->funken_vorrat(), nullptr);
        // naechster() is the slot the next blow will use in a ring of six. Adding 5 modulo 6 steps
        // back one without going negative: 1 gives 0, and 0 gives 5, the slot just used.
        auto* funke = k->funken_vorrat()->funke((k->funken_vorrat()->naechster() + 5) % 6);
        EXPECT_NEAR(funke->global_position().y, 1.3f, 1e-4f);
        EXPECT_NEAR(funke->global_position().z, 1.1f, 1e-4f);
        EXPECT_EQ(funke->settings().amount, f.final ? 30 : 16);
        // Hit-stop: her clip and the victim's freeze for a moment of real time; no slow motion.
        EXPECT_EQ(k->anim->speed_scale(), 0.0);
        EXPECT_EQ(g->anim->speed_scale(), 0.0);
        EXPECT_FLOAT_EQ(skala(), 1.f);
        // An upper bound: the freeze must be over by then, and a final step may hold it longer.
        tick(f.final ? 8 : 5);
        EXPECT_EQ(k->anim->speed_scale(), 1.0);
        EXPECT_EQ(g->anim->speed_scale(), 1.0);
        tree.root()->remove_child(g).reset();
    }
}

TEST_F(angriff_treffer, a_blocked_or_dodged_blow_gives_only_a_small_shake) {
    auto* g = feind({0, 0, 1.4f});
    g->abwehren = true;
    k->treffer_pruefen(30.f, 8.f, true, 2);
    EXPECT_FLOAT_EQ(k->wackeln, 0.06f);
    // Still null because the pool is built by the first blow that lands, not with the fighter.
    EXPECT_EQ(k->funken_vorrat(), nullptr);
    EXPECT_TRUE(summen.empty());
    EXPECT_TRUE(k->extras.empty());
    EXPECT_FLOAT_EQ(k->ulti, 0.f);
    EXPECT_EQ(k->anim->speed_scale(), 1.0);
}

TEST_F(angriff_treffer, a_knock_out_blow_gives_slow_motion_instead_of_a_hit_stop) {
    auto* g = feind({0, 0, 1.4f});
    // Less than the 17 damage, so this ordinary first step knocks the enemy out.
    g->leben = 10.f;
    k->treffer_pruefen(17.f, 1.2f, false, 0);
    ASSERT_TRUE(g->tot);
    EXPECT_EQ(summen, (std::vector<int>{90, 30, 150}));
    EXPECT_FLOAT_EQ(k->wackeln, 0.45f);
    EXPECT_FLOAT_EQ(skala(), 0.3f);
    EXPECT_EQ(k->zeit_prio, 2);
    EXPECT_EQ(k->anim->speed_scale(), 1.0);
    EXPECT_TRUE(g->faelle.empty());
    // A knocked-out enemy is no longer a target.
    EXPECT_EQ(k->naechster_gegner(true), nullptr);
    // Slow motion must outlast 0.55 s and be gone by 0.65 s, when the priority also falls back to
    // 0.
    sekunden(0.55);
    EXPECT_FLOAT_EQ(skala(), 0.3f);
    sekunden(0.1);
    EXPECT_FLOAT_EQ(skala(), 1.f);
    EXPECT_EQ(k->zeit_prio, 0);
}

TEST_F(angriff_treffer, the_final_step_fells_a_standing_enemy_about_half_the_time) {
    // A fixed seed makes the draws repeatable. A fair coin over 200 blows gives 100 falls with a
    // deviation of about 7, so the limits of 71 to 129 leave roughly four deviations on each side.
    engine::global_random().seed(3417);
    auto* g = feind({0, 0, 1.4f});
    // 200 blows of 30 come to 6000 damage, which must not knock it out and end the series.
    g->leben = 1e9f;
    for (int i = 0; i < 200; ++i) k->treffer_pruefen(30.f, 8.f, true, 2);
    EXPECT_GT(g->faelle.size(), 70u);
    EXPECT_LT(g->faelle.size(), 130u);
    for (auto& f : g->faelle) EXPECT_FALSE(f.has_value()) << "the enemy falls with its own force";
}

TEST_F(angriff_treffer, a_weapon_blow_is_heavy_and_sounds_of_its_material) {
    auto* g = feind({0, 0, 1.4f});
    g->leben = 1000.f;
    k->waffe_faktor = 1.5f;
    for (const char* waffe : {"schlaeger", "kette"}) {
        k->klaenge.clear();
        k->extras_waffe = waffe;
        // Not a final step, yet the body sound is the -7 one that a bare fist gets on its final
        // step. The material's sound follows it, and the comparison fixes that order.
        k->treffer_pruefen(10.f, 1.f, false, 0);
        EXPECT_EQ(k->klaenge,
                  (std::vector<std::string>{"koerper -7 0.9",
                                            std::string(waffe) == "schlaeger" ? "holz -5 1.0" : "metall -5 1.0"}));
    }
}

TEST_F(angriff_treffer, the_trick_spins_near_two_enemies_and_kicks_forward_otherwise) {
    struct fall {
        const char* name;
        std::vector<glm::vec3> lagen;
        std::vector<float> schaden;  // per enemy, 0 for untouched
        float pause_nach;            // seconds of the spin or the jump kick until contact
    } faelle[] = {
        {"two near: spin all round", {{0, 0, 1.5f}, {0, 0, -2.5f}, {3.2f, 0, 0}}, {32.f, 32.f, 0.f}, 0.45f},
        {"one near: jump kick ahead", {{0, 0, 2.0f}, {0, 0, -3.8f}}, {45.f, 0.f}, 0.5f},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<puppe*> gs;
        for (auto& l : f.lagen) gs.push_back(feind(l));
        // The press below starts a 5 s cooldown and a row runs for about 1.5 s, so without this
        // the second row's trick would be refused.
        k->trick_pause = 0.f;
        druecken("trick");
        EXPECT_FLOAT_EQ(k->trick_pause, 5.f);
        EXPECT_NEAR(k->beschaeftigt, 0.85f, 1e-5f);
        sekunden(f.pause_nach + 0.05);
        for (size_t i = 0; i < gs.size(); ++i) {
            EXPECT_FLOAT_EQ(gs[i]->summe(), f.schaden[i]) << i;
            if (f.schaden[i] > 0.f) {
                EXPECT_TRUE(gs[i]->schlaege[0].unblockbar);
            }
        }
        EXPECT_FLOAT_EQ(k->ulti, 0.f);  // the trick fills no meter
        EXPECT_TRUE(k->extras.empty());
        sekunden(1.0);
        for (auto* g : gs) tree.root()->remove_child(g).reset();
        // The enemy positions assume she is at the origin facing +z, so whatever the kick moved or
        // turned is undone before the next row.
        k->set_global_position({0, 0, 0});
        k->figur->set_yaw(0.f);
    }
}

TEST_F(angriff_treffer, the_trick_needs_both_kick_clips_and_its_cooldown) {
    // SetUp has already built a fighter; she is replaced by one whose clip list lacks one of the
    // trick's two kicks.
    tree.root()->remove_child(k).reset();
    kaempfer({"idle", "run", "punch", "haken", "tritt", "hit", "rolle", "wirbeltritt"});
    auto* g = feind({0, 0, 1.5f});
    druecken("trick");
    // The refusal comes before anything is charged: no cooldown starts and she is not busy.
    EXPECT_FLOAT_EQ(k->trick_pause, 0.f);
    EXPECT_LE(k->beschaeftigt, 0.f);
    // Longer than either kick needs to make contact (0.45 and 0.5 s), so a late hit would show.
    sekunden(1.0);
    EXPECT_TRUE(g->schlaege.empty());
}
