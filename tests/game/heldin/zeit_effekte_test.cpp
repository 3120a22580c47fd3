// Slow motion with priorities on the global time scale, hit-stop, the meter, the buzz, the
// spark pool and the letterbox bars, on the fight test ground ticked by hand.
#include "tests/game/heldin/angriff_testboden.hpp"

#include "engine/scene3d/particles_3d.hpp"
#include "engine/scene3d/sprite_3d.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/control.hpp"
#include "game/heldin/funken_pool.hpp"

// kaempfer() sets k, the fighter the tests here work through. GoogleTest builds a new fixture for
// each TEST_F, so k starts fresh every time.
class zeit_effekte : public angriff_testboden {
protected:
    void SetUp() override {
        angriff_testboden::SetUp();
        kaempfer();
    }
};

TEST_F(zeit_effekte, slow_motion_follows_priority_and_only_the_latest_effect_ends_it) {
    // Each step: at second `bei`, start (scale, duration, priority); then the scale and the
    // priority expected just after each probe time.
    struct effekt {
        double bei;
        float skala, dauer;
        int prio;
    };
    struct probe {
        double bei;
        float skala;
        int prio;
    };
    // Both lists must be sorted by time, since the loop walks each with an index that only moves
    // forward. In the second case the first effect would end at 0.6 s and the second ends at 0.3 +
    // 0.6 = 0.9 s, so 0.65 s still shows 0.3 and 0.95 s shows 1. In the third, the probe at 0.4 s
    // lies past the 0.3 s at which the ignored effect would have ended.
    struct fall {
        const char* name;
        std::vector<effekt> effekte;
        std::vector<probe> proben;
    } faelle[] = {
        {"one knock-out", {{0.0, 0.3f, 0.6f, 2}}, {{0.3, 0.3f, 2}, {0.65, 1.f, 0}}},
        {"two knock-outs 0.3 s apart: 0.6 s after the second",
         {{0.0, 0.3f, 0.6f, 2}, {0.3, 0.3f, 0.6f, 2}},
         {{0.65, 0.3f, 2}, {0.85, 0.3f, 2}, {0.95, 1.f, 0}}},
        {"a lower priority is ignored and cannot end the higher",
         {{0.0, 0.45f, 1.0f, 3}, {0.1, 0.3f, 0.2f, 2}},
         {{0.2, 0.45f, 3}, {0.4, 0.45f, 3}, {1.05, 1.f, 0}}},
        {"a higher priority takes over; the earlier end does nothing",
         {{0.0, 0.3f, 0.3f, 2}, {0.1, 0.35f, 1.0f, 3}},
         {{0.2, 0.35f, 3}, {0.5, 0.35f, 3}, {1.15, 1.f, 0}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        k->zuruecksetzen();
        double t = 0.0;
        size_t e = 0, p = 0;
        while (p < f.proben.size()) {
            // Effects due now start before the probe of the same moment is read. The 1e-9 absorbs
            // rounding: t is a sum of steps and may come out a hair below a time such as 0.3,
            // which would delay the effect by a tick.
            while (e < f.effekte.size() && f.effekte[e].bei <= t + 1e-9) {
                k->zeit_effekt(f.effekte[e].skala, f.effekte[e].dauer, f.effekte[e].prio);
                ++e;
            }
            if (f.proben[p].bei <= t + 1e-9) {
                EXPECT_FLOAT_EQ(skala(), f.proben[p].skala) << "at " << t;
                EXPECT_EQ(k->zeit_prio, f.proben[p].prio) << "at " << t;
                ++p;
            }
            tick();
            t += SCHRITT;
        }
        // The latest end in the table comes 1.1 s after its case began, so after this run-out no
        // timer is left to fire during the next case.
        sekunden(1.5);
    }
}

// Counted at the slowed scale of 0.3, the 0.65 s run here would be only 0.195 s and the effect
// would still hold.
TEST_F(zeit_effekte, slow_motion_counts_real_seconds_also_while_paused) {
    k->zeitlupe(0.6f);
    tree.set_paused(true);
    sekunden(0.65);
    EXPECT_FLOAT_EQ(skala(), 1.f);
    tree.set_paused(false);
}

TEST_F(zeit_effekte, reset_puts_time_back_to_normal) {
    k->zeit_effekt(0.35f, 5.f, 3);
    k->zuruecksetzen();
    EXPECT_FLOAT_EQ(skala(), 1.f);
    // With the priority left at 3, the next, weaker slow motion would be ignored.
    EXPECT_EQ(k->zeit_prio, 0);
    k->zeitlupe(0.6f);  // a knock-out right after is honoured again
    EXPECT_FLOAT_EQ(skala(), 0.3f);
}

// With ticks of 1/60 s, the first stop is over after 0.1 s, by tick 7. The second begins at tick 3
// and lasts until 0.05 + 0.2 = 0.25 s, which the 16 ticks run before the last check of b have
// passed.
TEST_F(zeit_effekte, an_earlier_hit_stop_does_not_unfreeze_a_later_one) {
    auto* a = feind({0, 0, 1.5f}, "A");
    auto* b = feind({1, 0, 1.5f}, "B");
    k->trefferstopp(0.1f, a);
    tick(3);
    k->trefferstopp(0.2f, b);
    tick(4);  // the first ends: its victim moves again, she stays frozen
    EXPECT_EQ(a->anim->speed_scale(), 1.0);
    EXPECT_EQ(b->anim->speed_scale(), 0.0);
    EXPECT_EQ(k->anim->speed_scale(), 0.0);
    tick(9);
    EXPECT_EQ(b->anim->speed_scale(), 1.0);
    EXPECT_EQ(k->anim->speed_scale(), 1.0);
    // A victim freed meanwhile is simply skipped.
    k->trefferstopp(0.1f, a);
    // The victim is destroyed while its stop still runs, so the pointer a must not be used from
    // here on.
    tree.root()->remove_child(a).reset();
    tick(10);
    EXPECT_EQ(k->anim->speed_scale(), 1.0);
}

TEST_F(zeit_effekte, the_meter_stops_at_100_and_announces_once_per_filling) {
    struct schritt {
        float dazu;
        float ulti;
        size_t ansagen;
    } folge[] = {{60, 60, 0}, {39, 99, 0}, {5, 100, 1}, {9, 100, 1}};
    // The steps build on each other: 60 + 39 = 99 announces nothing, 99 + 5 is cut to 100 and
    // announces, and 9 more on a full meter stays silent.
    for (const auto& x : folge) {
        k->ulti_laden(x.dazu);
        EXPECT_FLOAT_EQ(k->ulti, x.ulti);
        EXPECT_EQ(k->gross.size(), x.ansagen);
    }
    EXPECT_EQ(k->gross.front(), "ULTI BEREIT!");
    k->ulti = 0.f;  // spent: the next filling announces again
    k->ulti_laden(100);
    EXPECT_EQ(k->gross.size(), 2u);
}

TEST_F(zeit_effekte, the_buzz_comes_only_on_a_phone_with_vibration_on) {
    struct fall {
        bool handy;
        bool an;
        bool summt;
    } faelle[] = {{false, true, false}, {false, false, false}, {true, false, false}, {true, true, true}};
    std::vector<int> summen;
    in.handheld_vibration = [&](int ms) { summen.push_back(ms); };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "handy " << f.handy << " an " << f.an);
        engine::os::override_phone(f.handy);
        spiel::einstellungen::speichern("spiel", "vibration", f.an);
        spiel::lauf().vib_merker = -1;
        summen.clear();
        k->vibrieren(90);
        EXPECT_EQ(summen, f.summt ? std::vector<int>{90} : std::vector<int>{});
    }
}

// Twelve children for six calls are one spark and one flash per slot. The index of the next slot
// wraps from 5 to 0, so the seventh call lands in slot 0 and moves the index to 1.
TEST_F(zeit_effekte, a_seventh_spark_reuses_the_oldest_slot_and_builds_nothing) {
    for (int i = 0; i < 6; ++i) k->funken({float(i), 1.f, 0.f}, i % 2 == 0);
    auto* pool = k->funken_vorrat();
    ASSERT_NE(pool, nullptr);
    const size_t kinder = pool->children().size();
    EXPECT_EQ(kinder, 12u);
    EXPECT_EQ(pool->naechster(), 0);
    k->funken({9.f, 1.f, 0.f}, true);
    EXPECT_EQ(pool->children().size(), kinder);
    EXPECT_EQ(pool->naechster(), 1);
    EXPECT_FLOAT_EQ(pool->funke(0)->global_position().x, 9.f);
    EXPECT_EQ(pool->funke(0)->settings().amount, 30);
    EXPECT_TRUE(pool->blitz(0)->visible());
    EXPECT_NEAR(pool->blitz(0)->scale().x, 0.5f, 1e-5f);
    tick(6);  // the flash grows to 1.4 in 0.07 s and hides
    EXPECT_FALSE(pool->blitz(0)->visible());
    EXPECT_GT(pool->funke(0)->alive_count(), 0u);
}

TEST_F(zeit_effekte, the_letterbox_bars_grow_to_70_pixels_in_real_time_and_withdraw) {
    k->balken_zeigen(false);
    EXPECT_EQ(k->balken_ebene(), nullptr) << "withdrawing bars never built builds nothing";
    k->balken_zeigen(true);
    ASSERT_NE(k->balken_ebene(), nullptr);
    EXPECT_EQ(k->balken_ebene()->layer(), 8);
    auto* oben = dynamic_cast<engine::control*>(k->balken_ebene()->find_child("Oben", false));
    auto* unten = dynamic_cast<engine::control*>(k->balken_ebene()->find_child("Unten", false));
    ASSERT_TRUE(oben && unten);
    tree.set_time_scale(0.25);  // slow motion does not slow the bars
    // Scaled by 0.25, these 0.22 s would count as 0.055 s and the bars would still be on their
    // way. The same two controls are read again after withdrawing, so the bars must be kept, not
    // freed.
    sekunden(0.22);
    EXPECT_FLOAT_EQ(oben->offset(engine::side::bottom), 70.f);
    EXPECT_FLOAT_EQ(unten->offset(engine::side::top), -70.f);
    k->balken_zeigen(false);
    sekunden(0.22);
    EXPECT_FLOAT_EQ(oben->offset(engine::side::bottom), 0.f);
    EXPECT_FLOAT_EQ(unten->offset(engine::side::top), 0.f);
}

TEST_F(zeit_effekte, recoil_kicks_sideways_along_the_blow_as_the_camera_sees_it_and_up) {
    struct fall {
        float dreh;
        glm::vec3 richtung;
        glm::vec2 rueck;
    } faelle[] = {
        {0.f, {1, 0, 0}, {0.22f, 0.35f * 0.22f}},          // camera looks along -z: +x is right
        {0.f, {0, 0, 1}, {0.f, 0.35f * 0.22f}},            // straight away: only up
        {1.5707964f, {0, 0, 1}, {-0.22f, 0.35f * 0.22f}},  // camera along -x: +z is left
    };
    // The sideways part is the strength times the share of the blow along the camera's right:
    // after a quarter turn that is -z, so a blow along +z gives -0.22. The upward part is 0.35 *
    // 0.22 = 0.077 in every row. Nothing is reset between rows, so each kick must replace the last
    // one, not add to it.
    for (const auto& f : faelle) {
        k->kamera_dreh = f.dreh;
        k->kamera_stoss(f.richtung, 0.22f);
        EXPECT_NEAR(k->rueckstoss.x, f.rueck.x, 1e-5f);
        EXPECT_NEAR(k->rueckstoss.y, f.rueck.y, 1e-5f);
    }
}

TEST_F(zeit_effekte, the_field_of_view_punch_goes_to_61_and_back_to_68) {
    k->fov_stoss();
    sekunden(0.1);
    // The wide tolerance is for a moving value caught near its lowest point; after 0.5 s it has to
    // rest at exactly 68.
    EXPECT_NEAR(k->kamera->fov(), 61.f, 0.6f);
    sekunden(0.4);
    EXPECT_FLOAT_EQ(k->kamera->fov(), 68.f);
}
