// The English lookup: exact rows, rows with placeholders as patterns, composite texts cut into
// pieces, the memo, and the saved language that every shown text follows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/application.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/user_data.hpp"
#include "engine/platform/os.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/sprache.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::sprache;
using testing::ElementsAre;

namespace {

struct fall {
    const char* de;
    const char* en;
};

TEST(sprache_lookup, composite_settings_and_hud_texts_translate_piece_by_piece) {
    sprache s;
    const fall FAELLE[] = {
        // no row: cut at ": " and both pieces translated
        {"Musik: An", "Music: On"},
        // a row with placeholders; the number stays as the German text had it
        {"Tastengröße: 120 %", "Button size: 120 %"},
        {"Tasten-Deckkraft: 055 %", "Button opacity: 055 %"},
        // the captured value is translated on its own
        {"Linkshänder: An", "Left-handed: On"},
        {"Kapitel 3 · Leonards Ring", "Chapter 3 · Leonard's Ring"},
        {"Stufe 4", "Level 4"},
        {"Serie: Tag 3", "Streak: day 3"},
        {"Kapitel 2  ·  Kampf 1 / 3  ·  Die Lagerhalle", "Chapter 2  ·  fight 1 / 3  ·  The Warehouse"},
        {"In -40 m links abbiegen", "In -40 m turn left"},
        {"$ 1.500 Credits", "$ 1.500 credits"},
        {"Sprache / Language: English", "Language: English"},
        // leading and trailing blanks and line breaks stay around the translated core
        {"\n  Weiter  ", "\n  Continue  "},
        {"✓ Tagesaufgabe geschafft", "✓ Daily task done"},
        {"★ ✓ Weiter", "★ ✓ Continue"},
        // lines one by one, then separators inside a line
        {"Pause\nWeiter", "Pause\nContinue"},
        {"Musik: Aus  ·  Grafik: Hoch", "Music: Off  ·  Graphics: High"},
        {"NEUE TECHNIK\nKniestoß\n\nKommt jetzt als 3. Schlag deiner Kombo",
         "NEW TECHNIQUE\nKnee strike\n\nNow the 3rd hit of your combo"},
        // whole several-line rows beat their lines
        {"Hand-\nbremse", "Hand-\nbrake"},
    };
    for (const fall& f : FAELLE) EXPECT_EQ(s.translate(f.de), f.en) << f.de;
    EXPECT_THAT(s.luecken(), testing::IsEmpty());
}

TEST(sprache_lookup, texts_without_a_row_pass_through_unchanged_and_are_noted_once) {
    sprache s;
    const fall FAELLE[] = {
        {"", ""},
        {"3 / 5", "3 / 5"},  // no word: not even looked up
        {"-2.000", "-2.000"},
        {"+30", "+30"},
        {"OUTFIT", "OUTFIT"},          // a word without a row stays
        {"Musik: Ein", "Music: Ein"},  // only the piece without a row stays German
        {"Kapitel 3 · Zahras Hof", "Chapter 3 · Zahras Hof"},
    };
    for (const fall& f : FAELLE) EXPECT_EQ(s.translate(f.de), f.en) << f.de;
    (void)s.translate("OUTFIT");
    EXPECT_THAT(s.luecken(), ElementsAre("OUTFIT", "Ein", "Zahras Hof"));
    EXPECT_EQ(s.merker_groesse(), 3u);  // numbers and signs are not kept
}

TEST(sprache_lookup, the_more_specific_row_must_stand_first) {
    const spiel::sprache_en::zeile RICHTIG[] = {
        {"Stufe %d erreicht!  +%d Fähigkeitspunkte", "Level %d reached!  +%d skill points"},
        {"Stufe %d erreicht!  +%d Fähigkeitspunkt%s", "Level %d reached!  +%d skill point%s"},
    };
    const spiel::sprache_en::zeile VERKEHRT[] = {RICHTIG[1], RICHTIG[0]};
    sprache richtig(RICHTIG), verkehrt(VERKEHRT);
    EXPECT_EQ(richtig.translate("Stufe 5 erreicht!  +2 Fähigkeitspunkte"), "Level 5 reached!  +2 skill points");
    EXPECT_EQ(richtig.translate("Stufe 5 erreicht!  +1 Fähigkeitspunkt"), "Stufe 5 erreicht!  +1 Fähigkeitspunkt")
        << "a %s holds one character or more";
    // The other way round the plural reads as the singular with a letter after it.
    EXPECT_EQ(verkehrt.translate("Stufe 5 erreicht!  +2 Fähigkeitspunkte"), "Level 5 reached!  +2 skill pointe");
}

TEST(sprache_lookup, placeholder_kinds_match_their_own_characters) {
    const spiel::sprache_en::zeile TABELLE[] = {
        {"Tempo: %.0f km/h", "Speed: %.0f km/h"},
        {"Rang %02d von %d", "Rank %02d of %d"},
        {"%s trifft %s", "%s hits %s"},
        {"Bonus +%d %%: %s", "Bonus +%d %%: %s"},
        {"Flink", "Quick"},
        {"Schläger", "Thug"},
    };
    sprache s(TABELLE);
    const fall FAELLE[] = {
        {"Tempo: 12,5 km/h", "Speed: 12,5 km/h"},
        {"Tempo: -3.25 km/h", "Speed: -3.25 km/h"},
        {"Rang 07 von 12", "Rank 07 of 12"},
        {"Rang x von 12", "Rang x von 12"},  // not a number: no match, nothing to cut
        {"Flink trifft Schläger", "Quick hits Thug"},
        {"Bonus +10 %: Flink", "Bonus +10 %: Quick"},
        {"Flink trifft\nSchläger", "Flink trifft\nThug"},  // a %s value never spans two lines
    };
    for (const fall& f : FAELLE) EXPECT_EQ(s.translate(f.de), f.en) << f.de;
}

TEST(sprache_lookup, patterns_come_only_from_rows_with_a_placeholder_and_a_word) {
    struct bau {
        const char* de;
        bool muster;
        const char* anker;
    };
    const bau FAELLE[] = {
        {"%s", false, ""},
        {"%s: „%s“", false, ""},
        {"+10 % Schaden", false, ""},  // a percent sign in running text
        {"Alle 30 %", false, ""},      // "%" at the end
        {"%d HITS", true, "HITS"},
        {"Tastengröße: %d %%", true, "Tastengröße:"},
        // the longest fixed piece is the anchor, the earlier on equal length
        {"Kapitel %d  ·  Kampf %d / %d  ·  %s", true, "·  Kampf"},
        {"Ab %d an %d", true, "Ab"},
    };
    for (const bau& f : FAELLE) {
        auto m = sprache::muster_bauen(f.de, "x");
        ASSERT_EQ(m.has_value(), f.muster) << f.de;
        if (m) {
            EXPECT_EQ(m->anker, f.anker) << f.de;
        }
    }
    // The whole table: every row with a placeholder and a word outside it becomes a pattern.
    sprache s;
    size_t erwartet = 0;
    for (const auto& z : spiel::sprache_en::T) {
        std::string fest(z.de);
        bool platzhalter = false;
        for (const char* p : {"%d", "%s", "%.0f", "%02d"})
            for (size_t i = fest.find(p); i != std::string::npos; i = fest.find(p)) {
                fest.replace(i, std::string_view(p).size(), "\n");
                platzhalter = true;
            }
        erwartet += platzhalter && sprache::hat_wort(fest);
    }
    EXPECT_GT(erwartet, 15u);
    EXPECT_EQ(s.muster().size(), erwartet);
}

TEST(sprache_lookup, depth_stops_after_five_steps_and_exact_rows_answer_at_any_depth) {
    sprache s;
    EXPECT_EQ(s.translate("• • • • Musik: An"), "• • • • Music: On");
    EXPECT_EQ(s.translate("• • • • • Musik: An"), "• • • • • Musik: An");
    EXPECT_EQ(s.translate("• • • • • Weiter"), "• • • • • Continue");
}

TEST(sprache_lookup, the_memo_is_emptied_whole_when_full_and_answers_stay_the_same) {
    sprache s;
    for (size_t i = 0; i < sprache::MERKER_GRENZE; ++i) (void)s.translate("Stufe " + std::to_string(i));
    EXPECT_EQ(s.merker_groesse(), sprache::MERKER_GRENZE);
    EXPECT_EQ(s.translate("Stufe 4"), "Level 4");  // from the memo
    EXPECT_EQ(s.merker_groesse(), sprache::MERKER_GRENZE);
    EXPECT_EQ(s.translate("Stufe 4001"), "Level 4001");  // the 4001st new text empties it first
    EXPECT_EQ(s.merker_groesse(), 1u);
    EXPECT_EQ(s.translate("Stufe 4"), "Level 4");
}

// ------------------------------------------------------------------ the saved language

class sprache_wahl : public testing::Test {
protected:
    temp_folder ordner;
    void SetUp() override { engine::user_data::set_folder_override(ordner.path); }
    void TearDown() override {
        engine::user_data::set_folder_override({});
        engine::os::clear_overrides();
    }
    std::string datei_sprache() {
        engine::config_file c;
        c.load(spiel::einstellungen::pfad());
        return c.get_text("spiel", "sprache", "-");
    }
};

TEST_F(sprache_wahl, without_a_saved_choice_the_system_language_decides) {
    const fall FAELLE[] = {{"de", "de"}, {"en", "en"}, {"fr", "en"}, {"tr", "en"}};
    for (const fall& f : FAELLE) {
        engine::os::override_language(f.de);
        EXPECT_EQ(sprache::gespeichert(), f.en) << f.de;
    }
    engine::os::override_language("de");
    temp_folder::write(spiel::einstellungen::pfad(), "[spiel]\nsprache = \"en\"\n");
    EXPECT_EQ(sprache::gespeichert(), "en");
}

TEST_F(sprache_wahl, the_choice_is_saved_and_every_shown_text_follows_at_once) {
    engine::os::override_language("de");
    engine::scene_tree tree;
    engine::gui ui{tree};
    engine::translation_service dienst;
    tree.set_service(&dienst);
    auto* ebene = tree.root()->make_child<engine::canvas_layer>("Menue", 1);
    auto* knopf = ebene->make_child<engine::button>("Einstellungen");
    auto* zeile = ebene->make_child<engine::label>("Tastengröße: 120 %");

    sprache::einrichten(tree);  // German system, nothing saved: German
    EXPECT_EQ(dienst.locale(), "de");
    EXPECT_EQ(knopf->shown_text(), "Einstellungen");

    EXPECT_TRUE(sprache::speichern(tree, "en"));
    EXPECT_EQ(datei_sprache(), "en");
    EXPECT_EQ(knopf->shown_text(), "Settings");
    EXPECT_EQ(zeile->shown_text(), "Button size: 120 %");

    // The next start of the scene reads the saved choice, whatever the system speaks.
    dienst.set_locale("de");
    sprache::einrichten(tree);
    EXPECT_EQ(dienst.locale(), "en");
    EXPECT_EQ(zeile->shown_text(), "Button size: 120 %");

    EXPECT_TRUE(sprache::speichern(tree, "de"));
    EXPECT_EQ(datei_sprache(), "de");
    EXPECT_EQ(knopf->shown_text(), "Einstellungen");
    EXPECT_EQ(zeile->shown_text(), "Tastengröße: 120 %");

    // A saved locale that the game does not speak shows the German texts.
    temp_folder::write(spiel::einstellungen::pfad(), "[spiel]\nsprache = \"fr\"\n");
    sprache::einrichten(tree);
    EXPECT_EQ(knopf->shown_text(), "Einstellungen");
}

TEST_F(sprache_wahl, labels_in_the_world_switch_with_the_overlay) {
    engine::os::override_language("en");
    engine::application app;  // owns the translation service and hooks the 3D labels to it
    auto& tree = app.tree();
    auto* schild = tree.root()->make_child<engine::label_3d>("Typ");
    schild->set_text("Schläger");
    sprache::einrichten(tree);
    tree.process_frame(1.0 / 60);
    EXPECT_EQ(schild->shown_text(), "Thug");
    sprache::speichern(tree, "de");
    tree.process_frame(1.0 / 60);
    EXPECT_EQ(schild->shown_text(), "Schläger");
    sprache::speichern(tree, "en");
    tree.process_frame(1.0 / 60);
    EXPECT_EQ(schild->shown_text(), "Thug");
}

}  // namespace
