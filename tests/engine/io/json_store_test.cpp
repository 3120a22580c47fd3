/*
 * Tests the JSON record store: a file is loaded into an object that the caller edits through
 * data() and then writes back. Text that is not one JSON object, or that nests past the cap, is
 * renamed aside on load and leaves an empty object to work with. Round trips load into a second
 * store, so the checks see what the file holds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/json_store.hpp"
#include "tests/support/temp_folder.hpp"

using engine::json_store;
using engine::load_status;
using testing::ElementsAre;

TEST(json_store, round_trip_keeps_key_order_types_and_unknown_keys) {
    temp_folder t;
    temp_folder::write(t / "karriere.json",
                       R"({"zwischen_runde": 2, "credits": 120, "fremd": {"b": [1, 2.5, "x"], "a": null},
                           "xp": 0.5, "name": "Zähler"})");
    json_store s;
    ASSERT_EQ(s.load(t / "karriere.json"), load_status::loaded);
    // Overwriting a value keeps its key in place and a new key goes to the end. nlohmann's default
    // json type would sort the keys, which the order check below would catch.
    s.data()["credits"] = 150;
    s.data()["neu"] = true;
    ASSERT_TRUE(s.save(t / "karriere.json"));

    json_store r;
    ASSERT_EQ(r.load(t / "karriere.json"), load_status::loaded);
    std::vector<std::string> keys;
    for (auto& [k, v] : r.data().items()) keys.push_back(k);
    EXPECT_THAT(keys, ElementsAre("zwischen_runde", "credits", "fremd", "xp", "name", "neu"));
    // The type is checked apart from the value, because nlohmann compares 150 and 150.0 as equal.
    EXPECT_TRUE(r.data()["credits"].is_number_integer());
    EXPECT_EQ(r.data()["credits"], 150);
    EXPECT_TRUE(r.data()["xp"].is_number_float());
    EXPECT_EQ(r.data()["fremd"].dump(), R"({"b":[1,2.5,"x"],"a":null})");
    EXPECT_EQ(r.data()["name"], "Zähler");
}

TEST(json_store, bad_json_and_non_objects_are_kept_aside) {
    // "[1, 2]" and "42" are valid JSON but offer no keys to look up, so they count as damaged, as
    // does an empty file.
    for (const char* text : {"{\"credits\": 12", "[1, 2]", "42", "", "{\"a\": 1} rest"}) {
        temp_folder t;
        temp_folder::write(t / "karriere.json", text);
        json_store s;
        s.data()["vorher"] = 1;
        EXPECT_EQ(s.load(t / "karriere.json"), load_status::kept_aside) << text;
        EXPECT_TRUE(s.data().is_object());
        EXPECT_TRUE(s.data().empty());
        EXPECT_EQ(temp_folder::read(t / "karriere.json.kaputt"), text);
    }
}

// nlohmann's dump throws on bytes that are not UTF-8; a save must not die on a bad name.
TEST(json_store, invalid_utf8_is_saved_with_replacement_characters) {
    temp_folder t;
    json_store s;
    // Neither 0xff nor 0xfe can occur in UTF-8, so each byte becomes a U+FFFD of its own (EF BF
    // BD), two in all after "ab".
    s.data()["name"] = std::string("ab\xff\xfe");
    ASSERT_TRUE(s.save(t / "x.json"));
    json_store r;
    ASSERT_EQ(r.load(t / "x.json"), load_status::loaded);
    EXPECT_EQ(r.data()["name"], "ab\xEF\xBF\xBD\xEF\xBF\xBD");
}

namespace {
// The outer object counts as the first level, hence depth - 1 lists: nested_arrays(3) gives {"a":
// [[]]}.
std::string nested_arrays(int depth) {
    return "{\"a\": " + std::string(static_cast<size_t>(depth - 1), '[') +
           std::string(static_cast<size_t>(depth - 1), ']') + "}";
}
}  // namespace

// A valid file nested too deep would overflow the stack when the record is copied or written;
// it is unreadable like any damaged file. Brackets inside strings do not count.
TEST(json_store, too_deep_files_are_kept_aside) {
    const int max = json_store::MAX_DEPTH;
    struct fall {
        std::string text;
        load_status status;
    };
    // The last row has an escaped quote within its string. A depth scan that took it for the end
    // of the string would go on to count the braces behind it.
    const std::vector<fall> faelle = {
        {nested_arrays(max), load_status::loaded},
        {nested_arrays(max + 1), load_status::kept_aside},
        {nested_arrays(90000), load_status::kept_aside},  // a 175 KB file
        {"{\"a\": \"" + std::string(1000, '[') + "\\\"{{\"}", load_status::loaded},
    };
    for (const fall& f : faelle) {
        temp_folder t;
        temp_folder::write(t / "karriere.json", f.text);
        json_store s;
        EXPECT_EQ(s.load(t / "karriere.json"), f.status) << f.text.size();
        if (f.status == load_status::kept_aside) {
            EXPECT_TRUE(s.data().empty());
            EXPECT_THAT(t.names(), ElementsAre("karriere.json.kaputt"));
        } else {
            // A record exactly at the cap must be writable as well, not just loadable.
            EXPECT_FALSE(s.to_text().empty());
        }
    }
}
