// The heroine's own moves against the real enemy fighter, not a stand-in.
#include <gtest/gtest.h>

#include "engine/core/pcg32.hpp"
#include "game/gegner/gegner.hpp"
#include "tests/game/heldin/angriff_testboden.hpp"

class gegner_heldin_test : public angriff_testboden {
protected:
    void SetUp() override {
        angriff_testboden::SetUp();
        // The shared random source is seeded anew for each test, so a run can be repeated with the
        // same draws.
        engine::global_random().seed(99);
    }
    spiel::gegner* echter_feind(glm::vec3 lage, float leben) {
        auto g = spiel::gegner::machen();
        g->max_leben = leben;
        g->wartet_bis = 1e9f;  // it stands and waits, so only her moves count
        g->set_position(lage);
        auto* ap = g->get_node("Figur")->find_child_of_type<engine::animation_player>();
        // The clips go in before the enemy enters the tree. at() throws if the table lacks one of
        // the four names.
        for (const char* n : {"hit", "tod", "run", "punch"}) ap->add_library(n, clip_bibliothek(pack_laengen().at(n)));
        return tree.root()->add_child(std::move(g));
    }
};

TEST_F(gegner_heldin_test, her_combo_knocks_out_a_real_enemy_which_is_then_no_target) {
    kaempfer();
    auto* g = echter_feind({0, 0, 1.1f}, 40);
    tick(2);
    // The reference turns empty when the enemy is freed, where the plain pointer would dangle. The
    // loop therefore tests it before reading tot, and stops after 30 punches, 15 s, at the latest.
    engine::ref<spiel::gegner> ziel = g;
    const float voll = g->leben;
    int schlaege = 0;
    while (ziel && !ziel->tot && schlaege < 30) {
        druecken("schlagen");
        ++schlaege;
        echt(0.5);
    }
    ASSERT_TRUE(ziel) << "the enemy freed itself before it was out";
    EXPECT_LT(ziel->leben, voll);
    EXPECT_TRUE(ziel->tot) << "still standing after " << schlaege << " punches";
    // The enemy is still in the tree here, so being out must be enough to rule it out as a target.
    EXPECT_FALSE(spiel::spieler::gegner_steht(ziel.get()));
}
