// The result card: its coins, its credits line with the loot, the next-goal hint, its stars and
// its life on screen.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/io/user_data.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/oberflaeche/ergebnis.hpp"
#include "game/oberflaeche/ergebnis_regeln.hpp"
#include "game/spielstand/karriere.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::ergebnis_regeln;

namespace {
// Hands each text back unchanged, so the expected strings in these tests are the German source
// texts.
const auto GLEICH = [](std::string_view t) { return std::string(t); };
}  // namespace

// The cases fit one coin per 5 credits, rounded down and held between 3 and 12, with none at zero
// or below: 15 gives 3, 59 gives 11, and 60 and 100 both give 12.
TEST(ergebnis_regeln, coins_from_the_credits) {
    const std::pair<int64_t, int> FAELLE[] = {{0, 0},  {-5, 0},  {1, 3},   {7, 3},   {15, 3},
                                              {20, 4}, {59, 11}, {60, 12}, {100, 12}};
    for (auto [lohn, n] : FAELLE) EXPECT_EQ(ergebnis_regeln::muenzen(lohn), n) << lohn;
}

// The dot separator belongs only between two filled halves. Zero credits drop the first half and
// an empty loot list the second; with both gone the line is an empty string.
TEST(ergebnis_regeln, the_credits_line_with_and_without_loot) {
    EXPECT_EQ(ergebnis_regeln::zeile(45, {"Heilpaket", "Schläger"}, GLEICH), "+45 Credits  ·  Heilpaket, Schläger");
    EXPECT_EQ(ergebnis_regeln::zeile(45, {}, GLEICH), "+45 Credits");
    EXPECT_EQ(ergebnis_regeln::zeile(0, {"Heilpaket", "Rohr"}, GLEICH), "Heilpaket, Rohr");
    EXPECT_EQ(ergebnis_regeln::zeile(0, {}, GLEICH), "");
    // Each piece is translated on its own: the filled-in pattern and every loot text.
    auto tr = [](std::string_view t) { return "<" + std::string(t) + ">"; };
    EXPECT_EQ(ergebnis_regeln::zeile(12, {"Heilpaket"}, tr), "<+12 Credits>  ·  <Heilpaket>");
}

TEST(ergebnis_regeln, the_next_goal_is_the_cheapest_level_and_ties_go_to_the_first) {
    struct fall {
        std::array<int64_t, 4> stufen;  // kraft, tempo, ausdauer, konter
        int64_t credits;
        const char* hinweis;
    };
    // The expected prices are 300 times the level to be reached. For {2, 1, 1, 1} Kraft 3 would
    // cost 900 and the other three 600 each, so Tempo wins as the first of the tie. Level 5 is the
    // top: a full skill drops out, and four full ones give no hint.
    const fall FAELLE[] = {
        {{0, 0, 0, 0}, 250, "Noch 50 Credits bis Kraft 1"},
        {{0, 0, 0, 0}, 300, "Genug für Kraft 1 – ab in den Laden!"},
        {{2, 1, 1, 1}, 0, "Noch 600 Credits bis Tempo 2"},
        {{2, 1, 1, 1}, 5000, "Genug für Tempo 2 – ab in den Laden!"},
        {{5, 5, 4, 3}, 1000, "Noch 200 Credits bis Konter 4"},
        {{5, 5, 5, 4}, 1500, "Genug für Konter 5 – ab in den Laden!"},
        {{5, 5, 5, 5}, 99999, ""},
    };
    for (const auto& f : FAELLE) EXPECT_EQ(ergebnis_regeln::naechstes_ziel(f.stufen, f.credits, GLEICH), f.hinweis);
    // The whole hint goes to the translation once; its lookup fills in the translated skill.
    std::vector<std::string> gefragt;
    // The fixed answer shows that the translated text comes back untouched, and the log shows how
    // often and with what the lookup was asked.
    auto tr = [&](std::string_view t) {
        gefragt.emplace_back(t);
        return std::string("en");
    };
    EXPECT_EQ(ergebnis_regeln::naechstes_ziel({0, 0, 0, 0}, 0, tr), "en");
    EXPECT_EQ(gefragt, std::vector<std::string>{"Noch 300 Credits bis Kraft 1"});
}

TEST(ergebnis, a_star_has_ten_corners_alternating_with_the_first_point_up) {
    auto p = spiel::ergebnis::stern();
    ASSERT_EQ(p.size(), 10u);
    EXPECT_NEAR(p[0].x, 0.f, 1e-5f);
    EXPECT_NEAR(p[0].y, -20.f, 1e-5f);  // screen y points down
    // Even corners are the outer tips at radius 20, odd ones the notches at 8.5, measured from the
    // origin.
    for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(glm::length(p[i]), i % 2 ? 8.5f : 20.f, 1e-4f) << i;
}

class ergebnis_karte : public testing::Test {
protected:
    temp_folder daten;
    engine::scene_tree tree;
    // Borrowed: the tree owns the node.
    spiel::ergebnis* e = nullptr;
    void SetUp() override {
        engine::user_data::set_folder_override(daten.path);
        spiel::lauf().zuruecksetzen();
        e = tree.root()->add_child(std::make_unique<spiel::ergebnis>());
    }
    void TearDown() override {
        // Destroyed while the folder override still stands, so whatever the career might write on
        // its way out stays in the test's own folder.
        tree.root()->remove_child(tree.root()->get_node("Karriere")).reset();
        engine::user_data::set_folder_override({});
        spiel::lauf().zuruecksetzen();
    }
    void sekunden(double t) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the product
        // lands just below a whole number.
        for (int i = 0; i < int(t * 60 + 0.5); ++i) tree.process_frame(1.0 / 60);
    }
    // Stars count from 1. A card must be up, because its pointer is used unchecked.
    engine::node* stern(int i) const { return e->karte()->get_node("Sterne/Stern" + std::to_string(i)); }
};

TEST_F(ergebnis_karte, a_card_with_three_stars_loot_and_a_hint_lives_three_seconds) {
    EXPECT_TRUE(e->is_in_group(spiel::gruppe::ERGEBNIS));
    EXPECT_EQ(e->layer(), 9);
    tree.root()->add_child(std::make_unique<spiel::karriere>());
    spiel::karriere::daten["credits"] = 250;
    e->beute_melden("Heilpaket");
    e->beute_melden("Schläger");
    e->zeigen("Runde 1 geschafft", 45, 3);
    ASSERT_NE(e->karte(), nullptr);
    EXPECT_TRUE(e->beute().empty());  // the queue went into this card
    EXPECT_EQ(e->zeile_text(), "+45 Credits  ·  Heilpaket, Schläger");
    // 300 for Kraft 1 less the 250 set above. The 45 on the card are not counted in, or the hint
    // would say 5.
    EXPECT_EQ(e->ziel_text(), "Noch 50 Credits bis Kraft 1");
    EXPECT_EQ(e->muenzen_im_flug(), 9);
    ASSERT_NE(stern(3), nullptr);

    // The stars pop in one after another.
    sekunden(0.2);
    auto* s1 = dynamic_cast<engine::control*>(stern(1));
    auto* s3 = dynamic_cast<engine::control*>(stern(3));
    EXPECT_GT(s1->scale().x, 0.f);
    EXPECT_EQ(s3->scale().x, 0.f);
    sekunden(0.7);
    EXPECT_NEAR(s3->scale().x, 1.f, 1e-4f);

    // Paused, the card waits; then it fades out and is gone after 3.0 s of play.
    tree.set_paused(true);
    // Longer than the card's whole life, so it would be gone if paused frames counted.
    sekunden(5);
    EXPECT_NE(e->karte(), nullptr);
    tree.set_paused(false);
    // Brings the played time to 0.2 + 0.7 + 1.9 = 2.8 s, inside the fade; the 0.3 s below carry it
    // past the end.
    sekunden(1.9);
    ASSERT_NE(e->karte(), nullptr);
    EXPECT_LT(e->karte()->modulate().a, 1.f);
    sekunden(0.3);
    EXPECT_EQ(e->karte(), nullptr);
    EXPECT_EQ(e->muenzen_im_flug(), 0);
}

TEST_F(ergebnis_karte, no_career_no_hint_no_credits_no_line_and_a_new_card_replaces_the_old) {
    // Called without a star count, which leaves the card with no star row at all.
    e->zeigen("Straße frei!", 0);
    EXPECT_EQ(e->zeile_text(), "");
    EXPECT_EQ(e->ziel_text(), "");
    EXPECT_EQ(e->muenzen_im_flug(), 0);
    EXPECT_EQ(e->karte()->find_child("Sterne", false), nullptr);
    EXPECT_EQ(e->karte()->find_child("Zeile", false), nullptr);

    auto* erste = e->karte();
    sekunden(1.0);
    e->beute_melden("Heilpaket");
    e->zeigen("REVANCHE GEWONNEN", 7, 2);
    EXPECT_NE(e->karte(), erste);
    // The old card is hidden at once but must still exist here, so no frame may run between the
    // second call and this check.
    EXPECT_FALSE(erste->visible());
    EXPECT_EQ(e->zeile_text(), "+7 Credits  ·  Heilpaket");
    EXPECT_EQ(e->muenzen_im_flug(), 3);
    // Had the new card inherited the old one's remaining 2 s, it would be gone by now.
    sekunden(2.9);
    EXPECT_NE(e->karte(), nullptr);  // the new card has its own 3 s
    sekunden(0.2);
    EXPECT_EQ(e->karte(), nullptr);
}

TEST_F(ergebnis_karte, loot_waits_for_the_next_card_however_long) {
    e->beute_melden("Rohr");
    sekunden(30);
    e->zeigen("Runde 2 geschafft", 0, 1);
    EXPECT_EQ(e->zeile_text(), "Rohr");
    // No frame passes between the two cards, so the empty line shows that the first one took the
    // loot as it was built.
    e->zeigen("Runde 3 geschafft", 0, 1);
    EXPECT_EQ(e->zeile_text(), "");
}
