// The animation level of detail: every frame near the camera, 12 Hz at middle distance, frozen
// far away with at most half a second owed.
#include <gtest/gtest.h>

#include "engine/anim/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "game/figur/anim_lod.hpp"

using spiel::anim_lod;

namespace {

constexpr double DT = 1.0 / 60.0;

class anim_lod_test : public ::testing::Test {
protected:
    engine::scene_tree tree;
    anim_lod* lod = nullptr;
    engine::camera_3d* kamera = nullptr;

    void SetUp() override {
        // Without a window: a renderer that never draws, so that the camera can be current.
        static engine::gl_device* geraet = new engine::gl_device;
        static engine::renderer* bild = new engine::renderer(*geraet);
        tree.set_service<engine::renderer>(bild);
        lod = tree.root()->make_child<anim_lod>();
        kamera = tree.root()->make_child<engine::camera_3d>("Kamera");
        kamera->make_current();
    }
    void TearDown() override {
        if (kamera) tree.root()->remove_child(kamera).reset();
    }

    // A figure at `abstand` metres from the camera playing a long clip that moves a child.
    engine::animation_player* figur(float abstand, engine::node_3d** koerper = nullptr) {
        auto* k = tree.root()->make_child<engine::node_3d>("Figur");
        k->set_position({abstand, 0, 0});
        k->make_child<engine::node_3d>("Arm");
        auto clip = std::make_shared<engine::animation>("gehen", 1000.f);
        int t = clip->add_track(engine::track_type::position, "Arm");
        clip->insert_key(t, 0.f, glm::vec3(0));
        clip->insert_key(t, 1000.f, glm::vec3(1000, 0, 0));
        auto lib = std::make_shared<engine::animation_library>();
        lib->add("gehen", clip);
        auto* ap = k->make_child<engine::animation_player>();
        ap->add_library("", lib);
        ap->play("gehen");
        if (koerper) *koerper = k;
        return ap;
    }

    // Clip positions after each of `frames` frames.
    std::vector<double> laufen(engine::animation_player* ap, int frames) {
        std::vector<double> p;
        for (int i = 0; i < frames; ++i) {
            tree.process_frame(DT);
            p.push_back(ap->current_animation_position());
        }
        return p;
    }
};

}  // namespace

TEST_F(anim_lod_test, distance_bands_decide_how_a_figure_advances) {
    struct fall {
        float abstand;
        int schritte_min, schritte_max;  // position changes within one second
        double schritt_min;              // the smallest change
    };
    const fall faelle[] = {
        {10.f, 60, 60, DT - 1e-9},  // smooth, every frame
        {17.9f, 60, 60, DT - 1e-9},
        {18.f, 11, 12, 1.0 / 12 - 1e-6},  // steps of about 1/12 s
        {30.f, 11, 12, 1.0 / 12 - 1e-6},
        {49.9f, 11, 12, 1.0 / 12 - 1e-6},
        {50.f, 0, 0, 0},  // frozen
        {80.f, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.abstand);
        engine::node_3d* k = nullptr;
        auto* ap = figur(f.abstand, &k);
        anim_lod::melden(&tree, ap, k);
        EXPECT_EQ(ap->callback_mode(), engine::animation_callback::manual);
        const double anfang = lod->spieler().back().schuld;
        auto p = laufen(ap, 60);
        int schritte = 0;
        double kleinster = 1e9, vorher = 0;
        for (double x : p) {
            if (x != vorher) {
                ++schritte;
                kleinster = std::min(kleinster, x - vorher);
            }
            vorher = x;
        }
        EXPECT_GE(schritte, f.schritte_min);
        EXPECT_LE(schritte, f.schritte_max);
        if (schritte > 0) {
            EXPECT_GE(kleinster, f.schritt_min);
        }
        // Nothing is lost where it advances: the clip is where the time is, less what is owed.
        if (f.abstand < 50.f) {
            EXPECT_NEAR(p.back() + lod->spieler().back().schuld, 1.0 + anfang, 1e-9);
        }
        tree.root()->remove_child(k).reset();
    }
}

TEST_F(anim_lod_test, a_figure_back_from_far_away_catches_up_half_a_second_then_runs_smoothly) {
    engine::node_3d* k = nullptr;
    auto* ap = figur(80.f, &k);
    anim_lod::melden(&tree, ap, k);
    laufen(ap, 60 * 60);  // a minute far away
    EXPECT_EQ(ap->current_animation_position(), 0.0);
    EXPECT_DOUBLE_EQ(lod->spieler().front().schuld, 0.5);
    k->set_position({12, 0, 0});
    auto p = laufen(ap, 3);
    EXPECT_NEAR(p[0], 0.5 + DT, 1e-9);
    EXPECT_NEAR(p[1] - p[0], DT, 1e-9);
    EXPECT_NEAR(p[2] - p[1], DT, 1e-9);
}

TEST_F(anim_lod_test, removed_figures_and_players_leave_the_list_on_the_next_frame) {
    engine::node_3d *a = nullptr, *b = nullptr, *c = nullptr;
    auto* ap_a = figur(5.f, &a);
    auto* ap_b = figur(25.f, &b);
    auto* ap_c = figur(60.f, &c);
    anim_lod::melden(&tree, ap_a, a);
    anim_lod::melden(&tree, ap_b, b);
    anim_lod::melden(&tree, ap_c, c);
    tree.process_frame(DT);
    ASSERT_EQ(lod->spieler().size(), 3u);
    tree.root()->remove_child(a).reset();  // the figure with its player
    b->remove_child(ap_b).reset();         // only the player
    tree.process_frame(DT);
    ASSERT_EQ(lod->spieler().size(), 1u);
    EXPECT_EQ(lod->spieler().front().ap.get(), ap_c);
}

TEST_F(anim_lod_test, without_the_object_or_a_camera_players_are_left_alone) {
    // No level-of-detail object in the tree yet: the player keeps its own clock.
    tree.root()->remove_child(lod).reset();
    engine::node_3d* k = nullptr;
    auto* ap = figur(5.f, &k);
    anim_lod::melden(&tree, ap, k);
    EXPECT_EQ(ap->callback_mode(), engine::animation_callback::idle);
    tree.process_frame(DT);
    EXPECT_NEAR(ap->current_animation_position(), DT, 1e-9);

    // Registered, but no camera: nothing moves and nothing is owed.
    lod = tree.root()->make_child<anim_lod>();
    anim_lod::melden(&tree, ap, k);
    anim_lod::melden(&tree, nullptr, k);
    ASSERT_EQ(lod->spieler().size(), 1u);
    EXPECT_LT(lod->spieler().front().schuld, anim_lod::TAKT_MITTEL);
    tree.root()->remove_child(kamera).reset();
    kamera = nullptr;
    const double vorher = ap->current_animation_position();
    const double schuld = lod->spieler().front().schuld;
    for (int i = 0; i < 10; ++i) tree.process_frame(DT);
    EXPECT_EQ(ap->current_animation_position(), vorher);
    EXPECT_EQ(lod->spieler().front().schuld, schuld);
}

TEST_F(anim_lod_test, the_random_phases_spread_the_middle_steps_over_frames) {
    std::vector<engine::animation_player*> aps;
    for (int i = 0; i < 20; ++i) {
        engine::node_3d* k = nullptr;
        aps.push_back(figur(30.f, &k));
        anim_lod::melden(&tree, aps.back(), k);
    }
    std::vector<double> vorher(aps.size(), 0.0);
    int hoechstens = 0;
    for (int f = 0; f < 5; ++f) {
        tree.process_frame(DT);
        int schritte = 0;
        for (size_t i = 0; i < aps.size(); ++i) {
            schritte += aps[i]->current_animation_position() != vorher[i];
            vorher[i] = aps[i]->current_animation_position();
        }
        hoechstens = std::max(hoechstens, schritte);
    }
    EXPECT_LT(hoechstens, 20);  // not all on one frame
}
