/*
 * Checks that hint texts name the controls of the device in use. The device is the last input kept
 * in the global run state; tasten_text also asks the input node in the tree whether touch is
 * active.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "game/steuerung/hinweis_texte.hpp"
#include "game/steuerung/steuerung.hpp"

using spiel::hinweis_texte;
using spiel::steuerung;

namespace {

// The last input device is global, so it is reset before and after to keep tests independent.
class hinweis_texte_test : public testing::Test {
protected:
    void SetUp() override { spiel::lauf().zuruecksetzen(); }
    void TearDown() override { spiel::lauf().zuruecksetzen(); }
};

}  // namespace

TEST_F(hinweis_texte_test, hint_texts_follow_the_device) {
    engine::scene_tree tree;
    auto* s = tree.root()->make_child<steuerung>();
    const std::string hinweis = "Schlag / Enter = weiter";
    EXPECT_EQ(hinweis_texte::tasten_text(&tree, hinweis), hinweis);
    spiel::lauf().letzte_eingabe = "pad";
    EXPECT_EQ(hinweis_texte::tasten_text(&tree, hinweis), "A = weiter");
    EXPECT_EQ(hinweis_texte::tasten_text(&tree, "Schlag oder Enter, dann Schlag / Enter"), "A, dann A");
    // Active touch wins over the last input, which is still "pad".
    s->touch_aktiv = true;
    EXPECT_EQ(hinweis_texte::tasten_text(&tree, hinweis), "Tippe auf „Schlag“ = weiter");
    EXPECT_EQ(hinweis_texte::tasten_text(nullptr, hinweis), "A = weiter");  // no input layer: touch is off

    spiel::lauf().letzte_eingabe = "touch";
    // einsteig_text follows the last input alone: touch_aktiv stays true through the next checks,
    // yet pad and keyboard texts appear.
    EXPECT_EQ(hinweis_texte::einsteig_text(), "Einsteigen: rechts auf den gelben Knopf „Auto“ tippen");
    spiel::lauf().letzte_eingabe = "pad";
    EXPECT_EQ(hinweis_texte::einsteig_text(), "Einsteigen: Taste Y drücken");
    spiel::lauf().letzte_eingabe = "tastatur";
    EXPECT_EQ(hinweis_texte::einsteig_text(), "Einsteigen: Taste E drücken");
}

TEST_F(hinweis_texte_test, driving_help_has_a_heading_an_empty_line_and_six_lines) {
    for (const char* geraet : {"touch", "pad", "tastatur"}) {
        spiel::lauf().letzte_eingabe = geraet;
        std::string t = hinweis_texte::fahr_text();
        ASSERT_TRUE(t.starts_with("SO FÄHRST DU\n\n")) << geraet;
        // Two line breaks follow the heading and five separate the six lines; none ends the text.
        EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 7) << geraet;
    }
    spiel::lauf().letzte_eingabe = "tastatur";
    // The leading line break pins the match to the start of a line.
    EXPECT_NE(hinweis_texte::fahr_text().find("\nUmsehen: Maus bewegen"), std::string::npos);
}
