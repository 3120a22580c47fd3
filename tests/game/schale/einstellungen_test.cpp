#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <functional>

#include "engine/io/config_file.hpp"
#include "engine/io/user_data.hpp"
#include "engine/platform/os.hpp"
#include "game/schale/einstellungen.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::einstellungen;
using testing::ElementsAre;

namespace {

class einstellungen_test : public testing::Test {
protected:
    temp_folder ordner;
    std::filesystem::path datei = ordner / "einstellungen.cfg";

    void SetUp() override {
        engine::user_data::set_folder_override(ordner.path);
        engine::os::override_language("de");
        spiel::lauf().zuruecksetzen();
    }
    void TearDown() override {
        engine::user_data::set_folder_override({});
        engine::os::clear_overrides();
        spiel::lauf().zuruecksetzen();
    }
    void schreibe(const std::string& text) { temp_folder::write(datei, text); }
};

}  // namespace

TEST_F(einstellungen_test, file_lives_in_the_user_data_folder) { EXPECT_EQ(einstellungen::pfad(), datei); }

// First run: every key of the table reads as its default, in its own type, and reading creates no
// file.
TEST_F(einstellungen_test, without_a_file_every_key_gives_its_default_and_type) {
    for (const auto& e : einstellungen::SCHLUESSEL) {
        const auto std = einstellungen::standard(e.abschnitt, e.schluessel);
        EXPECT_EQ(std.index(), e.standard.index()) << e.schluessel;
        std::visit(
            [&](auto d) {
                auto gelesen = einstellungen::lesen(e.abschnitt, e.schluessel, d);
                EXPECT_EQ(gelesen, d) << e.schluessel;
            },
            std);
    }
    EXPECT_FALSE(einstellungen::einstellung("einfuehrung_gesehen", false));
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("tasten", 1.2), 1.2);
    EXPECT_EQ(einstellungen::einstellung("fahrten", 0), 0);
    EXPECT_TRUE(einstellungen::vibration_an());
    EXPECT_DOUBLE_EQ(einstellungen::lautstaerke(), 1.0);
    EXPECT_TRUE(einstellungen::musik_an());
    EXPECT_EQ(einstellungen::stufe_gespeichert(), 1);
    EXPECT_EQ(einstellungen::sprache(), "de");
    EXPECT_THAT(ordner.names(), testing::IsEmpty());
}

TEST_F(einstellungen_test, defaults_that_depend_on_the_machine) {
    struct row {
        const char* sprache_os;
        bool web, phone;
        const char* sprache;
        int stufe;
    };
    const row rows[] = {
        {"de", false, false, "de", 1}, {"en", false, false, "en", 1}, {"fr", false, false, "en", 1},
        {"de", true, false, "de", 0},  {"en", false, true, "en", 0},  {"de", true, true, "de", 0},
    };
    for (const row& r : rows) {
        engine::os::override_language(r.sprache_os);
        engine::os::override_web(r.web);
        engine::os::override_phone(r.phone);
        EXPECT_EQ(einstellungen::sprache(), r.sprache) << r.sprache_os;
        EXPECT_EQ(std::get<std::string_view>(einstellungen::standard("spiel", "sprache")), r.sprache);
        EXPECT_EQ(einstellungen::stufe_gespeichert(), r.stufe) << r.web << r.phone;
        EXPECT_EQ(std::get<int64_t>(einstellungen::standard("grafik", "stufe")), r.stufe);
    }
}

TEST_F(einstellungen_test, written_values_read_back_in_their_types) {
    EXPECT_TRUE(einstellungen::einstellung_speichern("tasten", 1.4));
    EXPECT_TRUE(einstellungen::einstellung_speichern("links", true));
    EXPECT_TRUE(einstellungen::einstellung_speichern("fahrten", 17));
    EXPECT_TRUE(einstellungen::einstellung_speichern("sprache", "en"));
    EXPECT_TRUE(einstellungen::speichern("ton", "musik", false));
    EXPECT_TRUE(einstellungen::speichern("grafik", "stufe", 2));

    EXPECT_DOUBLE_EQ(einstellungen::einstellung("tasten", 1.2), 1.4);
    EXPECT_TRUE(einstellungen::einstellung("links", false));
    EXPECT_EQ(einstellungen::einstellung("fahrten", 0), 17);
    EXPECT_EQ(einstellungen::einstellung("sprache", "de"), "en");
    EXPECT_EQ(einstellungen::sprache(), "en");
    EXPECT_FALSE(einstellungen::musik_an());
    EXPECT_EQ(einstellungen::stufe_gespeichert(), 2);

    engine::config_file cfg;
    ASSERT_EQ(cfg.load(datei), engine::load_status::loaded);
    EXPECT_THAT(cfg.sections(), testing::UnorderedElementsAre("spiel", "ton", "grafik"));
    EXPECT_EQ(cfg.table()["spiel"]["fahrten"].type(), toml::node_type::integer);
    EXPECT_EQ(cfg.table()["spiel"]["tasten"].type(), toml::node_type::floating_point);
}

TEST_F(einstellungen_test, writing_one_key_keeps_every_other_key) {
    schreibe("[ton]\nmusik = false\n\n[grafik]\nstufe = 2\n\n[spiel]\nfahrten = 4\nunbekannt = \"bleibt\"\n");
    ASSERT_TRUE(einstellungen::einstellung_speichern("tasten", 1.4));
    EXPECT_FALSE(einstellungen::musik_an());
    EXPECT_EQ(einstellungen::stufe_gespeichert(), 2);
    EXPECT_EQ(einstellungen::einstellung("fahrten", 0), 4);
    EXPECT_EQ(einstellungen::einstellung("unbekannt", ""), "bleibt");
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("tasten", 1.2), 1.4);
}

// Hand-edited values: whole numbers read as decimals and back, truth values written as 0 or 1 read,
// the wrong kind of value gives the default.
TEST_F(einstellungen_test, readers_convert_what_they_find) {
    schreibe("[spiel]\nkamera = 2\nfahrten = 3.9\nleicht = 1\ninvert = \"ja\"\nsprache = 5\n");
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 2.0);
    EXPECT_EQ(einstellungen::einstellung("fahrten", 0), 3);
    EXPECT_TRUE(einstellungen::einstellung("leicht", false));
    EXPECT_FALSE(einstellungen::einstellung("invert", false));
    EXPECT_EQ(einstellungen::sprache(), "de");
}

// Volume and text size come from a file anyone can edit; they stay within what the settings page
// can set. The graphics level is clamped to 0..2.
TEST_F(einstellungen_test, volume_text_size_and_level_are_clamped) {
    struct row {
        const char* wert;
        double lautstaerke, schrift;
        int stufe;
    };
    const row rows[] = {
        {"10", 1.0, 1.4, 2},   {"-1", 0.0, 1.0, 0},    {"0.4", 0.4, 1.0, 0}, {"1.2", 1.0, 1.2, 1},
        {"7", 1.0, 1.4, 2},    {"0", 0.0, 1.0, 0},     {"inf", 1.0, 1.0, 1}, {"nan", 1.0, 1.0, 1},
        {"-inf", 1.0, 1.0, 1}, {"1e300", 1.0, 1.4, 1}, {"2", 1.0, 1.4, 2},
    };
    for (const row& r : rows) {
        const std::string w = r.wert;
        schreibe("[spiel]\nlautstaerke = " + w + "\nschrift = " + w + "\n[grafik]\nstufe = " + w + "\n");
        EXPECT_DOUBLE_EQ(einstellungen::lautstaerke(), r.lautstaerke) << w;
        EXPECT_DOUBLE_EQ(einstellungen::einstellung("lautstaerke", 1.0), r.lautstaerke) << w;
        EXPECT_DOUBLE_EQ(einstellungen::einstellung("schrift", 1.0), r.schrift) << w;
        EXPECT_EQ(einstellungen::stufe_gespeichert(), r.stufe) << w;
    }
    // Other decimals are not bounded here: their readers decide.
    schreibe("[spiel]\nkamera = 5.0\n");
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 5.0);
}

TEST_F(einstellungen_test, vibration_is_cached_until_the_button_resets_it) {
    EXPECT_TRUE(einstellungen::vibration_an());
    EXPECT_EQ(spiel::lauf().vib_merker, 1);

    // The menu's button: write, then forget the cache.
    ASSERT_TRUE(einstellungen::einstellung_speichern("vibration", false));
    spiel::lauf().vib_merker = -1;
    EXPECT_FALSE(einstellungen::vibration_an());

    // A hand edit while the game runs is not seen until the next press.
    schreibe("[spiel]\nvibration = true\n");
    EXPECT_FALSE(einstellungen::vibration_an());
    spiel::lauf().vib_merker = -1;
    EXPECT_TRUE(einstellungen::vibration_an());
}

TEST_F(einstellungen_test, every_read_sees_the_file_as_it_is_now) {
    EXPECT_TRUE(einstellungen::einstellung("auto_gas", true));
    schreibe("[spiel]\nauto_gas = false\nkamera = 1.5\n");
    EXPECT_FALSE(einstellungen::einstellung("auto_gas", true));
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 1.5);
    // Same size, same second: an edit a millisecond later is seen.
    const auto zeit = std::filesystem::last_write_time(datei);
    schreibe("[spiel]\nauto_gas = false\nkamera = 2.5\n");
    std::filesystem::last_write_time(datei, zeit + std::chrono::milliseconds(1));
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 2.5);
    std::filesystem::remove(datei);
    EXPECT_TRUE(einstellungen::einstellung("auto_gas", true));
}

// Reads happen every frame: while size, time and inode stay the same the file is not read again.
// The game's own writes are seen at once even when a freed inode comes back within a clock tick.
TEST_F(einstellungen_test, an_unchanged_file_is_not_read_again) {
    schreibe("[spiel]\nkamera = 1.5\n");
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 1.5);
    const auto zeit = std::filesystem::last_write_time(datei);
    schreibe("[spiel]\nkamera = 2.5\n");  // in place: same inode and size
    std::filesystem::last_write_time(datei, zeit);
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 1.5);
    std::filesystem::last_write_time(datei, zeit + std::chrono::seconds(1));
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 2.5);

    for (double k : {0.6, 1.0, 0.6, 2.0, 1.0}) {
        ASSERT_TRUE(einstellungen::einstellung_speichern("kamera", k));
        EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 0.0), k);
    }
}

// A settings path that holds a FIFO, a link to an endless device or a huge file reads as
// defaults without blocking, and the next write replaces it with a real file.
TEST_F(einstellungen_test, special_files_read_as_defaults_and_are_kept_aside) {
    using erstellen = std::function<void(const std::filesystem::path&)>;
    const std::vector<erstellen> arten = {
        [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
        [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
        [](const std::filesystem::path& p) {
            temp_folder::write(p, "[spiel]\nkamera = 1.5\n");
            std::filesystem::resize_file(p, 100u << 20);
        },
    };
    for (const erstellen& art : arten) {
        for (auto& e : std::filesystem::directory_iterator(ordner.path)) std::filesystem::remove(e.path());
        art(datei);
        EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 1.0);
        EXPECT_THAT(ordner.names(), ElementsAre("einstellungen.cfg.kaputt"));
        ASSERT_TRUE(einstellungen::einstellung_speichern("kamera", 2.0));
        EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 2.0);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(datei)));
    }
}

// A damaged file reads as defaults, and the next write must not silently destroy the player's
// other settings: the damaged file is kept aside before the one-key file replaces it.
TEST_F(einstellungen_test, damaged_file_is_kept_aside_before_a_write) {
    const std::string kaputt = "[spiel]\nkamera = 1.5\neinfuehrung_gesehen = tru\n";
    schreibe(kaputt);
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("kamera", 1.0), 1.0);
    EXPECT_THAT(ordner.names(), ElementsAre("einstellungen.cfg.kaputt"));

    schreibe(kaputt);
    ASSERT_TRUE(einstellungen::einstellung_speichern("tasten", 0.85));
    EXPECT_THAT(ordner.names(),
                ElementsAre("einstellungen.cfg", "einstellungen.cfg.2.kaputt", "einstellungen.cfg.kaputt"));
    EXPECT_EQ(temp_folder::read(ordner / "einstellungen.cfg.2.kaputt"), kaputt);
    engine::config_file cfg;
    ASSERT_EQ(cfg.load(datei), engine::load_status::loaded);
    EXPECT_THAT(cfg.keys("spiel"), ElementsAre("tasten"));
}

TEST_F(einstellungen_test, failed_save_reports_false_and_changes_nothing) {
    // The data folder cannot be created: a plain file stands where it should be.
    temp_folder::write(ordner / "belegt", "x");
    engine::user_data::set_folder_override(ordner / "belegt" / "vesk3417");
    EXPECT_FALSE(einstellungen::einstellung_speichern("tasten", 1.4));
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("tasten", 1.2), 1.2);
    EXPECT_EQ(temp_folder::read(ordner / "belegt"), "x");
}
