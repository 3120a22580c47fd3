/*
 * Exercises the settings store from three sides: typed setters and getters on a section and key,
 * text that is parsed or written, and files that are loaded or saved. A getter falls back to the
 * caller's default when a value is absent or does not fit, whereas damage to the whole file shows
 * in the status of the load. The tests that save load the result into a second object, so no value
 * can pass merely by still being in memory.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/config_file.hpp"
#include "tests/support/temp_folder.hpp"

using engine::config_file;
using engine::load_status;
using testing::ElementsAre;

TEST(config_file, every_type_survives_save_and_load) {
    temp_folder t;
    config_file a;
    a.set_bool("spiel", "links", true);
    a.set_int("spiel", "fahrten", 9007199254740993LL);  // beyond what a double holds exactly
    a.set_float("spiel", "tasten", 0.1);
    a.set_float("rennen", "bestzeit", 61.123456789012345);
    a.set_text("spiel", "sprache", "de \"ä\" \\ ok");
    // Hard cases for number text: 5e-324 is the smallest double above zero, and 1.0 / 3.0 has no
    // short decimal form. Since -0.0 compares equal to 0.0, a sign lost on loading could show only
    // in the text comparison at the end.
    const std::vector<double> zahlen{1.5, -2.0, 1e-7, 3e20, 123456789012.0, 5e-324, -0.0, 1.0 / 3.0};
    a.set_numbers("g", "rot", zahlen);
    const std::vector<int64_t> ganze{4, 0, -3};
    a.set_ints("r", "respekt", ganze);
    // Floats such as 0.1f are not exact decimals, and the comparison after loading allows no
    // tolerance, so the written digits must lead back to the same float.
    const std::vector<glm::vec3> punkte{{0.1f, -160.0f, 113.6f}, {1e-3f, 2.5f, -0.3f}};
    a.set_points("g", "pos", punkte);
    ASSERT_TRUE(a.save(t / "x.cfg"));

    config_file b;
    ASSERT_EQ(b.load(t / "x.cfg"), load_status::loaded);
    EXPECT_TRUE(b.get_bool("spiel", "links", false));
    EXPECT_EQ(b.get_int("spiel", "fahrten", 0), 9007199254740993LL);
    EXPECT_EQ(b.get_float("spiel", "tasten", 0), 0.1);
    EXPECT_EQ(b.get_float("rennen", "bestzeit", 0), 61.123456789012345);
    EXPECT_EQ(b.get_text("spiel", "sprache", ""), "de \"ä\" \\ ok");
    EXPECT_EQ(b.get_numbers("g", "rot"), zahlen);
    EXPECT_EQ(b.get_ints("r", "respekt"), ganze);
    EXPECT_EQ(b.get_points("g", "pos"), punkte);
    EXPECT_THAT(b.sections(), testing::UnorderedElementsAre("spiel", "rennen", "g", "r"));
    EXPECT_EQ(b.to_text(), a.to_text());
}

TEST(config_file, writes_plain_sections_and_short_decimals) {
    config_file c;
    c.set_float("spiel", "kamera", 1.0);
    const std::vector<glm::vec3> p{{0.1f, 2.0f, -0.3f}};
    c.set_points("g", "pos", p);
    const std::string text = c.to_text();
    // A whole value keeps its ".0", so it is still a decimal and not an integer when the text is
    // parsed again.
    EXPECT_THAT(text, testing::HasSubstr("[spiel]\nkamera = 1.0\n"));
    EXPECT_THAT(text, testing::HasSubstr("0.1, 2.0, -0.3"));
    // Widened to double, 0.1f is about 0.10000000149. Writing a point with the digits of a double
    // would therefore put "0.1000000" into the file.
    EXPECT_THAT(text, testing::Not(testing::HasSubstr("0.1000000")));
}

// How each reader treats each kind of stored value: whole and decimal numbers convert, truth values
// read as 0/1 and back, anything else (and non-finite numbers) gives the default.
TEST(config_file, readers_convert_numbers_and_refuse_other_types) {
    // One stored value and what the four readers make of it. The bool default is false too, so
    // as_bool cannot tell a refused value from a stored false.
    struct row {
        const char* value;
        bool as_bool;
        int64_t as_int;
        double as_float;
        const char* as_text;
    };
    // Defaults used below: bool false, int -99, float -9.5, text "std".
    const row rows[] = {
        {"true", true, 1, 1.0, "std"},
        {"false", false, 0, 0.0, "std"},
        {"2", true, 2, 2.0, "std"},
        {"0", false, 0, 0.0, "std"},
        {"2.75", false, 2, 2.75, "std"},
        {"-2.75", false, -2, -2.75, "std"},
        {"1e30", false, -99, 1e30, "std"},
        {"inf", false, -99, -9.5, "std"},
        {"nan", false, -99, -9.5, "std"},
        {"\"1.5\"", false, -99, -9.5, "1.5"},
        {"[1, 2]", false, -99, -9.5, "std"},
        {"{ a = 1 }", false, -99, -9.5, "std"},
        {"1979-05-27", false, -99, -9.5, "std"},
    };
    for (const row& r : rows) {
        config_file c;
        // The value is pasted in as raw text, so the quotes and brackets of a row are syntax. Read
        // as a whole number, a fraction is cut toward zero (-2.75 gives -2), and 1e30 gives -99
        // because it lies beyond the int64_t limit of about 9.2e18.
        ASSERT_TRUE(c.parse(std::string("[s]\nk = ") + r.value + "\n")) << r.value;
        EXPECT_EQ(c.get_bool("s", "k", false), r.as_bool) << r.value;
        EXPECT_EQ(c.get_int("s", "k", -99), r.as_int) << r.value;
        EXPECT_EQ(c.get_float("s", "k", -9.5), r.as_float) << r.value;
        EXPECT_EQ(c.get_text("s", "k", "std"), r.as_text) << r.value;
    }
}

TEST(config_file, lists_take_the_default_unless_every_element_fits) {
    config_file c;
    ASSERT_TRUE(c.parse(R"([v]
gemischt = [1, 2.5, -3]
leer = []
mit_text = [1, "zwei"]
mit_nan = [1.0, nan]
punkte = [[1, 2, 3], [0.5, -1.5, 2]]
kurzer_punkt = [[1, 2, 3], [1, 2]]
kein_punkt = [1, 2, 3]
zahl = 4
)"));
    const std::vector<double> dflt{42};
    EXPECT_THAT(c.get_numbers("v", "gemischt", dflt), ElementsAre(1.0, 2.5, -3.0));
    // The same list read as whole numbers: 2.5 is cut to 2 and does not send the list back to its
    // default.
    EXPECT_THAT(c.get_ints("v", "gemischt"), ElementsAre(1, 2, -3));
    // An empty list is a value of its own. If the default replaced it, a list saved empty would
    // come back filled.
    EXPECT_THAT(c.get_numbers("v", "leer", dflt), testing::IsEmpty());
    // One element that does not fit rejects the whole list. Dropping just that element would
    // return a shorter list with the later positions shifted.
    EXPECT_EQ(c.get_numbers("v", "mit_text", dflt), dflt);
    EXPECT_EQ(c.get_numbers("v", "mit_nan", dflt), dflt);
    EXPECT_EQ(c.get_numbers("v", "zahl", dflt), dflt);
    EXPECT_EQ(c.get_numbers("v", "fehlt", dflt), dflt);
    EXPECT_THAT(c.get_points("v", "punkte"), ElementsAre(glm::vec3(1, 2, 3), glm::vec3(0.5f, -1.5f, 2)));
    const std::vector<glm::vec3> p0{{9, 9, 9}};
    // The second point has two coordinates, so the good first point is given up with it and p0
    // comes back whole.
    EXPECT_EQ(c.get_points("v", "kurzer_punkt", p0), p0);
    EXPECT_EQ(c.get_points("v", "kein_punkt", p0), p0);
}

TEST(config_file, missing_sections_and_keys_give_defaults) {
    config_file c;
    // "oben" stands before the first header and is therefore a plain value at the top level, next
    // to the section "spiel".
    ASSERT_TRUE(c.parse("oben = 1\n[spiel]\nkamera = 1.5\n"));
    EXPECT_DOUBLE_EQ(c.get_float("spiel", "kamera", 0), 1.5);
    EXPECT_DOUBLE_EQ(c.get_float("spiel", "tasten", 1.2), 1.2);
    EXPECT_TRUE(c.get_bool("ton", "musik", true));
    EXPECT_EQ(c.get_int("oben", "x", 5), 5) << "a plain value is not a section";
    EXPECT_FALSE(c.has_section("oben"));
    EXPECT_FALSE(c.has_key("ton", "musik"));
    EXPECT_TRUE(c.has_key("spiel", "kamera"));
}

TEST(config_file, keeps_keys_it_was_not_asked_about) {
    temp_folder t;
    temp_folder::write(t / "x.cfg",
                       "oben = \"bleibt\"\n[spiel]\nalt = [1, 2]\nrekord = { a = 1, b = \"x\" }\n"
                       "[fremd]\nschluessel = true\n");
    config_file c;
    ASSERT_EQ(c.load(t / "x.cfg"), load_status::loaded);
    // One key changes between load and save. Everything else, including the inline table and the
    // value outside any section, has to travel through the loaded table to reach the file again.
    c.set_float("spiel", "tasten", 1.4);
    ASSERT_TRUE(c.save(t / "x.cfg"));

    config_file d;
    ASSERT_EQ(d.load(t / "x.cfg"), load_status::loaded);
    // Read through table(), because the typed getters want a section and this value has none.
    EXPECT_EQ(d.table()["oben"].value_or(std::string()), "bleibt");
    EXPECT_THAT(d.get_ints("spiel", "alt"), ElementsAre(1, 2));
    EXPECT_EQ(d.table()["spiel"]["rekord"]["b"].value_or(std::string()), "x");
    EXPECT_TRUE(d.get_bool("fremd", "schluessel", false));
    EXPECT_DOUBLE_EQ(d.get_float("spiel", "tasten", 0), 1.4);
}

TEST(config_file, a_value_where_a_section_belongs_is_replaced_on_write) {
    config_file c;
    ASSERT_TRUE(c.parse("spiel = 3\n"));
    EXPECT_DOUBLE_EQ(c.get_float("spiel", "tasten", 1.2), 1.2);
    // The old 3 is given up here: one name cannot hold both a number and a section.
    c.set_float("spiel", "tasten", 0.85);
    EXPECT_DOUBLE_EQ(c.get_float("spiel", "tasten", 0), 0.85);
}

TEST(config_file, erase_key_removes_only_that_key) {
    config_file c;
    c.set_int("a", "x", 1);
    c.set_int("a", "y", 2);
    c.erase_key("a", "x");
    // Erasing from a section that does not exist has to pass quietly.
    c.erase_key("nirgends", "x");
    EXPECT_THAT(c.keys("a"), ElementsAre("y"));
}

// Damaged files of every kind are kept aside byte for byte, and the loader starts empty.
TEST(config_file, unreadable_file_is_kept_aside_and_loads_empty) {
    const std::string damaged[] = {
        "[spiel]\nkamera = \n",                         // value cut off
        "[spiel]\nkamera = 1.0\nkamera = 2.0\n",        // same key twice
        std::string("[spiel]\nkamera = 1.\0\0\0", 17),  // zeros after a crash
        "[spiel\n",
        "\xff\xfe[spiel]\n",
    };
    for (const std::string& text : damaged) {
        temp_folder t;
        temp_folder::write(t / "einstellungen.cfg", text);
        config_file c;
        // An entry from before the load. If a failed load left old contents in place, the check
        // for empty sections would find "vorher".
        c.set_int("vorher", "x", 1);
        EXPECT_EQ(c.load(t / "einstellungen.cfg"), load_status::kept_aside);
        EXPECT_TRUE(c.sections().empty());
        // The original name is free again, so a later save cannot overwrite the damaged text.
        EXPECT_THAT(t.names(), ElementsAre("einstellungen.cfg.kaputt"));
        EXPECT_EQ(temp_folder::read(t / "einstellungen.cfg.kaputt"), text);
    }
}

TEST(config_file, empty_and_missing_files_are_not_damaged) {
    temp_folder t;
    // A file without any entries is valid, so it counts as loaded and keeps its name.
    temp_folder::write(t / "leer.cfg", "");
    config_file c;
    EXPECT_EQ(c.load(t / "leer.cfg"), load_status::loaded);
    EXPECT_EQ(c.load(t / "fehlt.cfg"), load_status::missing);
    EXPECT_THAT(t.names(), ElementsAre("leer.cfg"));
}

// Tables, dotted keys, lists and inline tables each nest one level deeper; a file deeper than the
// cap would overflow the stack in the parser or when freed, and is refused before parsing.
TEST(config_file, too_deep_files_are_refused) {
    const int max = config_file::MAX_DEPTH;
    // Builds a key with the given number of parts: dotted(3) is "a.a.b = 1".
    auto dotted = [](int levels) {
        std::string k;
        for (int i = 1; i < levels; ++i) k += "a.";
        return k + "b = 1\n";
    };
    // lists(3) is "x = [[[]]]". The key x adds no level of its own, since lists(max) has to pass.
    auto lists = [](int levels) {
        return "x = " + std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']') +
               "\n";
    };
    struct fall {
        std::string text;
        bool ok;
    };
    // The rows at max and max + 1 pin the cap from both sides. The row with a header shows that
    // header and key depth add up: with a cap of 4 it would read "[a.a.a.b]" and then "c.d = 1",
    // where each line alone fits but together they make 6 levels. Brackets within strings and
    // comments must not count, or ordinary text could make a file unreadable.
    const std::vector<fall> faelle = {
        {dotted(max), true},
        {dotted(max + 1), false},
        {dotted(100000), false},  // 200 KB: crashed the desktop game
        {lists(max), true},
        {lists(max + 1), false},
        {lists(255), false},  // within the parser's own limit, too deep for a small stack
        {"[" + std::string(dotted(max).substr(0, 2 * (max - 1))) + "b]\nc.d = 1\n", false},
        {"[a]\nx = { y = { z = [ { w = 1 } ] } }\n", true},
        {"x = \"" + std::string(2000, '[') + "\"\ny = '" + std::string(2000, '{') + "' # [[[[\n", true},
        {"x = \"\"\"\n" + std::string(2000, '[') + "\n\"\"\"\n", true},
        // Bytes beyond ASCII outside strings reached undefined behaviour in the parser; in strings
        // and comments they are text like any other.
        {"[el\xc3\x9c%kamera~ = 2\nspr\n", false},
        {"k\xc3\xa4se = 1\n", false},
        {"[spiel]\nsprache = \"d\xc3\xa4\" # \xc3\xbc\n", true},
    };
    for (const fall& f : faelle) {
        config_file c;
        EXPECT_EQ(c.parse(f.text), f.ok) << f.text.substr(0, 80);
    }
    temp_folder t;
    // The same refusal seen through load: a file that is too deep is treated like a damaged one.
    temp_folder::write(t / "einstellungen.cfg", dotted(100000));
    config_file c;
    EXPECT_EQ(c.load(t / "einstellungen.cfg"), load_status::kept_aside);
}
