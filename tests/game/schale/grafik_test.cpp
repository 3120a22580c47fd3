#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/io/user_data.hpp"
#include "engine/platform/os.hpp"
#include "game/helden/steuerung.hpp"
#include "game/schale/grafik.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::grafik;
using spiel::steuerung;

namespace {

class grafik_test : public testing::Test {
protected:
    temp_folder ordner;
    void SetUp() override {
        engine::user_data::set_folder_override(ordner.path);
        grafik::merker_stufe = -1;
        steuerung::letzte_eingabe = "tastatur";
    }
    void TearDown() override {
        engine::user_data::set_folder_override({});
        engine::os::clear_overrides();
        grafik::merker_stufe = -1;
        steuerung::letzte_eingabe = "tastatur";
    }
};

} // namespace

TEST_F(grafik_test, level_without_a_file_follows_the_platform) {
    struct fall {
        bool web, phone;
        int stufe;
    } faelle[] = {{false, false, 1}, {true, false, 0}, {true, true, 0}, {false, true, 0}};
    for (auto f : faelle) {
        engine::os::override_web(f.web);
        engine::os::override_phone(f.phone);
        EXPECT_EQ(grafik::stufe_laden(), f.stufe) << "web " << f.web << " phone " << f.phone;
        EXPECT_EQ(grafik::handy(), f.phone);
    }
}

TEST_F(grafik_test, stored_levels_are_clamped_and_the_last_saved_one_wins) {
    for (auto [roh, stufe] : {std::pair{"7", 2}, {"-1", 0}, {"2", 2}, {"\"hoch\"", 1}}) {
        temp_folder::write(ordner / "einstellungen.cfg", std::string("[grafik]\nstufe = ") + roh + "\n");
        EXPECT_EQ(grafik::stufe_laden(), stufe) << roh;
    }
    grafik::stufe_speichern(0);
    temp_folder::write(ordner / "einstellungen.cfg", "[grafik]\nstufe = 2\n");
    EXPECT_EQ(grafik::stufe_laden(), 0);  // remembered, the file is not read again
    grafik::merker_stufe = -1;
    EXPECT_EQ(grafik::stufe_laden(), 2);
}

TEST_F(grafik_test, hint_texts_follow_the_device) {
    engine::scene_tree tree;
    auto* s = tree.root()->make_child<steuerung>();
    const std::string hinweis = "Schlag / Enter = weiter";
    EXPECT_EQ(grafik::tasten_text(&tree, hinweis), hinweis);
    steuerung::letzte_eingabe = "pad";
    EXPECT_EQ(grafik::tasten_text(&tree, hinweis), "A = weiter");
    EXPECT_EQ(grafik::tasten_text(&tree, "Schlag oder Enter, dann Schlag / Enter"), "A, dann A");
    s->touch_aktiv = true;
    EXPECT_EQ(grafik::tasten_text(&tree, hinweis), "Tippe auf „Schlag“ = weiter");
    EXPECT_EQ(grafik::tasten_text(nullptr, hinweis), "A = weiter");  // no input layer: touch is off

    steuerung::letzte_eingabe = "touch";
    EXPECT_EQ(grafik::einsteig_text(), "Einsteigen: rechts auf den gelben Knopf „Auto“ tippen");
    steuerung::letzte_eingabe = "pad";
    EXPECT_EQ(grafik::einsteig_text(), "Einsteigen: Taste Y drücken");
    steuerung::letzte_eingabe = "tastatur";
    EXPECT_EQ(grafik::einsteig_text(), "Einsteigen: Taste E drücken");
}

TEST_F(grafik_test, driving_help_has_a_heading_an_empty_line_and_six_lines) {
    for (const char* geraet : {"touch", "pad", "tastatur"}) {
        steuerung::letzte_eingabe = geraet;
        std::string t = grafik::fahr_text();
        ASSERT_TRUE(t.starts_with("SO FÄHRST DU\n\n")) << geraet;
        EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 7) << geraet;
    }
    steuerung::letzte_eingabe = "tastatur";
    EXPECT_NE(grafik::fahr_text().find("\nUmsehen: Maus bewegen"), std::string::npos);
}
