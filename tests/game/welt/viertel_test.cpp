// The district service ticked by hand in a tree without a window: banners, discoveries, pay,
// the file and the blinking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/io/user_data.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/welt/viertel.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::viertel;

namespace {

// Each test gets its own temporary folder and scene tree. The order of calls matters: datei()
// writes the saved file if one is wanted, starten() places the heroine and then the service,
// takt() lets frames pass. The service reads viertel.cfg as it joins the tree, so the file has to
// be there before.
class viertel_test : public testing::Test {
protected:
    temp_folder ordner;
    engine::scene_tree tree;
    engine::node_3d* heldin = nullptr;
    spiel::karriere* karriere = nullptr;
    std::vector<std::string> gesendet;

    void SetUp() override {
        engine::user_data::set_folder_override(ordner.path);
        spiel::lauf().zuruecksetzen();
        // The hook is static and outlives the fixture while the lambda holds this, so TearDown has
        // to clear it. The views are copied into strings because they need not outlive the call.
        viertel::stats_senden = [this](std::string_view e, std::string_view d) {
            gesendet.push_back(std::string(e) + ":" + std::string(d));
        };
    }
    void TearDown() override {
        viertel::stats_senden = {};
        spiel::lauf().zuruecksetzen();
        engine::user_data::set_folder_override({});
    }

    // The heroine standing at p before the service starts; the career only when asked for.
    viertel* starten(glm::vec3 p, bool mit_karriere = true) {
        heldin = tree.root()->make_child<engine::node_3d>("Spieler");
        heldin->add_to_group("spieler");
        heldin->set_position(p);
        if (mit_karriere) karriere = tree.root()->make_child<spiel::karriere>();
        return tree.root()->make_child<viertel>();
    }
    void datei(const std::string& text) const { temp_folder::write(ordner / "viertel.cfg", text); }
    void takt(int n = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) tree.process_frame(dt);
    }
    int64_t credits() const { return spiel::karriere::zahl("credits", 0); }
    std::vector<std::string> hinweise() const {
        std::vector<std::string> out;
        if (karriere)
            for (const auto& h : karriere->hinweise().eintraege()) out.push_back(h.text);
        return out;
    }
};

const glm::vec3 RUHIG{-160, 0, 113.6f};  // home: district 2, no landmark within reach

}  // namespace

// aktuell goes from -1 to the first district without a banner; a change from one known district to
// another shows one.
TEST_F(viertel_test, the_first_district_is_silent_and_a_crossing_shows_its_banner) {
    auto* v = starten(RUHIG);
    takt();
    EXPECT_EQ(v->aktuell, 2);
    EXPECT_EQ(v->blende().deckung(), 0.f);
    EXPECT_FALSE(v->blende().laeuft());

    heldin->set_position({-100, 0, 100});  // into the centre square
    takt();
    EXPECT_EQ(v->aktuell, 0);
    EXPECT_EQ(v->titel()->text(), "NEON-MITTE");
    EXPECT_EQ(v->unter()->text(), "Hier glüht die Stadt noch");
    EXPECT_EQ(v->titel()->get_color(), engine::color(0.95f, 0.35f, 0.95f, 1.f));
    EXPECT_EQ(v->unter()->get_color(), engine::color(0.9f, 0.9f, 0.95f, 1.f));
    EXPECT_EQ(v->banner()->layer(), 7);

    // In 0.5 s, hold 2.4 s, out in 1.0 s.
    const std::pair<int, float> VERLAUF[] = {{15, 0.5f}, {15, 1.f}, {135, 1.f}, {39, 0.5f}, {30, 0.f}};
    // Counted from the crossing, the checks fall at frames 15, 30, 165, 204 and 234. Frame 204 is
    // 3.4 s: 0.5 in, 2.4 held, then half of the 1.0 s fade. While fading in, one frame is worth
    // 0.033, more than the tolerance.
    for (auto [frames, deckung] : VERLAUF) {
        takt(frames);
        EXPECT_NEAR(v->titel()->modulate().a, deckung, 0.02f);
        EXPECT_NEAR(v->unter()->modulate().a, deckung, 0.02f);
    }
    EXPECT_TRUE(hinweise().empty());  // a district pays nothing
}

TEST_F(viertel_test, a_new_banner_takes_over_and_the_earlier_fade_no_longer_fades_it) {
    auto* v = starten(RUHIG);
    takt();
    heldin->set_position({-100, 0, 100});
    takt();
    takt(150);  // 2.5 s into the district banner
    // Into the tower's courtyard street: a landmark banner on top of the district one.
    heldin->set_position({80, 0, 40});
    takt();
    EXPECT_EQ(v->titel()->text(), "WAHRZEICHEN ENTDECKT");
    EXPECT_EQ(v->unter()->text(), "VESK-Turm  ·  1 / 5");
    EXPECT_EQ(v->titel()->get_color(), engine::color(1.0f, 0.85f, 0.3f, 1.f));
    // The district banner would have faded out from 2.9 s to 3.9 s; the new one holds.
    for (int i = 0; i < 150; ++i) {
        takt();
        ASSERT_NEAR(v->titel()->modulate().a, 1.f, 1e-4f) << "frame " << i;
    }
    takt(90);
    EXPECT_NEAR(v->titel()->modulate().a, 0.f, 1e-4f);
}

// The reach is 46 m, the limit itself excluded. A street beside the block is 40 m off, a crossing
// 56.6 m. On the diagonal, 32.6 m each way makes 46.1 m and misses, 32.4 m makes 45.8 m and hits.
// The raised case would be 54.1 m away if height counted.
TEST_F(viertel_test, a_landmark_is_found_from_the_street_beside_its_block_but_not_from_the_crossings) {
    const glm::vec3 mast = viertel::WAHRZEICHEN[4].ort;
    struct fall {
        glm::vec3 versatz;
        bool gefunden;
    };
    const fall FAELLE[] = {
        {{40, 0, 0}, true},         {{0, 0, -40}, true},       {{-40, 0, 0}, true},  {{0, 0, 40}, true},
        {{45.9f, 0, 0}, true},      {{46, 0, 0}, false},       {{40, 0, 40}, false}, {{-40, 0, -40}, false},
        {{32.6f, 0, 32.6f}, false}, {{32.4f, 0, 32.4f}, true}, {{0, 30, 45}, true},  // height does not count
    };
    for (const fall& f : FAELLE) {
        // A discovery is saved, so without this the next service would load landmark 4 as found
        // and the cases expecting false would fail.
        std::filesystem::remove(ordner / "viertel.cfg");
        engine::scene_tree frisch;
        auto* h = frisch.root()->make_child<engine::node_3d>("Spieler");
        h->add_to_group("spieler");
        h->set_position(mast + f.versatz);
        auto* v = frisch.root()->make_child<viertel>();
        frisch.process_frame(1.0 / 60);
        EXPECT_EQ(v->ist_entdeckt(4), f.gefunden) << f.versatz.x << ", " << f.versatz.z;
    }
}

TEST_F(viertel_test, driving_past_a_landmark_discovers_it_from_the_car) {
    // She sits in a car that drives east along the street south of the water tower's block;
    // the service sees only where she is, wherever her node hangs.
    auto* wagen = tree.root()->make_child<engine::node_3d>("Auto");
    wagen->set_position({-400, 0, -200});
    heldin = wagen->make_child<engine::node_3d>("Spieler");
    heldin->add_to_group("spieler");
    heldin->set_position({0, 0.6f, 0});
    karriere = tree.root()->make_child<spiel::karriere>();
    auto* v = tree.root()->make_child<viertel>();
    const glm::vec3 turm = viertel::WAHRZEICHEN[1].ort;
    float gefunden_bei = 0;
    for (int i = 0; i < 1200 && wagen->position().x < 10; ++i) {
        wagen->set_position(wagen->position() + glm::vec3(25.f / 60, 0, 0));
        takt();
        if (!gefunden_bei && v->ist_entdeckt(1)) gefunden_bei = wagen->position().x;
    }
    // Found within one frame's travel of where the distance first falls below 46 m.
    EXPECT_NEAR(gefunden_bei, turm.x - std::sqrt(46.f * 46.f - 40.f * 40.f), 0.5f);
    EXPECT_EQ(credits(), 200);
    EXPECT_EQ(v->entdeckt, std::vector<int>{1});
    // And across x = 0 into the harbour district, still driving: its banner.
    EXPECT_EQ(v->aktuell, 3);
    EXPECT_EQ(v->titel()->text(), "HAFENKANTE");
    EXPECT_EQ(v->unter()->text(), "Wo die Container nie leer sind");
}

// The four landmarks from the file are not paid again, so only the fifth counts: 200 for the find
// and 1000 for the full set. Its index is appended behind the loaded ones, in order of discovery
// and not sorted.
TEST_F(viertel_test, the_fifth_discovery_pays_both_amounts_in_order_and_counts_five_of_five_once) {
    datei("[v]\nentdeckt = [3, 0, 2, 1]\n");
    auto* v = starten(RUHIG);
    takt();
    EXPECT_EQ(v->entdeckt, (std::vector<int>{3, 0, 2, 1}));
    heldin->set_position(viertel::WAHRZEICHEN[4].ort + glm::vec3(0, 0, 40));
    takt();
    EXPECT_EQ(v->unter()->text(), "Der Funkmast  ·  5 / 5");
    EXPECT_TRUE(v->alle_entdeckt());
    EXPECT_EQ(credits(), 1200);
    EXPECT_EQ(hinweise(), (std::vector<std::string>{"+200  Wahrzeichen entdeckt", "+1000  alle Wahrzeichen!"}));
    EXPECT_EQ(gesendet, std::vector<std::string>{"foto:w4"});
    // Staying there, walking round the block and coming back pays nothing more.
    takt(120);
    heldin->set_position(viertel::WAHRZEICHEN[4].ort + glm::vec3(40, 0, 0));
    takt(30);
    EXPECT_EQ(credits(), 1200);
    EXPECT_EQ(gesendet.size(), 1u);
    EXPECT_EQ(temp_folder::read(ordner / "viertel.cfg"), "[v]\nentdeckt = [ 3, 0, 2, 1, 4 ]\n");
}

// She stands 40 m from landmark 2, within reach, for a whole second: the silence comes from the
// file and not from the distance.
TEST_F(viertel_test, a_landmark_in_the_file_is_neither_paid_nor_announced_again) {
    datei("[v]\nentdeckt = [2]\n");
    auto* v = starten(viertel::WAHRZEICHEN[2].ort + glm::vec3(-40, 0, 0));
    EXPECT_TRUE(v->ist_entdeckt(2));  // open from the start, before the first frame
    takt(60);
    EXPECT_EQ(v->entdeckt, std::vector<int>{2});
    EXPECT_FALSE(v->blende().laeuft());
    EXPECT_EQ(credits(), 0);
    EXPECT_TRUE(gesendet.empty());
}

TEST_F(viertel_test, the_file_keeps_only_whole_indices_0_to_4_each_once) {
    struct fall {
        const char* text;
        std::vector<int> entdeckt;
        bool beiseite;  // kept aside as viertel.cfg.kaputt
    };
    // The range has to be judged before a number is narrowed to int: the low 32 bits of
    // -9223372036854775808 are 0, which would otherwise pass as landmark 0.
    const fall FAELLE[] = {
        {"[v]\nentdeckt = [7, -1, 2, 2, \"3\", 1.0, 2.5, 4, true]\n", {2, 1, 4}, false},
        {"[v]\nentdeckt = [4, 3, 2, 1, 0]\n", {4, 3, 2, 1, 0}, false},
        {"[v]\nentdeckt = 3\n", {}, false},
        {"[v]\nentdeckt = [[1, 2], {a = 3}]\n", {}, false},
        {"[w]\nentdeckt = [1]\n", {}, false},
        {"[v]\nentdeckt = [9223372036854775807, -9223372036854775808, 1e300, nan]\n", {}, false},
        {"[v]\nentdeckt = [1, 2", {}, true},
        {"\x01\xff\xfe garbage", {}, true},
        {nullptr, {}, false},  // no file at all
    };
    for (const fall& f : FAELLE) {
        SCOPED_TRACE(f.text ? f.text : "(missing)");
        // Clears the copy set aside as well, or viertel.cfg.kaputt from one case would count for
        // the next.
        for (const auto& n : ordner.names()) std::filesystem::remove(ordner / n);
        if (f.text) datei(f.text);
        engine::scene_tree t;
        auto* v = t.root()->make_child<viertel>();
        EXPECT_EQ(v->entdeckt, f.entdeckt);
        EXPECT_EQ(std::filesystem::exists(ordner / "viertel.cfg.kaputt"), f.beiseite);
    }
}

// The 7 and the second 3 fall away on loading, leaving four finds. She starts beside landmark 3,
// which is already known and pays nothing; a raw count of the entries would have reached five too
// early.
TEST_F(viertel_test, junk_in_the_file_never_brings_the_bonus_early) {
    // Five entries, but landmark 4 is missing: the count and the bonus go by the real five.
    datei("[v]\nentdeckt = [0, 1, 2, 3, 3, 7]\n");
    auto* v = starten(viertel::WAHRZEICHEN[3].ort + glm::vec3(0, 0, 40));
    takt();
    EXPECT_FALSE(v->alle_entdeckt());
    EXPECT_EQ(credits(), 0);
    heldin->set_position(viertel::WAHRZEICHEN[4].ort + glm::vec3(0, 0, -40));
    takt();
    EXPECT_EQ(v->unter()->text(), "Der Funkmast  ·  5 / 5");
    EXPECT_EQ(credits(), 1200);
    // The file is written clean.
    EXPECT_EQ(temp_folder::read(ordner / "viertel.cfg"), "[v]\nentdeckt = [ 0, 1, 2, 3, 4 ]\n");
}

// The unreadable text has to be moved to viertel.cfg.kaputt before the discovery saves, or the new
// file would overwrite it.
TEST_F(viertel_test, a_corrupt_file_is_kept_aside_and_a_discovery_writes_a_fresh_one) {
    datei("entdeckt = [[[");
    auto* v = starten(viertel::WAHRZEICHEN[0].ort + glm::vec3(40, 0, 0));
    takt();
    EXPECT_EQ(v->entdeckt, std::vector<int>{0});
    EXPECT_EQ(temp_folder::read(ordner / "viertel.cfg.kaputt"), "entdeckt = [[[");
    EXPECT_EQ(temp_folder::read(ordner / "viertel.cfg"), "[v]\nentdeckt = [ 0 ]\n");
}

// Neither the empty hook nor the absent career may stop the discovery: it is recorded, shown and
// written all the same.
TEST_F(viertel_test, without_a_career_or_a_beacon_a_discovery_still_counts_and_is_saved) {
    viertel::stats_senden = {};
    auto* v = starten(viertel::WAHRZEICHEN[3].ort + glm::vec3(-40, 0, 0), false);
    takt();
    EXPECT_EQ(v->entdeckt, std::vector<int>{3});
    EXPECT_EQ(v->unter()->text(), "Der Hafenkran  ·  1 / 5");
    EXPECT_TRUE(std::filesystem::exists(ordner / "viertel.cfg"));
}

// She stands 40 m from the tower the whole time, so it is gestartet that holds back the discovery.
// aktuell stays at -1, no district yet, until the first frame after the flag is set.
TEST_F(viertel_test, before_play_has_begun_only_the_warning_lights_blink) {
    spiel::lauf().gestartet = false;
    auto* v = starten(viertel::WAHRZEICHEN[0].ort + glm::vec3(0, 0, 40));
    ASSERT_EQ(v->blinker.size(), 6u);  // tower 1, crane 2, mast 3
    auto an = [&] {
        int n = 0;
        for (auto* b : v->blinker) n += b->visible();
        return n;
    };
    // 0.8 s on, 0.8 s off, all together.
    const std::pair<int, int> VERLAUF[] = {{6, 6}, {42, 6}, {6, 0}, {40, 0}, {6, 6}};
    // A phase of 0.8 s is 48 frames. The checks fall at frames 6 and 48 (on), 54 and 94 (off) and
    // 100 (on again).
    for (auto [frames, sichtbar] : VERLAUF) {
        takt(frames);
        EXPECT_EQ(an(), sichtbar) << v->zeit;
    }
    EXPECT_EQ(v->aktuell, -1);
    EXPECT_TRUE(v->entdeckt.empty());
    EXPECT_FALSE(v->blende().laeuft());

    spiel::lauf().gestartet = true;
    takt();
    EXPECT_EQ(v->aktuell, 0);
    EXPECT_EQ(v->entdeckt, std::vector<int>{0});
}

// No frame is run here: the landmarks exist as soon as the service has joined the tree. The
// comparison by index relies on the group listing them in the order of WAHRZEICHEN.
TEST_F(viertel_test, the_five_landmarks_stand_at_their_places_with_a_collision_box_each) {
    starten(RUHIG);
    const auto wz = tree.group_members("wahrzeichen");
    ASSERT_EQ(wz.size(), 5u);
    for (size_t i = 0; i < wz.size(); ++i) {
        auto* n = wz[i]->as_node_3d();
        ASSERT_TRUE(n);
        EXPECT_EQ(n->global_position(), viertel::WAHRZEICHEN[i].ort);
        EXPECT_EQ(n->name(), viertel::WAHRZEICHEN[i].art);
        EXPECT_TRUE(n->find_child_of_type<engine::static_body>()) << n->name();
    }
}
