#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/keep_aside.hpp"
#include "tests/support/temp_folder.hpp"

using engine::load_status;
using testing::ElementsAre;

TEST(keep_aside, never_overwrites_an_earlier_kept_file) {
    temp_folder t;
    for (const char* text : {"erster", "zweiter", "dritter"}) {
        temp_folder::write(t / "karriere.json", text);
        ASSERT_TRUE(engine::keep_aside(t / "karriere.json"));
    }
    EXPECT_THAT(t.names(),
                ElementsAre("karriere.json.2.kaputt", "karriere.json.3.kaputt", "karriere.json.kaputt"));
    EXPECT_EQ(temp_folder::read(t / "karriere.json.kaputt"), "erster");
    EXPECT_EQ(temp_folder::read(t / "karriere.json.2.kaputt"), "zweiter");
    EXPECT_EQ(temp_folder::read(t / "karriere.json.3.kaputt"), "dritter");
}

TEST(keep_aside, load_rule_by_case) {
    temp_folder t;
    auto accept_ok = [](std::string_view text) { return text == "ok"; };
    temp_folder::write(t / "gut.cfg", "ok");
    temp_folder::write(t / "schlecht.cfg", "kaputt");
    std::filesystem::create_directory(t / "ordner.cfg");

    EXPECT_EQ(engine::load_or_keep_aside(t / "gut.cfg", accept_ok), load_status::loaded);
    EXPECT_EQ(engine::load_or_keep_aside(t / "fehlt.cfg", accept_ok), load_status::missing);
    EXPECT_EQ(engine::load_or_keep_aside(t / "schlecht.cfg", accept_ok), load_status::kept_aside);
    EXPECT_EQ(engine::load_or_keep_aside(t / "ordner.cfg", accept_ok), load_status::kept_aside);
    EXPECT_THAT(t.names(), ElementsAre("gut.cfg", "ordner.cfg.kaputt", "schlecht.cfg.kaputt"));
    EXPECT_FALSE(engine::keep_aside(t / "fehlt.cfg"));
}
