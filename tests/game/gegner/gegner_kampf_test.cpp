// A whole fight on the test ground, ticked by hand: three enemies of different types take
// their turns, she blocks, counters, grabs, throws and wins; then the spawner frees them all.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/anim/animation_player.hpp"
#include "engine/core/tween.hpp"
#include "engine/physics/rigid_debris.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "game/gegner/abwehr.hpp"
#include "tests/game/gegner/gegner_testboden.hpp"

class gegner_kampf : public gegner_testboden {
protected:
    std::vector<engine::ref<spiel::gegner>> alle;

    std::vector<spiel::gegner*> lebende() {
        std::vector<spiel::gegner*> aus;
        for (auto& r : alle)
            if (auto* g = r.get(); g && !g->tot) aus.push_back(g);
        return aus;
    }
    glm::vec3 zu(spiel::gegner* g) const {
        glm::vec3 d = g->global_position() - s->global_position();
        d.y = 0;
        return glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec3(0, 0, 1);
    }
    void ansehen(spiel::gegner* g) {
        glm::vec3 d = zu(g);
        s->figur->set_yaw(std::atan2(d.x, d.z));
    }
    // Her counter as her moves do it: the blow is cleared, 25 unblockable, down it goes.
    void kontern(spiel::gegner* g) {
        ASSERT_EQ(spiel::abwehr::konter_ziel(tree, s->global_position()), g);
        ansehen(g);
        g->konterbar = false;
        g->greift_an = false;
        g->nehme_schaden(25, zu(g), 0, true);
        g->umwerfen(zu(g));
    }
    size_t laufende_aufgaben() const {
        size_t n = 0;
        std::vector<engine::node*> alle_knoten;
        tree.root()->find_children_of_type(alle_knoten);
        for (auto* k : alle_knoten) n += k->running_tasks();
        return n;
    }
};

TEST_F(gegner_kampf, ThreeTypesTakeTurnsSheBlocksCountersGrabsThrowsAndWins) {
    sie();
    alle = {feind({0, 0, 2.2f}, "normal", [](spiel::gegner& e) { e.angriff_pause = 1.5f; }),
            feind({2.6f, 0, -1.2f}, "blocker", [](spiel::gegner& e) { e.angriff_pause = 2.4f; }),
            feind({-2.8f, 0, -1.6f}, "schlaeger", [](spiel::gegner& e) { e.angriff_pause = 3.3f; })};

    send(engine::action_event("blocken", true));  // she holds her block all fight
    std::map<uint64_t, int> angriffe;
    std::set<uint64_t> angreifer;   // who had a turn
    std::vector<int64_t> anfaenge;  // clock of every attack start
    std::set<uint64_t> greift;      // attacking at the last frame
    std::set<uint64_t> offen;
    int konter = 0, wuerfe = 0, geblockt_plain = 0;
    engine::ref<spiel::gegner> gepackt;
    float halten = 0, naechster_schlag = 0;

    for (int i = 0; i < 60 * 120 && !lebende().empty(); ++i) {
        frame();
        naechster_schlag -= 1.f / 60;
        ASSERT_FALSE(s->tot) << "she lost at frame " << i;
        int zugleich = 0;
        for (auto* g : lebende()) {
            if (!g->greift_an) {
                greift.erase(g->id());
                continue;
            }
            ++zugleich;
            if (greift.insert(g->id()).second) anfaenge.push_back(spiel::lauf().letzter_angriff_ms);
        }
        ASSERT_LE(zugleich, 1) << "two attacks at once at frame " << i;

        // Holding a grabbed enemy: it is pulled to the point in front of her, then thrown.
        if (auto* g = gepackt.get()) {
            g->teleport(spiel::abwehr::halten(g->global_position(), s->global_position(), s->blickrichtung()));
            if ((halten -= 1.f / 60) <= 0) {
                const glm::vec3 vorn = s->blickrichtung();
                g->beschaeftigt = 0;
                g->nehme_schaden(22, vorn, 0, true);
                g->hinfallen(vorn, 12);
                for (auto* mit : spiel::abwehr::wurf_kegel(tree, s->global_position(), vorn, g)) {
                    mit->nehme_schaden(12, vorn, 0, true);
                    mit->hinfallen(vorn);
                }
                gepackt.reset();
                ++wuerfe;
            }
            continue;
        }

        for (auto* g : lebende()) {
            if (!g->konterbar) {
                offen.erase(g->id());
                continue;
            }
            if (!offen.insert(g->id()).second) continue;
            const int n = ++angriffe[g->id()];
            angreifer.insert(g->id());
            ansehen(g);
            if (n == 2 && g->typ == "blocker") {
                // Its guard took her plain hit before; she grabs it instead.
                ASSERT_TRUE(spiel::abwehr::packbar(*g, s->global_position()));
                g->greift_an = false;
                g->konterbar = false;
                g->beschaeftigt = 9;
                g->angriff_pause = std::max(g->angriff_pause, 2.f);
                g->warnzeichen("Gepackt!", {1, 0.6f, 0.2f}, 1.0f, true);
                g->anim->play(g->bewegung("hit"), 0.05, 0.4);
                gepackt = g;
                halten = 0.5f;
            } else if (n == 2) {
                kontern(g);
                ++konter;
            } else {
                s->block_zeit = 1.f;  // her block, held since the start, is past the parry window
            }
        }

        // Between its blows the blocker's guard stops a plain combo hit.
        for (auto* g : lebende())
            if (g->typ == "blocker" && angriffe[g->id()] == 1 && !g->greift_an && g->beschaeftigt <= 0 &&
                geblockt_plain == 0) {
                EXPECT_FALSE(g->nehme_schaden(8, zu(g), 2));
                ++geblockt_plain;
            }

        // Finishing: whoever lies or staggers near her takes her unblockable hits.
        if (naechster_schlag <= 0)
            for (auto* g : lebende())
                if ((g->am_boden || g->taumelt) && glm::length(g->global_position() - s->global_position()) < 6.f) {
                    g->aufblitzen_weiss();
                    g->treffer_biegen(zu(g), 2);
                    g->nehme_schaden(15, zu(g), 1, true);
                    naechster_schlag = 0.3f;
                    break;
                }
    }

    EXPECT_TRUE(lebende().empty()) << "the fight did not end";
    EXPECT_FALSE(s->tot);
    EXPECT_EQ(angreifer.size(), 3u) << "each enemy had its turn";
    for (size_t i = 1; i < anfaenge.size(); ++i) EXPECT_GE(anfaenge[i] - anfaenge[i - 1], 600) << i;
    EXPECT_GE(s->geblockt, 3);
    EXPECT_GE(konter, 1);
    EXPECT_EQ(wuerfe, 1);
    EXPECT_EQ(geblockt_plain, 1);
    for (auto& r : alle) ASSERT_TRUE(r) << "knocked-out enemies stay until their spawner removes them";
    EXPECT_EQ(tree.group_size("gegner"), 3u);

    // The spawner clears the ground; their debris and sequences go with them or end on time.
    for (auto& r : alle) r->queue_free();
    frame();
    for (auto& r : alle) EXPECT_FALSE(r);
    EXPECT_EQ(tree.group_size("gegner"), 0u);
    sekunden(8.5);
    std::vector<engine::rigid_debris*> truemmer;
    tree.root()->find_children_of_type(truemmer);
    EXPECT_TRUE(truemmer.empty());
    EXPECT_EQ(laufende_aufgaben(), 0u);
}

TEST_F(gegner_kampf, FreedMidSequenceNothingWakesUp) {
    sie();
    auto* a = feind({0, 0, 1.2f}, "schlaeger", [](spiel::gegner& e) { e.angriff_pause = 0; });
    auto* w = feind({0, 0, 7}, "normal", [](spiel::gegner& e) { e.art = "werfer", e.wurf_pause = 0; });
    auto* f = feind({4, 0, 0}, "normal", [](spiel::gegner& e) { e.max_leben = 120, e.flieht_bei = 0.4f; });
    auto* d = feind({-4, 0, 0}, "blocker");
    while (!a->greift_an) frame();
    sekunden(0.5);  // the thrower's bottle is in the air now, 0.45 s after the throw
    f->nehme_schaden(80, {1, 0, 0}, 0, true);
    d->umwerfen({-1, 0, 0});
    d->warnzeichen("Block", {1, 1, 1}, 2.f);
    ASSERT_NE(tree.root()->get_node("Flasche"), nullptr);
    for (auto* g : {a, w, f, d}) g->queue_free();
    const float vorher = s->leben;
    frame();
    sekunden(3);
    EXPECT_EQ(tree.group_size("gegner"), 0u);
    EXPECT_EQ(tree.root()->get_node("Flasche"), nullptr);
    EXPECT_LE(s->leben, vorher);  // the bottle may still land: it flies on without its thrower
    EXPECT_EQ(laufende_aufgaben(), 0u);
}
