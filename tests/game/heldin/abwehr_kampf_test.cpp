// A whole fight driven only through her actions: three enemies of different types attack in
// turn; she blocks, counters, grabs and throws, punches the fallen and wins; then the spawner
// frees them and nothing of the fight runs on.
#include <gtest/gtest.h>

#include <map>

#include "engine/physics/rigid_debris.hpp"
#include "tests/game/heldin/abwehr_testboden.hpp"

// Plays a fight with a small scripted player that looks at the enemies once per frame and answers
// with button events and turns. A running grab comes first, then new wind-ups, then blocking while
// an attack goes on, then starting a grab, and last punching enemies that are down or staggering.
// Each stage that acts usually ends the pass with continue, so later stages run only in quiet
// moments. The two button flags must match what was really sent, so block and punch holds go
// through the helpers here.
class abwehr_kampf : public abwehr_testboden {
protected:
    // References, not plain pointers, because the enemies are freed at the end of the test while
    // this list still exists.
    std::vector<engine::ref<spiel::gegner>> alle;
    bool block_gehalten = false, schlag_gehalten = false;

    std::vector<spiel::gegner*> lebende() {
        std::vector<spiel::gegner*> aus;
        for (auto& r : alle)
            if (auto* g = r.get(); g && !g->tot) aus.push_back(g);
        return aus;
    }
    float abstand(spiel::gegner* g) const {
        glm::vec3 d = g->global_position() - v->global_position();
        return glm::length(glm::vec2(d.x, d.z));
    }
    // She turns to face it (the stick's aim, which her block does not follow).
    void ansehen(spiel::gegner* g) {
        glm::vec3 d = g->global_position() - v->global_position();
        // Yaw 0 faces +z, hence x before z. An enemy at (2.6, -1.2) from her gives atan2(2.6,
        // -1.2), about 2.0 rad or 115 degrees.
        v->figur->set_yaw(std::atan2(d.x, d.z));
    }
    void block(bool an) {
        // An event goes out only on a change, so calling this every frame does not produce new
        // presses.
        if (an != block_gehalten) halten("blocken", an);
        block_gehalten = an;
    }
    void schlag(bool an) {
        if (an != schlag_gehalten) halten("schlagen", an);
        schlag_gehalten = an;
    }
};

TEST_F(abwehr_kampf, ThreeTypesAttackInTurnSheBlocksCountersGrabsThrowsAndWins) {
    verteidigerin_bereit();
    // Setting wartet_bis to 0 lifts the endless wait that kerl gives by default, and the staggered
    // pauses of 1.5, 2.4 and 3.3 s keep the first attacks apart.
    alle = {kerl({0, 0, 2.2f}, "normal", [](spiel::gegner& e) { e.wartet_bis = 0, e.angriff_pause = 1.5f; }),
            kerl({2.6f, 0, -1.2f}, "blocker", [](spiel::gegner& e) { e.wartet_bis = 0, e.angriff_pause = 2.4f; }),
            kerl({-2.8f, 0, -1.6f}, "schlaeger", [](spiel::gegner& e) { e.wartet_bis = 0, e.angriff_pause = 3.3f; })};

    std::map<uint64_t, int> windups;
    // Remembers whether an enemy's counter window was already open on the last look, so one
    // wind-up spanning many frames is counted once.
    std::map<uint64_t, bool> offen;
    int konter = 0, wuerfe = 0, griff_frames = -1, naechster_schlag = 0;
    engine::ref<spiel::gegner> geworfen;

    block(true);
    // The cap of 7200 passes, about 120 s, ends a fight that gets stuck; the check after the loop
    // then reports it.
    for (int i = 0; i < 60 * 120 && !lebende().empty(); ++i) {
        tick(1);
        ASSERT_FALSE(v->tot) << "she lost at frame " << i;
        --naechster_schlag;

        // The grab of the blocker: hold the punch, keep the enemy a moment, let go to throw.
        if (griff_frames >= 0) {
            ++griff_frames;
            // By frame 45 (0.75 s) the 600 ms hold is over, so an empty grip means the grab
            // failed.
            if (griff_frames == 45 && !v->gepackt.get()) {
                schlag(false);
                griff_frames = -1;  // missed: try again later
            } else if (griff_frames == 70) {
                // Copied before the button is released, since the throw empties gepackt.
                geworfen = v->gepackt;
                const size_t vorher = v->gross.size();
                schlag(false);
                tick(1);
                if (v->gross.size() > vorher && v->gross.back() == "WURF!") ++wuerfe;
                griff_frames = -1;
            }
            // Skips the rest of the pass so that no block or turn disturbs the hold.
            continue;
        }

        bool angriff = false;
        for (auto* g : lebende()) {
            angriff = angriff || g->greift_an;
            const bool jetzt = g->konterbar;
            if (!jetzt || offen[g->id()]) {
                offen[g->id()] = jetzt;
                continue;
            }
            offen[g->id()] = true;
            const int n = ++windups[g->id()];
            ansehen(g);
            // Odd wind-ups are blocked and even ones countered, if the enemy is near enough. The
            // blocker is only countered once it has been thrown.
            if (n % 2 == 0 && (g->typ != "blocker" || wuerfe > 0) && abstand(g) < 2.8f) {
                // A fresh block press during its wind-up counters it.
                const size_t vorher = v->aufgaben.size();
                // With the block already held, block(true) alone would send nothing; letting go
                // first makes it a new press. A counter shows up as a new entry in aufgaben.
                block(false);
                block(true);
                if (v->aufgaben.size() > vorher) ++konter;
            } else {
                block(true);
            }
        }
        if (angriff) {
            block(true);
            continue;
        }

        spiel::gegner* blocker = nullptr;
        for (auto* g : lebende())
            if (g->typ == "blocker") blocker = g;
        if (wuerfe == 0 && blocker && windups[blocker->id()] >= 1 && !blocker->am_boden && !blocker->taumelt &&
            abstand(blocker) < 1.8f && v->beschaeftigt <= 0.f) {
            // She cannot grab while blocking, so the block goes down a frame before the punch is
            // pressed.
            block(false);
            ansehen(blocker);
            tick(1);
            schlag(true);
            griff_frames = 0;
            continue;
        }

        // The fallen and the staggering near her take her punches.
        spiel::gegner* ziel = nullptr;
        for (auto* g : lebende())
            if ((g->am_boden || g->taumelt) && abstand(g) < 2.2f) ziel = g;
        if (ziel && naechster_schlag <= 0) {
            block(false);
            ansehen(ziel);
            druecken("schlagen");
            // Leaves at least 18 passes, about 0.3 s, between punches; the counter falls once per
            // pass.
            naechster_schlag = 18;
        } else if (!ziel && v->beschaeftigt <= 0.f) {
            block(true);
        }
    }
    block(false);
    tick(1);

    EXPECT_TRUE(lebende().empty()) << "the fight did not end";
    EXPECT_FALSE(v->tot);
    EXPECT_EQ(windups.size(), 3u) << "each enemy had its turn";
    EXPECT_GE(konter, 1);
    EXPECT_EQ(wuerfe, 1);
    EXPECT_TRUE(geworfen.id() != 0);
    ASSERT_NE(v->block_ebene(), nullptr) << "she blocked some blows";
    EXPECT_LT(v->leben, 100.f);

    for (auto& r : alle) ASSERT_TRUE(r) << "knocked-out enemies stay until their spawner removes them";
    // The nodes go away during the following tick, which is why the group is counted only after
    // it.
    for (auto& r : alle) r->queue_free();
    tick(1);
    EXPECT_EQ(tree.group_size("gegner"), 0u);
    EXPECT_EQ(v->gepackt.get(), nullptr);
    // Gives debris, popups and running tasks time to finish before they are counted.
    sekunden(8.5);
    std::vector<engine::rigid_debris*> truemmer;
    tree.root()->find_children_of_type(truemmer);
    EXPECT_TRUE(truemmer.empty());
    EXPECT_TRUE(konter_popups().empty());
    EXPECT_EQ(laufende_aufgaben(), 0u);
}
