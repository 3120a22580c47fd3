// Cars with nobody at the wheel on the test floor: the street AI stopping in its lane for what
// stands there (and whom it honks at), untangling from a car that blocks it, and the route
// driver reaching its points, backing out of a wall and standing when done.
#include "game/welt/passant.hpp"
#include "tests/game/unterwegs/auto_testboden.hpp"

namespace {

constexpr float OSTEN = 1.5707963f;  // yaw facing +x

class ki_fahrt_test : public auto_testboden {
protected:
    // A street AI car going east on the street z = 40 from crossing (0, 0), in its lane.
    spiel::fahrzeug* ki_auto(float x, const std::string& pfad = "fahrzeuge/kiri86.glb") {
        auto* a = wagen(pfad, {x, 0.05f, 40.f + spiel::fahrzeug::KI_SPUR}, OSTEN);
        a->ki = true;
        a->ki_kreuzung = {0, 0};
        a->ki_richtung = {1, 0};
        a->tempo = 5.4f;
        a->ki_zufall.seed(7);
        return a;
    }
    // Steps until `fertig` holds, at most `sekunden`; true when it did.
    template <class F>
    bool bis(double sekunden, F fertig) {
        for (int i = 0; i < int(sekunden * 60); ++i) {
            tick();
            if (fertig()) return true;
        }
        return false;
    }
};

}  // namespace

TEST_F(ki_fahrt_test, stops_in_its_lane_before_what_stands_there_and_honks_only_at_people) {
    struct zeile {
        const char* was;
        int hupen;
    };
    const zeile ZEILEN[] = {{"a pedestrian", 0}, {"the heroine on foot", 1}, {"an enemy", 1}};
    for (const auto& z : ZEILEN) {
        SCOPED_TRACE(z.was);
        const glm::vec3 dort{90.f, 0.f, 40.f + spiel::fahrzeug::KI_SPUR};
        engine::node_3d* hindernis = nullptr;
        if (std::string(z.was) == "a pedestrian") {
            // One of the walking crowd, standing still in the lane.
            auto p = std::make_unique<spiel::passant>();
            p->tempo = 0.f;
            p->set_position(dort);
            hindernis = tree.root()->add_child(std::move(p));
        } else if (std::string(z.was) == "an enemy") {
            hindernis = puppe(dort);
        } else {
            hindernis = heldin(dort);
        }
        auto* a = ki_auto(60.f);
        const uint64_t id = a->id();
        // It closes in on the stop line ever more slowly; waiting starts within half a metre.
        sekunden(7.0);
        ASSERT_TRUE(engine::object_registry::alive(id));
        EXPECT_NEAR(a->global_position().x, 90.f - 6.5f, 0.8f);
        EXPECT_NEAR(a->global_position().z, 40.f + spiel::fahrzeug::KI_SPUR, 0.05f);
        EXPECT_LT(a->tempo, 0.5f);
        EXPECT_EQ(a->hupen, z.hupen);
        // Out of the way, it drives on.
        hindernis->queue_free();
        tick();
        sekunden(1.5);
        EXPECT_GT(a->tempo, 3.f);
        EXPECT_FALSE(a->ki_gehupt);
        a->queue_free();
        tick();
        s = nullptr;
    }
}

TEST_F(ki_fahrt_test, a_car_that_blocks_the_lane_is_ignored_after_a_wait_and_a_stuck_car_removes_itself) {
    auto* steht = wagen(spiel::fahrzeug::MODELL, {90.f, 0.05f, 40.f + spiel::fahrzeug::KI_SPUR}, OSTEN);
    auto* a = ki_auto(60.f);
    const uint64_t id = a->id();
    heldin({0.f, 0.f, 0.f});
    // It waits behind the standing car, then for 2.5 s no other car is an obstacle.
    ASSERT_TRUE(bis(12.0, [&] { return a->ki_geist > 0.f; }));
    EXPECT_NEAR(a->global_position().x, 90.f - 6.5f, 0.8f);
    // It drives into the standing car and is stuck; waiting between the ghost times holds the
    // stuck time, so after two tries (2 x 2.5 s) it frees itself instead of trying for ever.
    ASSERT_TRUE(bis(3.0, [&] { return a->ki_fest > 1.f; }));
    ASSERT_TRUE(bis(12.0, [&] { return !engine::object_registry::alive(id); }));
    EXPECT_TRUE(engine::object_registry::alive(steht->id()));
}

TEST_F(ki_fahrt_test, the_route_driver_reaches_its_point_and_stands) {
    auto* a = wagen(spiel::fahrzeug::MODELL, {0.f, 0.05f, 0.f}, 0.f);
    a->renn_route = {{30.f, 0.f, 40.f}};
    a->renn_tempo = 15.f;
    a->renn_aktiv = true;
    EXPECT_LT(a->renn_stand(), 0.f);
    ASSERT_TRUE(bis(15.0, [&] { return a->renn_fertig; }));
    EXPECT_LT(glm::distance(a->global_position(), glm::vec3(30.f, a->global_position().y, 40.f)), 6.f);
    EXPECT_FLOAT_EQ(a->renn_stand(), 1.0e6f);
    sekunden(3.0);
    EXPECT_NEAR(a->tempo, 0.f, 0.01f);
    // Route-driven cars keep their lamps dark.
    EXPECT_FALSE(a->licht_an);
}

TEST_F(ki_fahrt_test, the_route_driver_backs_out_of_a_wall_and_gets_round_it) {
    auto* a = wagen(spiel::fahrzeug::MODELL, {0.f, 0.05f, 0.f}, 0.f);
    kiste({0.f, 1.5f, 9.f}, {6.f, 3.f, 1.f});
    a->renn_route = {{2.f, 0.f, 40.f}};
    a->renn_tempo = 15.f;
    a->renn_aktiv = true;
    ASSERT_TRUE(bis(6.0, [&] { return a->renn_zurueck > 0.f; }));
    EXPECT_LT(a->global_position().z, 9.f);
    ASSERT_TRUE(bis(40.0, [&] { return a->renn_fertig; }));
}
