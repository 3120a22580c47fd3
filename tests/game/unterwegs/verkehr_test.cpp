// The traffic spawner: where new cars may appear (the distance band, the lane, the clearance),
// the model weights and paints, and the spawner on the floor holding its count, leaving cars
// alone when the count drops, and dropping driverless cars far behind her.
#include "game/unterwegs/verkehr.hpp"

#include <cmath>
#include <map>

#include "tests/game/unterwegs/auto_testboden.hpp"

using spiel::verkehr;

namespace {

float flach(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class verkehr_test : public auto_testboden {
protected:
    verkehr* v = nullptr;
    void spawner(int anzahl) {
        // The whole net, not just the middle of it.
        auto feld = std::make_unique<engine::static_body>("Feld");
        feld->add_shape(engine::shape::box({600.f, 0.5f, 600.f}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        tree.root()->add_child(std::move(feld));
        auto n = std::make_unique<verkehr>();
        n->anzahl = anzahl;
        n->zufall.seed(11);
        v = tree.root()->add_child(std::move(n));
    }
};

}  // namespace

TEST(verkehr_platz, new_cars_stand_in_a_lane_within_the_band_and_clear_of_other_cars) {
    engine::pcg32 r(5);
    const glm::vec3 sie{-150.f, 0.f, 110.f};
    const std::vector<glm::vec3> autos = {{-100.f, 0.f, 121.45f}, {-160.f, 0.f, 41.45f}};
    int gefunden = 0;
    for (int i = 0; i < 400; ++i)
        for (float mindestens : {25.f, 60.f}) {
            auto p = verkehr::platz_suchen(r, sie, mindestens, autos);
            if (!p) continue;
            ++gefunden;
            const float d = flach(p->lage, sie);
            EXPECT_GE(d, mindestens);
            EXPECT_LE(d, verkehr::NEU_MAX);
            for (const auto& a : autos) EXPECT_GE(glm::distance(a, p->lage), verkehr::FREI);
            ASSERT_TRUE(spiel::ki_regeln::im_netz(p->kreuzung + p->richtung));
            // On the street from its crossing towards the next, 1.45 m right of the centre line.
            const glm::vec3 k = spiel::ki_regeln::kreuzung_pos(p->kreuzung);
            const glm::vec3 d3 = spiel::ki_regeln::welt(p->richtung);
            const glm::vec3 off = p->lage - k;
            const float laengs = glm::dot(off, d3);
            EXPECT_GE(laengs, 14.f);
            EXPECT_LE(laengs, 60.f);
            EXPECT_NEAR(glm::dot(off, spiel::ki_regeln::rechts(d3)), spiel::ki_regeln::KI_SPUR, 1e-3f);
        }
    EXPECT_GT(gefunden, 400);
    // Nowhere to go: her far out on the quay, no street within the band.
    EXPECT_FALSE(verkehr::platz_suchen(r, {5000.f, 0.f, 5000.f}, 60.f, {}).has_value());
}

TEST(verkehr_platz, the_weight_walk_and_the_paints) {
    const size_t SOLL[14] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 4};
    for (int z = 1; z <= 14; ++z) EXPECT_EQ(verkehr::modell_waehlen(z), SOLL[z - 1]) << z;

    verkehr v;
    v.zufall.seed(3);
    int taxis = 0;
    for (int i = 0; i < 200; ++i) {
        auto a = v.auto_setzen({{0, 0}, {0, 1}, {41.45f, 0.f, 80.f}});
        EXPECT_TRUE(a->ki);
        EXPECT_FLOAT_EQ(a->tempo, 5.4f);
        EXPECT_EQ(a->ki_richtung, glm::ivec2(0, 1));
        EXPECT_NEAR(a->rotation().y, 0.f, 1e-5f);  // facing +z
        EXPECT_FLOAT_EQ(a->position().y, 0.05f);
        if (a->modell_pfad.ends_with("taxi.glb")) {
            ++taxis;
            EXPECT_EQ(a->lack, glm::vec4(0.f)) << "a taxi keeps its livery";
        } else {
            EXPECT_FLOAT_EQ(a->lack.a, 1.f) << a->modell_pfad;
        }
    }
    EXPECT_GT(taxis, 20);
}

TEST_F(verkehr_test, holds_its_count_leaves_cars_when_lowered_and_drops_them_far_behind_her) {
    heldin({40.f, 0.f, 40.f});
    spawner(4);
    // The first cars may come as close as 25 m, later ones no closer than 60 m.
    std::map<uint64_t, float> erste;  // each car's distance when first seen
    for (int i = 0; i < 60 * 3; ++i) {
        tick();
        for (auto& c : v->children())
            erste.emplace(c->id(), flach(c->as_node_3d()->global_position(), s->global_position()));
    }
    EXPECT_EQ(v->fahrende(), 4);
    EXPECT_EQ(erste.size(), 4u);
    for (auto [id, d] : erste) EXPECT_GE(d, 24.5f);
    sekunden(1.0);
    EXPECT_EQ(v->fahrende(), 4);

    // Lowering the count takes no car away.
    v->anzahl_setzen(2);
    sekunden(1.0);
    EXPECT_EQ(v->fahrende(), 4);

    // She goes far away: every driverless car is dropped and new ones come near her.
    s->teleport({-300.f, 0.f, -300.f});
    std::vector<uint64_t> alt;
    for (auto& c : v->children()) alt.push_back(c->id());
    sekunden(2.0);
    for (uint64_t id : alt) EXPECT_FALSE(engine::object_registry::alive(id));
    EXPECT_EQ(v->fahrende(), 2);
    for (auto& c : v->children())
        if (auto* a = dynamic_cast<spiel::fahrzeug*>(c.get())) {
            const float d = flach(a->global_position(), s->global_position());
            EXPECT_GE(d, 55.f);
            EXPECT_LE(d, 170.f);
        }
}
