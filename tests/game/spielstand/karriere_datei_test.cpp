#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/spielstand/karriere_schluessel.hpp"
#include "karriere_fixture.hpp"

using spiel::karriere;
using spiel::karriere_schluessel;
using testing::ElementsAre;
using json = karriere::json;

namespace {

class karriere_datei : public karriere_fixture {};

const std::vector<std::pair<std::string, int64_t>> STANDARDS = {
    {"credits", 0},  {"xp", 0},       {"stufe", 1},  {"punkte", 0},        {"kraft", 0},
    {"tempo", 0},    {"ausdauer", 0}, {"konter", 0}, {"schwierigkeit", 1}, {"liga", 1},
    {"liga_max", 1}, {"motor", 0},    {"lack", -1},  {"arena_rekord", 0},
};

}  // namespace

// First start: every key with a default, nothing else; loading creates no file, the first save
// writes a complete one.
TEST_F(karriere_datei, without_a_file_the_defaults_stand_and_the_first_save_writes_them_all) {
    karriere::daten_laden();
    ASSERT_EQ(karriere::daten.size(), STANDARDS.size());
    size_t i = 0;
    for (auto it = karriere::daten.begin(); it != karriere::daten.end(); ++it, ++i) {
        EXPECT_EQ(it.key(), STANDARDS[i].first);
        EXPECT_EQ(it.value(), STANDARDS[i].second) << it.key();
    }
    EXPECT_EQ(karriere::zahl("endlos_rekord", 0), 0);
    EXPECT_EQ(karriere::zahl("stile", 1), 1);
    EXPECT_TRUE(namen().empty());

    ASSERT_TRUE(karriere::speichern());
    EXPECT_EQ(datei_json(), karriere::daten);
    EXPECT_THAT(namen(), ElementsAre("karriere.json"));
}

// A file that is not a JSON object is never replaced by a new career: it is kept aside with its
// bytes, and the new career saves beside it.
TEST_F(karriere_datei, a_file_that_is_not_an_object_is_kept_aside_and_never_overwritten) {
    for (const std::string text : {"{\"credits\": 5000, \"stufe\": 7", "", "[1, 2, 3]", "\"credits\"", "nul"}) {
        karriere::daten_verwerfen();
        for (auto& e : std::filesystem::directory_iterator(ordner)) std::filesystem::remove(e.path());
        schreibe(text);

        karriere::daten_laden();
        EXPECT_EQ(karriere::daten, karriere_schluessel::standard()) << text;
        EXPECT_THAT(namen(), ElementsAre("karriere.json.kaputt")) << text;
        EXPECT_EQ(lies(ordner / "karriere.json.kaputt"), text);

        karriere::daten["credits"] = 20;
        ASSERT_TRUE(karriere::speichern());
        EXPECT_THAT(namen(), ElementsAre("karriere.json", "karriere.json.kaputt"));
        EXPECT_EQ(lies(ordner / "karriere.json.kaputt"), text);
        EXPECT_EQ(datei_json()["credits"], 20);
    }
}

// Each stored value is checked against its key: numbers are made whole (cut toward zero) and
// clamped into the key's range; a value of the wrong type leaves the default, or no entry for a
// key without one. Numbers inside objects and arrays are left to their readers.
TEST_F(karriere_datei, values_are_checked_for_type_and_range) {
    struct fall {
        const char* schluessel;
        const char* gespeichert;
        const char* erwartet;  // JSON text, or nullptr: the key is absent
    };
    const fall faelle[] = {
        // whole and real numbers
        {"credits", "1500", "1500"},
        {"credits", "12.9", "12"},
        {"lack", "-1.7", "-1"},
        {"stufe", "3.0", "3"},
        // out of range
        {"liga", "9", "5"},
        {"liga", "0", "1"},
        {"schwierigkeit", "-3", "0"},
        {"schwierigkeit", "7", "2"},
        {"kraft", "6", "5"},
        {"konter", "-1", "0"},
        {"motor", "9", "3"},
        {"liga_max", "12", "5"},
        {"stufe", "0", "1"},
        {"stufe", "-400000000", "1"},
        {"credits", "-50", "0"},
        {"credits", "1e30", "2147483647"},
        {"credits", "18446744073709551615", "2147483647"},
        {"xp", "-1e30", "0"},
        {"lack", "-5", "-1"},
        {"stil", "3", "2"},
        {"lack_neon", "2", "1"},
        {"serie_max", "9", "7"},
        {"zwischen_liga", "6", "5"},
        // wrong types: the default stands
        {"credits", "\"500\"", "0"},
        {"stufe", "true", "1"},
        {"kraft", "[1]", "0"},
        {"liga", "{\"x\": 2}", "1"},
        {"lack", "null", "-1"},
        // wrong types of keys without a default: no entry
        {"stil", "\"Konter\"", nullptr},
        {"ruhm", "false", nullptr},
        {"zaehler", "5", nullptr},
        {"zaehler", "[1]", nullptr},
        {"erfolge", "{}", nullptr},
        {"erfolge", "\"erster_ko\"", nullptr},
        // right types, nested numbers unchanged
        {"zaehler", "{\"ko\": 3.5, \"rennen\": 2}", "{\"ko\": 3.5, \"rennen\": 2}"},
        {"erfolge", "[\"erster_ko\", 1.5]", "[\"erster_ko\", 1.5]"},
        {"letzter_besuch", "1767139200", "1767139200"},
    };
    for (const fall& f : faelle) {
        karriere::daten_verwerfen();
        schreibe(std::string("{\"") + f.schluessel + "\": " + f.gespeichert + ", \"arena_rekord\": 2}");
        karriere::daten_laden();
        SCOPED_TRACE(std::string(f.schluessel) + " = " + f.gespeichert);
        if (f.erwartet)
            EXPECT_EQ(karriere::daten.value(f.schluessel, json()), json::parse(f.erwartet));
        else
            EXPECT_FALSE(karriere::daten.contains(f.schluessel));
        // the other keys of the same file are untouched, and nothing was kept aside
        EXPECT_EQ(karriere::daten["arena_rekord"], 2);
        EXPECT_THAT(namen(), ElementsAre("karriere.json"));
    }
}

// A file from a later build: keys this build does not know survive loading and saving, with
// their nested content, and top-level numbers made whole like all others.
TEST_F(karriere_datei, unknown_keys_survive_load_and_save) {
    schreibe(R"({"credits": 700, "garage": {"autos": [1, 2.5], "name": "Nord"}, "saison": 3,
                 "faktor": 2.75, "neu": true, "liga": 2})");
    karriere::daten_laden();
    EXPECT_EQ(karriere::daten["credits"], 700);
    EXPECT_EQ(karriere::daten["liga"], 2);
    EXPECT_EQ(karriere::daten["faktor"], 2);
    karriere::daten["credits"] = 650;
    ASSERT_TRUE(karriere::speichern());

    const json j = datei_json();
    EXPECT_EQ(j["garage"], json::parse(R"({"autos": [1, 2.5], "name": "Nord"})"));
    EXPECT_EQ(j["saison"], 3);
    EXPECT_EQ(j["neu"], true);
    EXPECT_EQ(j["credits"], 650);
    EXPECT_EQ(j["stufe"], 1);  // defaults fill what the file lacked

    karriere::daten_verwerfen();
    karriere::daten_laden();
    EXPECT_EQ(karriere::daten, j);
}

// Once per run: a second load reads nothing, so a change on disk is not seen and the record
// in memory (which outlives scene reloads) wins.
TEST_F(karriere_datei, the_record_is_loaded_once_per_run) {
    schreibe(R"({"credits": 100})");
    karriere::daten_laden();
    schreibe(R"({"credits": 999})");
    karriere::daten_laden();
    EXPECT_EQ(karriere::zahl("credits", 0), 100);
}

// Keys written before anyone loaded (the record was still empty) must not make the next save
// replace the career on disk with just those keys.
TEST_F(karriere_datei, a_write_before_the_first_load_does_not_wipe_the_career) {
    schreibe(R"({"credits": 500, "stufe": 4, "lack": 1})");
    karriere::daten["lack"] = 3;
    ASSERT_TRUE(karriere::speichern());
    const json j = datei_json();
    EXPECT_EQ(j["credits"], 500);
    EXPECT_EQ(j["stufe"], 4);
    EXPECT_EQ(j["lack"], 3);
}

// A failed save leaves the old file and the record in memory as they were; the next save
// writes everything.
TEST_F(karriere_datei, a_failed_save_keeps_the_old_file_and_the_next_save_catches_up) {
    schreibe(R"({"credits": 500})");
    karriere::daten_laden();
    karriere::daten["credits"] = 800;
    engine::set_write_step_hook([](engine::write_step s) { return s != engine::write_step::half_written; });
    EXPECT_FALSE(karriere::speichern());
    EXPECT_EQ(datei_json()["credits"], 500);
    EXPECT_EQ(karriere::zahl("credits", 0), 800);

    engine::set_write_step_hook({});
    EXPECT_TRUE(karriere::speichern());
    EXPECT_EQ(datei_json()["credits"], 800);
    EXPECT_THAT(namen(), ElementsAre("karriere.json"));
}

// Readers convert with their default: a direct write of a real or a text elsewhere in the game never
// reaches arithmetic as anything but a whole number or the default.
TEST_F(karriere_datei, zahl_reads_whole_numbers_with_a_default) {
    karriere::daten_laden();
    karriere::daten["ruhm"] = 12.8;
    karriere::daten["outfit"] = "zwei";
    EXPECT_EQ(karriere::zahl("ruhm", 0), 12);
    EXPECT_EQ(karriere::zahl("outfit", 0), 0);
    EXPECT_EQ(karriere::zahl("serie_max", 1), 1);
    EXPECT_EQ(karriere::zahl("stufe", 9), 1);
}

// A bad file that cannot even be moved aside (here: every kept-aside name is taken) must survive:
// the career runs on defaults but never saves over it.
TEST_F(karriere_datei, a_bad_file_that_cannot_be_kept_aside_is_never_saved_over) {
    schreibe("{\"credits\": 9000,");
    std::ofstream(ordner / "karriere.json.kaputt");
    for (int n = 2; n <= 1000; ++n) std::ofstream(ordner / ("karriere.json." + std::to_string(n) + ".kaputt"));
    karriere::daten_laden();
    EXPECT_EQ(karriere::zahl("credits", -1), 0);
    karriere::daten["credits"] = 5;
    EXPECT_FALSE(karriere::speichern());
    EXPECT_EQ(lies(datei), "{\"credits\": 9000,");
}

// A valid but very deep file used to crash every start (copying the record, then writing it);
// now it is unreadable: kept aside, and the new career saves beside it.
TEST_F(karriere_datei, a_very_deep_file_is_kept_aside_and_the_game_starts) {
    const std::string tief = "{\"credits\": 5, \"zaehler\": " + std::string(90000, '[') + std::string(90000, ']') + "}";
    schreibe(tief);
    karriere::daten_laden();
    EXPECT_EQ(karriere::daten, karriere_schluessel::standard());
    ASSERT_TRUE(karriere::speichern());
    EXPECT_THAT(namen(), ElementsAre("karriere.json", "karriere.json.kaputt"));
    EXPECT_EQ(lies(ordner / "karriere.json.kaputt"), tief);
}
