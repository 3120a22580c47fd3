// A scripted drive by her actions alone: she walks to her car, gets in, drives a loop round a
// block at full throttle, hits a wall at top speed on a 30 Hz step without passing through,
// rams a sparring enemy and gets out beside the car.
#include <cmath>

#include "engine/ui/canvas_layer.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "tests/game/unterwegs/auto_testboden.hpp"

using spiel::fahrzeug;

namespace {

constexpr glm::vec3 BLOCK{0.f, 1.5f, 60.f};  // centre of the block of boxes
constexpr float BLOCK_HALB = 12.f;

}  // namespace

class fahrt_test : public auto_testboden {
protected:
    fahrzeug* a = nullptr;

    // Steer towards a point with the stick actions, like a player's thumb.
    void lenken_nach(const glm::vec3& ziel) {
        const glm::vec3 d = ziel - a->global_position();
        const float diff = spiel::winkel::differenz(a->rotation().y, std::atan2(d.x, d.z));
        const float l = std::clamp(diff * 3.f, 0.f, 1.f), r = std::clamp(-diff * 3.f, 0.f, 1.f);
        if (l > 0.f)
            druecken("links", l);
        else
            loslassen("links");
        if (r > 0.f)
            druecken("rechts", r);
        else
            loslassen("rechts");
    }
    float abstand_flach(const glm::vec3& p) const {
        return glm::length(glm::vec2(a->global_position().x - p.x, a->global_position().z - p.z));
    }
    void tick30(int n) {
        for (int i = 0; i < n; ++i) {
            in.begin_frame();
            tree.physics_frame(1.0 / 30);
            tree.process_frame(1.0 / 30);
            engine::clock::advance_fake_ms(33);
        }
    }
};

TEST_F(fahrt_test, she_walks_in_drives_a_block_hits_a_wall_rams_and_gets_out) {
    // Four boxes make the block; a wall stands across the road beyond it.
    for (int i = 0; i < 4; ++i) {
        const float x = BLOCK.x + (i % 2 ? 6.f : -6.f), z = BLOCK.z + (i / 2 ? 6.f : -6.f);
        kiste({x, 1.5f, z}, {11.5f, 3.f, 11.5f}, "Block" + std::to_string(i));
    }
    kiste({0.f, 1.5f, -60.f}, {30.f, 3.f, 0.5f}, "Wand");
    a = wagen(fahrzeug::MODELL, {0, 0, 0});
    a->add_to_group(fahrzeug::ZAHRAS_AUTO);
    auto* g = tree.root()->add_child(spiel::gegner::machen("Sparring"));
    g->wartet_bis = 0.5f;  // waits for her, standing
    g->set_position({40.f, 0, -20.f});
    heldin({0, 0, -10.f});
    s->kamera_dreh = 3.14159265f;  // looking along +z, to her car
    tick(3);

    // She walks up to it.
    druecken("vor");
    for (int i = 0; i < 600 && glm::distance(s->global_position(), a->global_position()) > 2.8f; ++i) tick();
    loslassen("vor");
    ASSERT_LE(glm::distance(s->global_position(), a->global_position()), fahrzeug::EINSTEIG_ABSTAND);
    tick();
    EXPECT_TRUE(a->hinweis_ebene()->visible());
    einsteigen_druecken();
    ASSERT_TRUE(s->im_auto);
    ASSERT_EQ(a->fahrer.get(), s);

    // A loop round the block at full throttle: four corners wide of it, then back.
    const glm::vec3 ECKEN[] = {{30.f, 0, 30.f}, {30.f, 0, 90.f}, {-30.f, 0, 90.f}, {-30.f, 0, 30.f}, {0.f, 0, 20.f}};
    druecken("vor");
    float spitze = 0.f;
    int ecke = 0, schritte = 0;
    while (ecke < 5 && schritte++ < 60 * 60) {
        lenken_nach(ECKEN[ecke]);
        tick();
        spitze = std::max(spitze, a->tempo);
        // Never inside the block.
        const glm::vec3 p = a->global_position();
        EXPECT_FALSE(std::abs(p.x - BLOCK.x) < BLOCK_HALB && std::abs(p.z - BLOCK.z) < BLOCK_HALB) << p.x << " " << p.z;
        if (abstand_flach(ECKEN[ecke]) < 8.f) ++ecke;
    }
    EXPECT_EQ(ecke, 5) << "loop not finished";
    EXPECT_GT(spitze, 21.5f);
    EXPECT_EQ(a->fest_gesamt, 0.f);

    // Head for the wall down the road and hit it at 22 m/s, now on a 30 Hz step.
    for (int i = 0; i < 60 * 20 && (a->tempo < 21.9f || a->global_position().z > -30.f); ++i) {
        lenken_nach({0.f, 0, -100.f});
        if (a->global_position().z < -40.f && a->tempo < 21.9f) break;
        tick();
    }
    loslassen("links");
    loslassen("rechts");
    float vor_aufprall = 0.f;
    bool getroffen = false;
    for (int i = 0; i < 60 && !getroffen; ++i) {
        vor_aufprall = a->tempo;
        tick30(1);
        // The front (2.1 m ahead of the origin) never gets past the wall's near face.
        EXPECT_GT(a->global_position().z, -60.f + 0.25f) << "through the wall";
        getroffen = a->tempo < vor_aufprall * 0.8f;
    }
    ASSERT_TRUE(getroffen);
    EXPECT_GT(vor_aufprall, 21.5f);
    EXPECT_GT(a->global_position().z, -60.f + 0.25f + 1.9f);  // the body stopped in front
    loslassen("vor");
    tick30(30);
    EXPECT_GT(a->global_position().z, -60.f);

    // Back off, turn toward the sparring enemy and ram it.
    druecken("zurueck");
    sekunden(1.5);
    loslassen("zurueck");
    const float leben = g->leben;
    druecken("vor");
    for (int i = 0; i < 60 * 15 && g->leben == leben; ++i) {
        lenken_nach(g->global_position());
        tick();
    }
    loslassen("vor");
    loslassen("links");
    loslassen("rechts");
    EXPECT_LT(g->leben, leben);
    sekunden(2.0);

    // Out: beside the car, on foot, with her collision back.
    einsteigen_druecken();
    EXPECT_FALSE(s->im_auto);
    EXPECT_TRUE(s->visible());
    EXPECT_EQ(s->collision_layer(), engine::LAYER_WORLD);
    EXPECT_NEAR(glm::distance(s->global_position(), a->global_position()), 1.8f, 0.05f);
    tick(30);
    EXPECT_FALSE(s->im_auto);
    EXPECT_EQ(a->tempo, 0.f);
}
