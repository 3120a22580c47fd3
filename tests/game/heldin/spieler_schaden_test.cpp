// Her damage entry, the knock-out with easy mode, the reset, and the names of her clips.
#include "tests/game/heldin/spieler_testboden.hpp"

#include "engine/anim/clip_retarget.hpp"
#include "engine/anim/model_importer.hpp"
#include "engine/anim/skeleton.hpp"
#include "game/figur/figur_look.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/schale/einstellungen.hpp"

using spiel::einstellungen;

namespace {
// The recorder stores each message as "text|button", so this text has to match her message letter
// for letter, line breaks included, before the test appends "|NOCHMAL".
const std::string LANG =
    "K.O.\n\nLeichter Modus ist jetzt an:\nGegner schlagen schwächer und seltener zu.\n(Ausschalten in den "
    "Einstellungen)";
}  // namespace

// Damage is tested on a heroine standing at the origin with one body 1.5 m in front of her and one
// as far behind. The same blow can then meet her block or miss it, just by naming the other
// attacker.
class spieler_schaden : public spieler_testboden {
protected:
    // Both bodies belong to the tree; these pointers only borrow them.
    engine::static_body* vorn = nullptr;
    engine::static_body* hinten = nullptr;
    void SetUp() override {
        spieler_testboden::SetUp();
        bereit();
        s->figur->set_yaw(0.f);  // facing +z
        vorn = gegner({0, 0, 1.5f});
        hinten = gegner({0, 0, -1.5f});
        vorn->remove_from_group("gegner");  // no camera assist or fight tests here
        hinten->remove_from_group("gegner");
    }
    // The push direction runs from the attacker to her: from vorn at z = 1.5 it is (0, 0, -1), so
    // she is driven backwards. The attacker must be a 3D node and must not stand on her own spot,
    // because normalising a zero vector gives NaN.
    void treffer(float menge, engine::node* von, float kraft = 6.f) {
        glm::vec3 r = glm::normalize(spiel::winkel::flach(s->global_position() - von->as_node_3d()->global_position()));
        s->nehme_schaden(menge, r, kraft, von);
    }
};

TEST_F(spieler_schaden, an_unblocked_hit_costs_health_pushes_shakes_and_starts_the_grace) {
    // A running combo step and a queued blow are set first, so that the checks below can see the
    // hit cancel both.
    s->kombo_stufe = 1;
    s->vorgemerkt = true;
    s->blockt = false;
    treffer(20, vorn, 6.f);
    EXPECT_FLOAT_EQ(s->leben, 80.f);
    EXPECT_NEAR(s->stoss.z, -6.f, 1e-5f);
    // The shake grows with the force of the blow: 0.15 + 0.03 * 6 = 0.33.
    EXPECT_FLOAT_EQ(s->wackeln, 0.15f + 0.03f * 6.f);
    EXPECT_EQ(s->summen, std::vector<int>{60});
    EXPECT_EQ(s->getroffen, 1);
    EXPECT_EQ(s->kombo_stufe, -1);
    EXPECT_FALSE(s->vorgemerkt);
    EXPECT_FLOAT_EQ(s->schonfrist, 0.5f);
    EXPECT_FLOAT_EQ(s->beschaeftigt, 0.3f);  // half the hit clip
    EXPECT_EQ(s->anim->current_animation(), "hit/mixamo_com");
    // Only a lower bound, so extra refreshes of the health display do not fail the test.
    EXPECT_GE(s->leben_gezeigt, 1);
    // The grace holds off the next blow, and runs out after half a second.
    treffer(20, vorn);
    EXPECT_FLOAT_EQ(s->leben, 80.f);
    // 30 frames of 1/60 s, exactly the length of the grace.
    sekunden(0.5);
    EXPECT_FLOAT_EQ(s->schonfrist, 0.f);
    // 100 against the remaining 80 would leave -20, which shows the clamp.
    treffer(100, vorn);
    EXPECT_FLOAT_EQ(s->leben, 0.f);  // never below 0
}

TEST_F(spieler_schaden, a_hit_while_rolling_in_a_car_knocked_out_or_in_grace_does_nothing_at_all) {
    struct fall {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so each row can carry its
        // own setup. Each one sets a single state, which proves that this state alone is enough to
        // stop the hit.
        void (*setzen)(spiel::spieler&);
    } faelle[] = {
        {"rollt", [](spiel::spieler& h) { h.rollt = 0.2f; }},
        {"im_auto", [](spiel::spieler& h) { h.im_auto = true; }},
        {"tot", [](spiel::spieler& h) { h.tot = true; }},
        {"schonfrist", [](spiel::spieler& h) { h.schonfrist = 0.01f; }},
    };
    for (auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Everything goes back to a hittable state before each row; a flag left over from the row
        // before would stop the blow and hide a failure in this one.
        s->rollt = 0.f;
        s->im_auto = s->tot = false;
        s->schonfrist = 0.f;
        s->leben = 50.f;
        s->stoss = glm::vec3(0.f);
        s->wackeln = 0.f;
        s->summen.clear();
        s->getroffen = 0;
        s->meldungen.clear();
        f.setzen(*s);
        // 80 against 50 health would knock her out, so a blow that got through would also show up
        // as a message.
        treffer(80, vorn, 9.f);
        EXPECT_FLOAT_EQ(s->leben, 50.f);
        EXPECT_EQ(s->stoss, glm::vec3(0.f));
        EXPECT_FLOAT_EQ(s->wackeln, 0.f);
        EXPECT_TRUE(s->summen.empty());
        EXPECT_EQ(s->getroffen, 0);
        EXPECT_TRUE(s->meldungen.empty());
    }
}

TEST_F(spieler_schaden, easy_mode_and_the_block_scale_the_damage) {
    struct fall {
        bool leicht;
        bool blockt;
        bool von_vorn;
        // Expected loss from a blow of 20. Easy mode leaves 60 % (12), a block from the front 20 %
        // (4), and both multiply: 20 * 0.6 * 0.2 = 2.4. A blow from behind ignores the block.
        float verlust;
        // Expected push from a force of 6. The block leaves 40 % of it (2.4); easy mode does not
        // change it.
        float stoss;
    } faelle[] = {
        {false, false, true, 20.f, 6.f}, {false, true, true, 4.f, 2.4f}, {false, true, false, 20.f, 6.f},
        {true, false, true, 12.f, 6.f},  {true, true, true, 2.4f, 2.4f}, {true, true, false, 12.f, 6.f},
    };
    for (auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "leicht " << f.leicht << " blockt " << f.blockt << " vorn " << f.von_vorn);
        // Written to the test's own settings folder, and only the file is changed here: the blow
        // has to pick the new value up without a reload call.
        einstellungen::speichern("spiel", "leicht", f.leicht);
        s->leben = 100.f;
        // The unblocked rows start a grace of 0.5 s and no frame runs it down, so without this
        // line the next row's blow would be ignored.
        s->schonfrist = 0.f;
        s->beschaeftigt = 0.f;
        s->blockt = f.blockt;
        s->block_zeit = 1.0f;  // well past the parry window
        // The counter runs on through all rows, so only the difference belongs to this blow.
        int geblockt = s->geblockt;
        treffer(20, f.von_vorn ? vorn : hinten, 6.f);
        EXPECT_NEAR(s->leben, 100.f - f.verlust, 1e-4f);
        // The length is compared because a blow from behind pushes the other way. The push is not
        // cleared between rows, so this also shows that a new blow replaces the old push: 2.4 in
        // the second row, not 6 + 2.4.
        EXPECT_NEAR(glm::length(s->stoss), f.stoss, 1e-4f);
        const bool geblockter_treffer = f.blockt && f.von_vorn;
        EXPECT_EQ(s->geblockt - geblockt, geblockter_treffer ? 1 : 0);
        // A blocked blow gives no hit reaction and no grace; the block holds.
        EXPECT_EQ(s->schonfrist, geblockter_treffer ? 0.f : 0.5f);
        // An unblocked blow from behind also drops the raised block.
        EXPECT_EQ(s->blockt, geblockter_treffer);
    }
}

TEST_F(spieler_schaden, a_block_begun_within_the_window_parries_without_damage) {
    s->blockt = true;
    // 0.24 s and 0.26 s lie on either side of the end of the parry window.
    s->block_zeit = 0.24f;
    treffer(30, vorn);
    EXPECT_EQ(s->pariert, 1);
    EXPECT_FLOAT_EQ(s->leben, 100.f);
    EXPECT_EQ(s->stoss, glm::vec3(0.f));
    // With no grace after a parry, the next blow lands at once, without a frame in between.
    EXPECT_FLOAT_EQ(s->schonfrist, 0.f);
    s->block_zeit = 0.26f;
    treffer(30, vorn);
    EXPECT_EQ(s->pariert, 1);
    // Too late to parry, the block still takes its share: 30 * 0.2 = 6 health lost.
    EXPECT_FLOAT_EQ(s->leben, 94.f);
    // A phone gives 0.08 s more.
    engine::os::override_phone(true);
    s->block_zeit = 0.32f;
    treffer(30, vorn);
    EXPECT_EQ(s->pariert, 2);
}

TEST_F(spieler_schaden, the_second_knock_out_switches_easy_mode_on_once) {
    auto ko = [&] {
        s->zuruecksetzen();
        // The reset keeps a running grace, which would swallow the blow.
        s->schonfrist = 0.f;
        s->meldungen.clear();
        treffer(200, vorn);  // 120 in easy mode
        EXPECT_TRUE(s->tot);
    };
    ko();
    EXPECT_EQ(s->meldungen, std::vector<std::string>{"K.O.|NOCHMAL"});
    EXPECT_EQ(spiel::lauf().niederlagen, 1);
    // The second argument is the fallback for a missing entry, so false means that nothing has
    // switched the mode on yet.
    EXPECT_FALSE(einstellungen::einstellung("leicht", false));

    ko();
    EXPECT_EQ(s->meldungen, std::vector<std::string>{LANG + "|NOCHMAL"});
    EXPECT_TRUE(einstellungen::einstellung("leicht", false));
    EXPECT_EQ(spiel::lauf().niederlagen, 2);

    ko();  // easy mode already on
    EXPECT_EQ(s->meldungen, std::vector<std::string>{"K.O.|NOCHMAL"});
    // The count belongs to the run and not to her, so her resets between the knock-outs leave it
    // alone.
    EXPECT_EQ(spiel::lauf().niederlagen, 3);
}

TEST_F(spieler_schaden, the_knock_out_keeps_the_other_settings_in_the_file) {
    einstellungen::speichern("spiel", "kamera", 1.5);
    // Makes the coming knock-out the second one, which is the one that writes the easy mode entry.
    spiel::lauf().niederlagen = 1;
    treffer(150, vorn);
    EXPECT_TRUE(einstellungen::einstellung("leicht", false));
    // The fallback of 1.0 differs from the saved 1.5, so a lost entry cannot pass unnoticed.
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 1.5);
}

TEST_F(spieler_schaden, a_blocked_hit_that_empties_her_health_knocks_her_out) {
    s->blockt = true;
    s->block_zeit = 1.f;
    s->leben = 3.f;
    treffer(20, vorn);  // 4 through the block
    EXPECT_FLOAT_EQ(s->leben, 0.f);
    EXPECT_TRUE(s->tot);
    // An optional that was never set does not equal false, so this also proves that the signal was
    // sent.
    EXPECT_EQ(s->leiste, false);
    EXPECT_EQ(s->anim->current_animation(), "tod/mixamo_com");
    EXPECT_EQ(s->meldungen.size(), 1u);
    // The faked clock moves only in tick(), and no frame has run since the blow, so the times
    // match exactly.
    EXPECT_EQ(s->ende_ms, engine::clock::ms_since_start());
}

TEST_F(spieler_schaden, reset_revives_her_and_keeps_what_it_must) {
    s->ulti = 64.f;
    s->konter_bonus = 1.2f;
    s->kamera_dreh = 1.1f;
    s->kamera_neig = -0.8f;
    s->teleport({3, 0, 4});
    // The blow has to come before the states below, since being in a car or rolling would keep it
    // from landing.
    treffer(150, vorn);
    ASSERT_TRUE(s->tot);
    s->gewonnen = true;
    s->im_auto = true;
    s->trick_pause = 2.f;
    s->beschaeftigt = 1.f;
    s->blockt = true;
    s->rollt = 0.3f;
    s->zeit_prio = 3;
    s->anim->set_speed_scale(0.f);
    // Set after the blow and different from the 0.5 s that a hit gives, so the check below sees
    // this very value survive.
    s->schonfrist = 0.2f;
    tree.set_time_scale(0.3);
    s->hide();

    s->zuruecksetzen();
    EXPECT_FALSE(s->tot);
    EXPECT_FALSE(s->gewonnen);
    EXPECT_FALSE(s->im_auto);
    EXPECT_TRUE(s->visible());
    EXPECT_FLOAT_EQ(s->leben, s->max_leben);
    EXPECT_EQ(s->leiste, true);
    EXPECT_FLOAT_EQ(s->beschaeftigt, 0.f);
    EXPECT_FALSE(s->blockt);
    EXPECT_FLOAT_EQ(s->rollt, 0.f);
    EXPECT_EQ(s->stoss, glm::vec3(0.f));
    EXPECT_EQ(s->velocity(), glm::vec3(0.f));
    EXPECT_FLOAT_EQ(s->trick_pause, 0.f);
    EXPECT_EQ(s->kombo_stufe, -1);
    EXPECT_DOUBLE_EQ(tree.time_scale(), 1.0);
    EXPECT_EQ(s->zeit_prio, 0);
    EXPECT_DOUBLE_EQ(s->anim->speed_scale(), 1.0);
    // These counters run from her construction, so 1 means that neither her start nor the
    // knock-out triggered them, only the reset.
    EXPECT_EQ(s->losgelassen, 1);
    EXPECT_EQ(s->extras_reset, 1);
    EXPECT_EQ(s->strassen_reset, 1);
    EXPECT_EQ(s->entfernt, 1);
    EXPECT_EQ(s->anim->current_animation(), "idle/mixamo_com");
    // Kept: the meter, the bonus, the grace, the knock-out count, her place and the camera.
    EXPECT_FLOAT_EQ(s->ulti, 64.f);
    EXPECT_FLOAT_EQ(s->konter_bonus, 1.2f);
    EXPECT_FLOAT_EQ(s->schonfrist, 0.2f);
    EXPECT_EQ(spiel::lauf().niederlagen, 1);
    EXPECT_NEAR(glm::distance(s->global_position(), glm::vec3(3, 0, 4)), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(s->kamera_dreh, 1.1f);
    EXPECT_FLOAT_EQ(s->kamera_neig, -0.8f);
}

TEST_F(spieler_schaden, clip_names_take_mixamo_com_or_the_first_clip) {
    EXPECT_EQ(s->bewegung(""), "idle/mixamo_com");
    EXPECT_EQ(s->bewegung("rolle"), "rolle/mixamo_com");
    // A library without "mixamo_com" makes the lookup fall back to its first clip.
    auto lib = clip_bibliothek(0.5f, "Take 001");
    lib->add("zweiter", std::make_shared<engine::animation>("zweiter", 1.f));
    s->anim->add_library("knie", lib);
    EXPECT_EQ(s->bewegung("knie"), "knie/Take 001");
    // An unknown library still gets a well-formed name, and its length is 0 instead of an error.
    EXPECT_EQ(s->bewegung("fehlt"), "fehlt/mixamo_com");
    EXPECT_FLOAT_EQ(s->clip_laenge("knie"), 0.5f);
    EXPECT_FLOAT_EQ(s->clip_laenge("fehlt"), 0.f);
}

TEST_F(spieler_schaden, camera_settings_come_from_the_file) {
    EXPECT_FLOAT_EQ(s->kamera_tempo, 1.0f);
    EXPECT_FALSE(s->kamera_invert);
    einstellungen::speichern("spiel", "kamera", 2.0);
    einstellungen::speichern("spiel", "invert", true);
    // Reads the saved values into her fields.
    s->einstellungen_laden();
    EXPECT_FLOAT_EQ(s->kamera_tempo, 2.0f);
    EXPECT_TRUE(s->kamera_invert);
}

// With the asset pack: every library of her table loads, aimed at her own skeleton.
class spieler_pack : public spieler_testboden {};

TEST_F(spieler_pack, loads_her_libraries_from_the_asset_pack_aimed_at_her_skeleton) {
    const std::string root = std::string(VESK_FIXTURES) + "/../../assets";
    auto proto = engine::model_importer::load(root + "/figuren/zahra.fbx");
    if (!proto) GTEST_SKIP() << "asset pack not present";
    // SetUp pointed the lookup at an empty folder. It has to be switched before she enters the
    // tree, as her libraries are checked right after that without a frame in between.
    engine::asset_lookup::set_roots_override({root});
    if (!spiel::figur_look::bibliothek("figuren/run.fbx")) GTEST_SKIP() << "no clip loader yet";
    auto h = std::make_unique<test_spieler>();
    auto figur = proto->instantiate();
    figur->set_name("Figur");
    h->add_child(std::move(figur));
    s = tree.root()->add_child(std::move(h));

    auto* sk = s->figur->find_child_of_type<engine::skeleton>();
    ASSERT_NE(sk, nullptr);
    // Tracks are addressed relative to the model root, so each track of each clip must carry the
    // path from there to her skeleton.
    const std::string pfad = engine::track_node_path(*s->figur, *sk);
    for (const auto& z : spiel::spieler::BIBLIOTHEKEN) {
        SCOPED_TRACE(std::string(z.name));
        std::string name = s->bewegung(z.name);
        ASSERT_TRUE(s->anim->has_animation(name)) << name;
        auto clip = s->anim->get_animation(name);
        ASSERT_GT(clip->track_count(), 0);
        for (const auto& t : clip->tracks()) EXPECT_EQ(t.node_path(), pfad) << t.path;
    }
    EXPECT_FLOAT_EQ(s->clip_laenge("rolle"), 0.7f);
    EXPECT_NEAR(s->clip_laenge("hit"), 0.6f, 1e-4f);
    EXPECT_EQ(s->anim->get_animation(s->bewegung("idle"))->get_loop_mode(), engine::loop_mode::linear);
    EXPECT_EQ(s->anim->get_animation(s->bewegung("run"))->get_loop_mode(), engine::loop_mode::linear);
    EXPECT_EQ(s->anim->current_animation(), "idle/mixamo_com");
    // The roll plays on her bones.
    tick(2);
    EXPECT_TRUE(s->rollen());
    // The roll keeps her busy for the whole clip, whereas a hit takes only half of its clip.
    EXPECT_FLOAT_EQ(s->beschaeftigt, 0.7f);
}
