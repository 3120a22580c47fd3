// Walking, sprinting, facing, the run and idle clips, gravity and the dodge roll, driven by
// scripted keys and pad sticks on a tree ticked by hand.
#include "tests/game/heldin/spieler_testboden.hpp"

#include <cmath>

using engine::key;

namespace {
constexpr float PI = 3.14159265f;
}  // namespace

TEST_F(spieler_testboden, starts_in_her_group_with_her_fields_and_on_the_floor) {
    bereit({0, 1.0f, 0});
    sekunden(1.0);
    EXPECT_EQ(tree.first_in_group("spieler"), s);
    EXPECT_EQ(tree.group_size("spieler"), 1u);
    EXPECT_TRUE(s->is_on_floor());
    EXPECT_NEAR(s->global_position().y, 0.f, 0.05f);
    EXPECT_FLOAT_EQ(s->tempo, 4.0f);
    EXPECT_FLOAT_EQ(s->leben, 100.f);
    EXPECT_EQ(s->kombo_stufe, -1);
    EXPECT_TRUE(s->collision_mask() & engine::LAYER_BYSTANDERS);
    EXPECT_EQ(s->anim->current_animation(), "idle/mixamo_com");
}

TEST_F(spieler_testboden, walks_at_her_tempo_along_the_camera_view) {
    bereit();
    struct fall {
        float dreh;
        key taste;
        glm::vec3 richtung;
    } faelle[] = {
        {0.f, key::w, {0, 0, -1}},  // forward looks toward -z at yaw 0
        {0.f, key::d, {1, 0, 0}},
        {PI / 2, key::w, {-1, 0, 0}},  // the view -(sin, 0, cos) of the yaw
        {PI, key::s, {0, 0, -1}},
    };
    for (auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "yaw " << f.dreh);
        s->kamera_dreh = f.dreh;
        s->kamera_frei = -100.f;  // no follow turning during the check
        send(engine::key_event(f.taste, true));
        tick(10);
        glm::vec3 v = s->velocity();
        EXPECT_NEAR(flach_tempo(), 4.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(glm::normalize(glm::vec3(v.x, 0, v.z)), f.richtung), 1.f, 1e-3f);
        EXPECT_EQ(s->anim->current_animation(), "run/mixamo_com");
        send(engine::key_event(f.taste, false));
        tick(2);
        EXPECT_NEAR(flach_tempo(), 0.f, 1e-3f);
        EXPECT_EQ(s->anim->current_animation(), "idle/mixamo_com");
    }
}

TEST_F(spieler_testboden, sprint_waits_for_one_point_two_seconds_of_full_stick_and_fades_fast) {
    bereit();
    engine::input_script script;
    script.key(0, key::w, true).key(150, key::w, false);
    spielen(script);
    tick(70);  // 1.15 s of running: no sprint yet
    EXPECT_FLOAT_EQ(s->sprint, 0.f);
    EXPECT_NEAR(flach_tempo(), 4.0f, 1e-3f);
    tick(79);  // to 2.48 s: the sprint ramps toward 1 by 2 x step
    EXPECT_GT(s->sprint, 0.8f);
    EXPECT_NEAR(flach_tempo(), 4.0f * (1 + 0.65f * s->sprint), 1e-2f);
    EXPECT_NEAR(s->anim->speed_scale(), 1.0 + 0.3 * s->sprint, 1e-4);
    float vorher = s->sprint;
    tick(6);  // released: it falls by 8 x step
    EXPECT_LT(s->sprint, vorher * std::pow(1 - 8.f / 60, 4.f));
    EXPECT_FLOAT_EQ(s->lauf_zeit, 0.f);
}

TEST_F(spieler_testboden, half_stick_and_a_near_fight_never_sprint) {
    bereit();
    send(engine::pad_axis_event(0, engine::pad_axis::left_y, -0.7f));  // (0.7 - 0.2) / 0.8 of input
    sekunden(2.5);
    EXPECT_FLOAT_EQ(s->sprint, 0.f);
    EXPECT_NEAR(flach_tempo(), 4.0f * 0.625f, 1e-2f);
    send(engine::pad_axis_event(0, engine::pad_axis::left_y, -1.0f));
    gegner({0, 0, -30});  // ahead, and reached within 10 m while she runs
    sekunden(2.0);
    EXPECT_GT(s->sprint, 0.1f);
    gegner({0, 0, s->global_position().z - 5});
    sekunden(0.5);
    EXPECT_TRUE(s->im_kampf);
    EXPECT_LT(s->sprint, 0.02f);
    EXPECT_FLOAT_EQ(s->lauf_zeit, 0.f);
}

TEST_F(spieler_testboden, facing_turns_the_shorter_way_toward_her_direction) {
    bereit();
    s->figur->set_yaw(3.0f);  // facing nearly -z
    s->kamera_frei = -100.f;
    send(engine::key_event(key::a, true));  // runs toward -x: yaw -pi/2, nearer by going up past pi
    tick(1);
    const float kurz = std::remainder(-PI / 2 - 3.0f, 2 * PI);
    EXPECT_GT(kurz, 0.f);
    EXPECT_NEAR(s->figur->yaw(), 3.0f + kurz * (10.f / 60), 1e-4f);
    sekunden(1.0);
    EXPECT_NEAR(std::sin(s->figur->yaw()), -1.f, 1e-3f);
}

TEST_F(spieler_testboden, a_push_decays_at_fourteen_metres_per_second) {
    bereit();
    s->stoss = {7, 0, 0};
    tick(1);
    EXPECT_NEAR(s->velocity().x, 7.f, 1e-3f);
    EXPECT_NEAR(s->stoss.x, 7.f - 14.f / 60, 1e-4f);
    sekunden(0.5);
    EXPECT_FLOAT_EQ(s->stoss.x, 0.f);
}

TEST_F(spieler_testboden, the_roll_is_busy_for_its_clip_and_untouchable_for_sixty_percent) {
    bereit();
    s->kamera_dreh = PI / 2;
    s->kamera_frei = -100.f;
    send(engine::key_event(key::d, true));  // camera-relative right at yaw pi/2 is -z
    tick(1);
    send(engine::key_event(key::left_shift, true));
    EXPECT_FLOAT_EQ(s->beschaeftigt, 0.7f);
    EXPECT_FLOAT_EQ(s->rollt, 0.42f);
    EXPECT_NEAR(glm::dot(s->roll_richtung, glm::vec3(0, 0, -1)), 1.f, 1e-4f);
    EXPECT_NEAR(std::cos(s->figur->yaw()), -1.f, 1e-4f);  // turned to it at once
    EXPECT_EQ(s->anim->current_animation(), "rolle/mixamo_com");
    tick(1);
    EXPECT_NEAR(flach_tempo(), 5.0f, 1e-3f);
    s->roll_faktor = 1.4f;
    tick(1);
    EXPECT_NEAR(flach_tempo(), 7.0f, 1e-3f);
    tick(25);  // past 0.42 s: walking is still blocked by the busy time, so she stands
    EXPECT_LE(s->rollt, 0.f);
    EXPECT_GT(s->beschaeftigt, 0.f);
    EXPECT_NEAR(flach_tempo(), 0.f, 1e-3f);
}

TEST_F(spieler_testboden, the_roll_without_input_follows_her_facing_and_needs_its_clip) {
    bereit();
    s->figur->set_yaw(PI / 2);
    EXPECT_TRUE(s->rollen());
    EXPECT_NEAR(s->roll_richtung.x, 1.f, 1e-5f);
    s->anim->remove_library("rolle");
    s->beschaeftigt = 0.f;
    EXPECT_FALSE(s->rollen());
}

TEST_F(spieler_testboden, the_roll_is_refused_while_blocking_knocked_out_or_busy_except_its_two_ways_out) {
    bereit();
    s->blockt = true;
    EXPECT_FALSE(s->rollen());
    s->blockt = false;
    s->tot = true;
    EXPECT_FALSE(s->rollen());
    s->tot = false;

    // A punch before its contact point is not cancelled, after it is.
    s->beschaeftigt = s->kombo_beschaeftigt = 0.5f;
    s->kombo_stufe = 0;
    s->abbrechbar_ms = engine::clock::ms_since_start() + 50;
    EXPECT_FALSE(s->rollen());
    engine::clock::advance_fake_ms(50);
    EXPECT_TRUE(s->rollen());
    EXPECT_EQ(s->kombo_stufe, -1);

    // Out of a hit reaction from 0.2 s after the hit until the grace ends.
    for (auto [frist, geht] : {std::pair{0.45f, false}, {0.3f, false}, {0.29f, true}, {0.01f, true}}) {
        s->beschaeftigt = 0.2f;
        s->kombo_stufe = -1;
        s->schonfrist = frist;
        EXPECT_EQ(s->rollen(), geht) << frist;
    }
    s->schonfrist = 0.f;
    s->beschaeftigt = 0.2f;
    EXPECT_FALSE(s->rollen());
}

TEST_F(spieler_testboden, a_refused_roll_is_buffered_for_three_hundred_ms) {
    bereit();
    // Busy for 0.25 s: the buffered press runs when she is free.
    s->beschaeftigt = 0.25f;
    send(engine::key_event(key::left_shift, true));
    EXPECT_EQ(s->puffer_aktion, "rollen");
    EXPECT_LE(s->rollt, 0.f);
    send(engine::key_event(key::left_shift, false));
    tick(16);
    EXPECT_GT(s->rollt, 0.f);
    EXPECT_TRUE(s->puffer_aktion.empty());

    // Busy for longer: the press is dropped after 300 ms.
    tick(60);
    s->beschaeftigt = 0.5f;
    send(engine::key_event(key::left_shift, true));
    tick(25);  // 400 ms of clock
    EXPECT_TRUE(s->puffer_aktion.empty());
    sekunden(0.5);
    EXPECT_LE(s->rollt, 0.f);
}

TEST_F(spieler_testboden, a_lunge_overrides_walking_and_counts_down) {
    bereit();
    send(engine::key_event(key::w, true));
    s->ran_zeit = 0.13f;
    s->ran_tempo = {3, 0, 0};
    tick(1);
    EXPECT_NEAR(s->velocity().x, 3.f, 1e-4f);
    EXPECT_NEAR(s->ran_zeit, 0.13f - 1.f / 60, 1e-5f);
    tick(8);
    EXPECT_NEAR(s->velocity().z, -4.f, 1e-3f);
}

TEST_F(spieler_testboden, a_queued_punch_and_a_buffered_trick_start_when_she_is_free) {
    bereit();
    s->beschaeftigt = 0.1f;
    s->vorgemerkt = true;
    send(engine::key_event(key::q, true));  // trick while busy: buffered
    EXPECT_EQ(s->puffer_aktion, "trick");
    tick(3);
    EXPECT_EQ(s->schlaege, 0);
    tick(5);
    EXPECT_EQ(s->schlaege, 1);
    EXPECT_EQ(s->tricks, 1);
    EXPECT_FALSE(s->vorgemerkt);
    s->kombo_stufe = 1;
    s->kombo_fenster = 0.05f;
    tick(4);
    EXPECT_EQ(s->kombo_stufe, -1);
}

TEST_F(spieler_testboden, in_a_car_nothing_moves_her_but_the_grace_still_runs_out) {
    heldin({0, 2, 0});
    clips();
    s->im_auto = true;
    s->schonfrist = 0.5f;
    s->beschaeftigt = 0.4f;
    send(engine::key_event(key::w, true));
    sekunden(1.0);
    EXPECT_NEAR(s->global_position().y, 2.f, 1e-4f);  // no gravity either
    EXPECT_FLOAT_EQ(s->beschaeftigt, 0.4f);
    EXPECT_FLOAT_EQ(s->schonfrist, 0.f);
}

TEST_F(spieler_testboden, knocked_out_she_lies_still_with_her_timers_stopped) {
    bereit();
    s->tot = true;
    s->beschaeftigt = 0.4f;
    s->stoss = {3, 0, 0};
    send(engine::key_event(key::w, true));
    sekunden(0.5);
    EXPECT_NEAR(flach_tempo(), 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(s->beschaeftigt, 0.4f);
    EXPECT_NEAR(s->global_position().x, 0.f, 1e-4f);
}

// The hideout hears her input first: what it takes never reaches her moves, and while she is
// down the rest goes to whoever waits for "go on".
TEST_F(spieler_testboden, input_taken_by_a_receiver_outside_never_reaches_her_moves) {
    bereit();
    int zuhause = 0, weiter = 0;
    const auto verbindung = s->zuhause_eingabe.connect([&](engine::input_event& e) {
        ++zuhause;
        e.handled = true;
    });
    s->weiter_eingabe.connect([&](engine::input_event&) { ++weiter; });
    send(engine::key_event(key::left_shift, true));
    EXPECT_GT(zuhause, 0);
    EXPECT_LE(s->rollt, 0.f);
    send(engine::key_event(key::left_shift, false));

    s->zuhause_eingabe.disconnect(verbindung);
    s->tot = true;
    send(engine::key_event(key::left_shift, true));
    EXPECT_GT(weiter, 0);
    EXPECT_LE(s->rollt, 0.f);
}
