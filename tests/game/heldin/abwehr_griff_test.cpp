// Her grab on a held punch press, the hold and the throw, against real enemy fighters.
#include <gtest/gtest.h>

#include "engine/scene3d/label_3d.hpp"
#include "game/gegner/abwehr.hpp"
#include "tests/game/heldin/abwehr_testboden.hpp"

// Drives the grab through button events and the program clock, then reads the outcome off the
// heroine and the enemies. A held punch leads to one grab attempt, success fills gepackt, and
// letting go of the button throws whoever is in it. The table of grab conditions skips the wait by
// back-dating halt_ms, and the cone is checked by calling wurf_kegel directly. Loops that build a
// new heroine for each case remove her and her enemy at the end, so nobody is left within reach of
// the next case.
class abwehr_griff : public abwehr_testboden {
protected:
    // Punch held until the grab attempt has been made (600 ms of the program clock).
    void schlag_halten() {
        halten("schlagen", true);
        // Forty frames of 1/60 s are about 667 ms, so the attempt due at 600 ms (frame 36) is over
        // with a few frames to spare.
        tick(40);
    }
    static float flach(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(abwehr_griff, HeldPunchGrabsHoldsInFrontAndReleaseThrowsAlongTheCone) {
    verteidigerin_bereit();
    auto* g = kerl({0, 0, 1.3f});
    // Seen from the origin this one is 4.04 m away with a dot product of 0.99 to +z, inside the
    // cone. The next stands nearer, at 3.64 m, but its dot product is only 0.27.
    auto* im_kegel = kerl({0.6f, 0, 4.0f}, "schlaeger");
    auto* daneben = kerl({3.5f, 0, 1.0f});
    schlag_halten();
    ASSERT_EQ(v->gepackt.get(), g);
    EXPECT_FALSE(g->greift_an);
    EXPECT_GT(g->beschaeftigt, 8.f);
    EXPECT_GT(g->angriff_pause, 1.5f) << "at least 2 s at the grab";
    EXPECT_DOUBLE_EQ(g->anim->speed_scale(), 0.4);
    EXPECT_EQ(g->warn_schild()->text(), "Gepackt!");
    EXPECT_EQ(clip(), "block/mixamo_com") << "her holding pose";

    // Held: pulled to the point 0.95 m in front of her, facing her.
    sekunden(0.5);
    EXPECT_NEAR(flach(g->global_position(), v->global_position() + v->blickrichtung() * 0.95f), 0.f, 0.05f);
    // The cosine is -1 when the two yaws are half a turn apart, and unlike a plain difference it
    // does not care about wrap-around at a full turn.
    EXPECT_NEAR(std::cos(g->figur->yaw() - v->figur->yaw()), -1.f, 1e-3f);
    EXPECT_GE(v->beschaeftigt, 0.1f);

    // Life is read after the grab, so the 22 and the 12 checked below are the throw's damage
    // alone.
    const float vorher = g->leben, kegel_vorher = im_kegel->leben, daneben_vorher = daneben->leben;
    halten("schlagen", false);
    tick(1);
    EXPECT_EQ(v->gepackt.get(), nullptr);
    EXPECT_FLOAT_EQ(g->leben, vorher - 22.f);
    EXPECT_TRUE(g->am_boden);
    EXPECT_GT(g->stoss.z, 10.f) << "it flies along her facing";
    EXPECT_FLOAT_EQ(im_kegel->leben, kegel_vorher - 12.f);
    EXPECT_TRUE(im_kegel->am_boden);
    EXPECT_FLOAT_EQ(daneben->leben, daneben_vorher);
    EXPECT_FALSE(daneben->am_boden);
    EXPECT_EQ(clip(), "tritt/mixamo_com");
    EXPECT_EQ(v->gross, std::vector<std::string>{"WURF!"});
    ASSERT_FALSE(v->klaenge.empty());
    EXPECT_EQ(v->klaenge.back(), "schwer -2 0.8");
    EXPECT_TRUE(v->aufgaben.empty()) << "a throw is no counter";
}

TEST_F(abwehr_griff, WhoCannotBeGrabbed) {
    struct fall {
        const char* was;
        const char* typ;
        float abstand;
        float groesse;
        std::function<void(verteidigerin&)> lage;
        bool packt;
    };
    const std::vector<fall> faelle{
        {"a plain enemy at 1.3 m", "normal", 1.3f, 1.0f, {}, true},
        {"size factor 1.1", "normal", 1.3f, 1.1f, {}, true},
        {"size factor 1.11", "normal", 1.3f, 1.11f, {}, false},
        {"the final boss", "architekt", 1.3f, 1.0f, {}, false},
        {"2.1 m away", "normal", 2.1f, 1.0f, {}, false},
        {"she is blocking", "normal", 1.3f, 1.0f, [](verteidigerin& h) { h.blockt = true; }, false},
        {"she is rolling", "normal", 1.3f, 1.0f, [](verteidigerin& h) { h.rollt = 1.f; }, false},
        {"she is still busy", "normal", 1.3f, 1.0f, [](verteidigerin& h) { h.beschaeftigt = 1.f; }, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        verteidigerin_bereit();
        auto* g = kerl({0, 0, f.abstand}, f.typ, [&](spiel::gegner& e) { e.groesse = f.groesse; });
        tick(2);
        halten("schlagen", true);
        // As if the press was long ago and her punch is over.
        v->halt_ms = engine::clock::ms_since_start() - 700;
        // The press has just started a punch. Its busy time and lunge are cleared so that only the
        // condition of the case decides, and f.lage runs after this so its values are not wiped.
        v->beschaeftigt = 0.f;
        v->ran_zeit = 0.f;
        if (f.lage) f.lage(*v);
        tick(1);
        // Compares in both directions: a case that must fail also fails the test if she does grab.
        EXPECT_EQ(v->gepackt.get() == g, f.packt);
        EXPECT_EQ(v->halt_ms, 0) << "the attempt was made";
        halten("schlagen", false);
        tick(1);
        // The returned owner is destroyed at once, not at the end of a frame.
        tree.root()->remove_child(v).reset();
        tree.root()->remove_child(g).reset();
    }
}

TEST_F(abwehr_griff, OneHeldPressTriesOnceAndTheReleaseDoesNothing) {
    verteidigerin_bereit();
    auto* g = kerl({0, 0, 7.f});  // out of reach even of her punch's lunge
    schlag_halten();
    EXPECT_EQ(v->gepackt.get(), nullptr);
    EXPECT_EQ(v->halt_ms, 0);
    g->teleport({0, 0, 1.2f});
    // A full second, longer than the 600 ms hold, with the enemy now well within reach.
    tick(60);
    EXPECT_EQ(v->gepackt.get(), nullptr) << "holding on does not try again";
    // The missed punch has already made its sounds, so the count is compared instead of expecting
    // an empty list.
    const auto klaenge = v->klaenge.size();
    halten("schlagen", false);
    tick(1);
    EXPECT_TRUE(v->gross.empty());
    EXPECT_EQ(v->klaenge.size(), klaenge);
    EXPECT_FALSE(v->werfen());
}

TEST_F(abwehr_griff, SheLetsGoWhenTheEnemyIsDownOrGoneOrSheIsReset) {
    for (int art = 0; art < 3; ++art) {
        SCOPED_TRACE(art);
        verteidigerin_bereit();
        auto* g = kerl({0, 0, 1.3f});
        // In the second case the enemy is freed during the tick. The reference then yields null,
        // while the plain pointer g would dangle.
        engine::ref<spiel::gegner> r(g);
        schlag_halten();
        ASSERT_EQ(v->gepackt.get(), g);
        if (art == 0) g->hinfallen({1, 0, 0}, 5.f);
        if (art == 1) g->queue_free();
        if (art == 2) v->zuruecksetzen();
        tick(1);
        EXPECT_EQ(v->gepackt.get(), nullptr);
        // A null get() could also come from a freed enemy; an id of 0 shows that the reference
        // itself was cleared.
        EXPECT_EQ(v->gepackt.id(), 0u);
        if (auto* x = r.get()) {
            EXPECT_DOUBLE_EQ(x->anim->speed_scale(), 1.0);
        }
        halten("schlagen", false);
        tick(1);
        EXPECT_TRUE(v->gross.empty()) << "nothing to throw";
        tree.root()->remove_child(v).reset();
        if (r) tree.root()->remove_child(r.get()).reset();
    }
}

TEST_F(abwehr_griff, ThrowConeIsNarrowAndFiveMetresLong) {
    verteidigerin_bereit();
    struct fall {
        glm::vec3 lage;
        bool faellt;
    };
    // Forward is +z; the cone holds a dot product above 0.75 (41.4 degrees).
    const std::vector<fall> faelle{{{0, 0, 4.9f}, true},
                                   {{0, 0, 5.2f}, false},
                                   {{2.5f, 0, 3.0f}, true},
                                   {{3.3f, 0, 3.0f}, false},
                                   {{0, 0, -3.0f}, false}};
    std::vector<spiel::gegner*> kerle;
    for (auto& f : faelle) kerle.push_back(kerl(f.lage));
    tick(1);
    for (size_t i = 0; i < faelle.size(); ++i) {
        auto ziele = spiel::abwehr::wurf_kegel(tree, v->global_position(), {0, 0, 1}, nullptr);
        // The third and fourth places show the angle at work: (2.5, 3.0) gives 3.0 / 3.91 = 0.77
        // and is hit, (3.3, 3.0) gives 3.0 / 4.46 = 0.67 and is not, though both are under 5 m.
        EXPECT_EQ(std::find(ziele.begin(), ziele.end(), kerle[i]) != ziele.end(), faelle[i].faellt) << i;
    }
}
