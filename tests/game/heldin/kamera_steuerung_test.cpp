// Her camera under the player's hand: the wheel's zoom, mouse look while the pointer is
// captured, the right stick with its dead zone, and the "kamera" and "invert" settings.
#include "tests/game/heldin/spieler_testboden.hpp"

#include "game/heldin/kamera_arm.hpp"
#include "game/schale/einstellungen.hpp"

using spiel::einstellungen;

namespace {
engine::mouse_wheel_event rad(float y) { return engine::mouse_wheel_event({0, y}); }
engine::mouse_motion_event maus(float dx, float dy) { return engine::mouse_motion_event({0, 0}, {dx, dy}); }
}  // namespace

TEST_F(spieler_testboden, the_rig_carries_her_camera_on_a_pivot_above_her_feet) {
    bereit();
    ASSERT_NE(s->kamera_drehpunkt, nullptr);
    EXPECT_EQ(s->kamera_drehpunkt->parent(), s);
    EXPECT_EQ(s->kamera_drehpunkt->position(), glm::vec3(0, 1.75f, 0));
    ASSERT_NE(s->arm, nullptr);
    EXPECT_EQ(s->kamera->parent(), s->arm);
    EXPECT_EQ(s->kamera->name(), "Kamera");  // the scene's own camera, moved
    EXPECT_FLOAT_EQ(s->kamera->fov(), 68.f);
    EXPECT_FLOAT_EQ(s->kamera->position().x, 0.7f);
    // Yaw 0 and pitch -0.35: behind her on +z, raised, looking down toward her.
    glm::vec3 p = s->kamera->global_position();
    glm::vec3 erwartet = s->global_position() + glm::vec3(0, 1.75f, 0) +
                         6.f * glm::vec3(0, std::sin(0.35f), std::cos(0.35f)) +
                         glm::vec3(0.7f, 0, 0);  // over her right shoulder
    EXPECT_NEAR(glm::distance(p, erwartet), 0.f, 1e-3f);
    glm::vec3 blick = -s->kamera->global_basis_z();
    EXPECT_LT(blick.y, 0.f);  // down
    EXPECT_LT(blick.z, 0.f);  // toward -z, over her
    // Turning her does not turn the pivot.
    s->figur->set_yaw(1.f);
    tick(1);
    EXPECT_FLOAT_EQ(s->kamera_drehpunkt->rotation().y, 0.f);
}

TEST_F(spieler_testboden, the_wheel_steps_the_distance_by_0_6_between_3_and_10_also_in_a_car) {
    bereit();
    const float runter[] = {6.6f, 7.2f, 7.8f, 8.4f, 9.0f, 9.6f, 10.f, 10.f};
    for (float f : runter) {
        send(rad(-1));
        EXPECT_NEAR(s->kamera_abstand, f, 1e-4f);
        EXPECT_NEAR(s->arm->laenge, f, 1e-4f);  // at once
    }
    s->im_auto = true;
    for (int i = 0; i < 20; ++i) send(rad(+1));
    EXPECT_FLOAT_EQ(s->kamera_abstand, 3.f);
    s->im_auto = false;
    send(rad(+1));
    EXPECT_FLOAT_EQ(s->kamera_abstand, 3.f);
}

TEST_F(spieler_testboden, mouse_look_turns_only_while_the_pointer_is_captured_and_she_is_on_foot) {
    bereit();
    send(maus(100, 50));
    EXPECT_FLOAT_EQ(s->kamera_dreh, 0.f);  // pointer free: menus, touch
    in.set_mouse_mode(engine::mouse_mode::captured);
    s->kamera_frei = 5.f;
    send(maus(100, 50));
    EXPECT_NEAR(s->kamera_dreh, -0.28f, 1e-5f);
    EXPECT_NEAR(s->kamera_neig, -0.35f - 0.14f, 1e-5f);
    EXPECT_FLOAT_EQ(s->kamera_frei, 0.f);
    s->im_auto = true;
    send(maus(100, 50));
    EXPECT_NEAR(s->kamera_dreh, -0.28f, 1e-5f);
    s->im_auto = false;
    s->tot = true;  // knocked out, the mouse still looks around
    send(maus(-100, 0));
    EXPECT_NEAR(s->kamera_dreh, 0.f, 1e-5f);
    // Pitch stays within -1.1 .. 0.25.
    send(maus(0, 10000));
    EXPECT_FLOAT_EQ(s->kamera_neig, -1.1f);
    send(maus(0, -10000));
    EXPECT_FLOAT_EQ(s->kamera_neig, 0.25f);
}

TEST_F(spieler_testboden, camera_speed_and_inversion_scale_the_mouse_and_the_stick) {
    einstellungen::speichern("spiel", "kamera", 2.0);
    einstellungen::speichern("spiel", "invert", true);
    bereit();
    in.set_mouse_mode(engine::mouse_mode::captured);
    send(maus(10, 10));
    EXPECT_NEAR(s->kamera_dreh, -10 * 0.0028f * 2, 1e-5f);
    EXPECT_NEAR(s->kamera_neig, -0.35f + 10 * 0.0028f * 2, 1e-5f);  // inverted: down looks up

    s->kamera_dreh = 0.f;
    s->kamera_neig = -0.35f;
    send(engine::pad_axis_event(0, engine::pad_axis::right_y, 1.f));
    tick(6);
    EXPECT_NEAR(s->kamera_neig, -0.35f + 1.8f * 2 * 0.1f, 1e-4f);
}

TEST_F(spieler_testboden, the_right_stick_turns_past_its_dead_zone_rescaled) {
    bereit();
    struct fall {
        float x;
        float je_sekunde;
    } faelle[] = {{0.1f, 0.f}, {0.15f, 0.f}, {0.575f, -1.3f}, {1.f, -2.6f}, {-1.f, 2.6f}};
    for (auto f : faelle) {
        SCOPED_TRACE(f.x);
        s->kamera_dreh = 0.f;
        send(engine::pad_axis_event(0, engine::pad_axis::right_x, f.x));
        tick(30);
        EXPECT_NEAR(s->kamera_dreh, f.je_sekunde * 0.5f, 1e-3f);
        if (f.je_sekunde != 0.f) {
            EXPECT_LT(s->kamera_frei, 0.02f);
        }
    }
    // The longest stick of all pads counts.
    send(engine::pad_axis_event(0, engine::pad_axis::right_x, 0.f));
    send(engine::pad_axis_event(1, engine::pad_axis::right_x, -1.f));
    s->kamera_dreh = 0.f;
    tick(30);
    EXPECT_NEAR(s->kamera_dreh, 1.3f, 1e-3f);
    send(engine::pad_axis_event(1, engine::pad_axis::right_x, 0.f));

    // Pitch: up raises the view, clamped.
    send(engine::pad_axis_event(0, engine::pad_axis::right_y, -1.f));
    sekunden(2.0);
    EXPECT_FLOAT_EQ(s->kamera_neig, 0.25f);
    send(engine::pad_axis_event(0, engine::pad_axis::right_y, 1.f));
    sekunden(2.0);
    EXPECT_FLOAT_EQ(s->kamera_neig, -1.1f);
}

TEST_F(spieler_testboden, knocked_out_or_in_a_car_the_stick_does_not_turn_the_camera) {
    bereit();
    send(engine::pad_axis_event(0, engine::pad_axis::right_x, 1.f));
    s->tot = true;
    tick(30);
    EXPECT_FLOAT_EQ(s->kamera_dreh, 0.f);
    s->tot = false;
    s->im_auto = true;
    tick(30);
    EXPECT_FLOAT_EQ(s->kamera_dreh, 0.f);
}

TEST_F(spieler_testboden, a_scripted_session_of_stick_wheel_and_mouse_ends_where_the_numbers_say) {
    einstellungen::speichern("spiel", "kamera", 1.5);
    bereit();
    in.set_mouse_mode(engine::mouse_mode::captured);
    engine::input_script script;
    script.add(0, engine::pad_axis_event(0, engine::pad_axis::right_x, 1.f))
        .add(30, engine::pad_axis_event(0, engine::pad_axis::right_x, 0.f))  // half a second of full stick
        .add(31, rad(-1))
        .add(32, rad(-1))
        .add(33, maus(-50, 20))
        .add(34, engine::pad_axis_event(0, engine::pad_axis::right_y, 0.1f));  // inside the dead zone
    spielen(script);
    tick(60);
    EXPECT_NEAR(s->kamera_dreh, -2.6f * 1.5f * 0.5f + 50 * 0.0028f * 1.5f, 1e-3f);
    EXPECT_NEAR(s->kamera_neig, -0.35f - 20 * 0.0028f * 1.5f, 1e-4f);
    EXPECT_NEAR(s->kamera_abstand, 7.2f, 1e-4f);
    EXPECT_NEAR(s->kamera_frei, 27.f / 60, 1e-3f);  // the steps of frames 33 to 59, after the mouse
}
