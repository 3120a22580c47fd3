// Her camera on its own: it follows her running direction, swings toward an enemy she does
// not see, pulls back and centres in a fight, fades shake and recoil in real time, and keeps
// walls (but not enemies or cars) between itself and her.
#include "tests/game/heldin/spieler_testboden.hpp"

#include <cmath>

#include "game/gemeinsam/winkel.hpp"
#include "game/heldin/kamera_arm.hpp"

using engine::key;

namespace {
constexpr float PI = 3.14159265f;
// A point at distance l in the view direction of camera yaw a: -(sin a, 0, cos a).
glm::vec3 im_blick(float a, float l) { return {-std::sin(a) * l, 0.f, -std::cos(a) * l}; }
}  // namespace

TEST_F(spieler_testboden, the_camera_swings_behind_her_running_direction_but_not_toward_itself) {
    bereit();
    send(engine::key_event(key::d, true));  // runs to the right at yaw 0: target yaw -pi/2
    tick(1);
    EXPECT_NEAR(s->kamera_dreh, (-PI / 2) * 1.6f / 60, 1e-4f);
    sekunden(1.0);
    EXPECT_LT(s->kamera_dreh, -0.5f);
    send(engine::key_event(key::d, false));
    tick(2);

    // Toward the camera: more than 2.5 rad off, no swing.
    float vorher = s->kamera_dreh;
    send(engine::key_event(key::s, true));
    sekunden(1.0);
    EXPECT_FLOAT_EQ(s->kamera_dreh, vorher);
    send(engine::key_event(key::s, false));

    // Right after camera input the follow waits 0.8 s.
    in.set_mouse_mode(engine::mouse_mode::captured);
    send(engine::mouse_motion_event({0, 0}, {1, 0}));
    vorher = s->kamera_dreh;
    send(engine::key_event(key::a, true));
    sekunden(0.7);
    EXPECT_FLOAT_EQ(s->kamera_dreh, vorher);
    sekunden(0.3);
    EXPECT_GT(s->kamera_dreh, vorher);
}

TEST_F(spieler_testboden, a_half_stick_follows_at_half_the_rate) {
    bereit();
    send(engine::pad_axis_event(0, engine::pad_axis::left_x, 0.6f));  // input (0.6 - 0.2) / 0.8 = 0.5
    tick(1);
    EXPECT_NEAR(s->kamera_dreh, (-PI / 2) * 1.6f * 0.5f / 60, 1e-4f);
}

TEST_F(spieler_testboden, the_assist_swings_toward_an_enemy_more_than_a_radian_off_and_lets_go_within_one) {
    bereit();
    s->figur->set_yaw(PI / 2);  // facing +x, where the enemy stands
    gegner({3, 0, 0});          // camera yaw -pi/2 looks at it
    sekunden(3.0);
    // Each check (every 0.3 s) lets go once the enemy is within a radian of the view.
    float rest = std::abs(spiel::winkel::differenz(s->kamera_dreh, -PI / 2));
    EXPECT_GT(rest, 0.4f);
    EXPECT_LT(rest, 1.0f);
    EXPECT_LT(s->kamera_dreh, -0.5f);
    EXPECT_GE(s->kamera_hilfe, 50.f);
    float danach = s->kamera_dreh;
    sekunden(1.0);
    EXPECT_FLOAT_EQ(s->kamera_dreh, danach);  // within a radian now: no new swing
}

TEST_F(spieler_testboden, the_assist_leaves_an_enemy_within_a_radian_and_waits_after_camera_input) {
    bereit();
    s->figur->set_yaw(PI);  // facing -z, the camera's view
    gegner(im_blick(0.8f, 3.f));
    sekunden(2.0);
    EXPECT_FLOAT_EQ(s->kamera_dreh, 0.f);

    tree.root()->get_node("Gegner")->queue_free();
    tick(1);
    gegner(im_blick(1.4f, 3.f));
    s->kamera_frei = 0.f;  // just turned by hand
    sekunden(1.4);
    EXPECT_FLOAT_EQ(s->kamera_dreh, 0.f);
    sekunden(1.0);
    EXPECT_GT(s->kamera_dreh, 0.3f);
}

TEST_F(spieler_testboden, in_a_fight_the_arm_pulls_back_and_the_camera_centres) {
    bereit();
    auto* g = gegner({0, 0, -8});
    sekunden(3.0);
    EXPECT_TRUE(s->im_kampf);
    EXPECT_NEAR(s->arm->laenge, 6.9f, 0.01f);  // 1.15 x 6
    EXPECT_NEAR(s->schulter, 0.f, 0.01f);
    EXPECT_NEAR(s->kamera->position().x, 0.f, 0.01f);
    s->kamera_abstand = 4.f;
    sekunden(3.0);
    EXPECT_NEAR(s->arm->laenge, 6.5f, 0.01f);  // at least 6.5

    // A forced distance wins, and the fight flag keeps its value meanwhile.
    s->kamera_ziel = 2.4f;
    g->remove_from_group("gegner");
    sekunden(3.0);
    EXPECT_NEAR(s->arm->laenge, 2.4f, 0.01f);
    EXPECT_TRUE(s->im_kampf);

    // All enemies down: back to the chosen distance and the shoulder.
    s->kamera_ziel = -1.f;
    sekunden(4.0);
    EXPECT_FALSE(s->im_kampf);
    EXPECT_NEAR(s->arm->laenge, 4.f, 0.01f);
    EXPECT_NEAR(s->schulter, 0.7f, 0.01f);
}

TEST_F(spieler_testboden, an_enemy_further_than_ten_metres_is_no_fight) {
    bereit();
    gegner({0, 0, -10.5f});
    sekunden(1.0);
    EXPECT_FALSE(s->im_kampf);
    EXPECT_NEAR(s->arm->laenge, 6.f, 1e-4f);
}

TEST_F(spieler_testboden, shake_and_recoil_fade_at_real_speed_in_slow_motion) {
    bereit();
    tree.set_time_scale(0.3);
    s->wackeln = 0.5f;
    s->rueckstoss = {0.22f, 0.11f};
    tick(1);
    EXPECT_NEAR(s->wackeln, 0.5f - 1.f / 60, 1e-4f);
    EXPECT_NEAR(glm::length(s->rueckstoss), glm::length(glm::vec2(0.22f, 0.11f)) - 2.2f / 60, 1e-4f);
    // The shake moves the picture by at most a quarter of its strength around the shoulder.
    EXPECT_LE(std::abs(s->kamera->position().x - s->schulter - s->rueckstoss.x), 0.25f * 0.5f);
    sekunden(0.5);
    EXPECT_FLOAT_EQ(s->wackeln, 0.f);
    EXPECT_EQ(s->rueckstoss, glm::vec2(0.f));
    EXPECT_NEAR(s->kamera->position().x, s->schulter, 1e-5f);
    EXPECT_FLOAT_EQ(s->kamera->position().y, 0.f);
}

TEST_F(spieler_testboden, walls_pull_the_arm_in_but_enemies_and_cars_do_not) {
    bereit();
    auto wand = [&](glm::vec3 lage) {
        auto b = std::make_unique<engine::static_body>("Wand");
        b->set_position(lage);
        b->add_shape(engine::shape::box({3.f, 5.f, 0.5f}), glm::translate(glm::mat4(1.f), {0, 5.f, 0}));
        return tree.root()->add_child(std::move(b));
    };
    auto* w = wand({0, 0, 3});
    tick(1);
    // Along the arm (0, sin 0.35, cos 0.35) the wall's face at z = 2.5, less the margin.
    const float bis_wand = 2.5f / std::cos(0.35f) - 0.2f;
    EXPECT_NEAR(s->arm->aktuelle_laenge(), bis_wand, 0.02f);
    EXPECT_NEAR(s->kamera->position().z, bis_wand, 0.02f);

    for (const char* gruppe : {"gegner", "fahrzeug"}) {
        w->add_to_group(gruppe);
        tick(1);
        EXPECT_NEAR(s->arm->aktuelle_laenge(), s->arm->laenge, 1e-4f) << gruppe;
        w->remove_from_group(gruppe);
    }
    // Bystanders' layer is not the arm's.
    w->set_collision_layer(engine::LAYER_BYSTANDERS);
    tick(1);
    EXPECT_NEAR(s->arm->aktuelle_laenge(), s->arm->laenge, 1e-4f);
}
