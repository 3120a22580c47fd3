/*
 * Tests how an unusable save is moved out of the way under a name ending in ".kaputt", and how a
 * load decides between loaded, missing and kept aside. The loader takes a path and a callback that
 * judges the text, so the outcome depends on the file as well as on the callback. The folder's
 * names are checked too, because the rename matters as much as the returned status.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/io/keep_aside.hpp"
#include "tests/support/temp_folder.hpp"

using engine::load_status;
using testing::ElementsAre;

TEST(keep_aside, never_overwrites_an_earlier_kept_file) {
    temp_folder t;
    // The first kept file gets the plain ending, later ones a number counted from 2 in front of
    // it.
    for (const char* text : {"erster", "zweiter", "dritter"}) {
        temp_folder::write(t / "karriere.json", text);
        ASSERT_TRUE(engine::keep_aside(t / "karriere.json"));
    }
    EXPECT_THAT(t.names(), ElementsAre("karriere.json.2.kaputt", "karriere.json.3.kaputt", "karriere.json.kaputt"));
    EXPECT_EQ(temp_folder::read(t / "karriere.json.kaputt"), "erster");
    EXPECT_EQ(temp_folder::read(t / "karriere.json.2.kaputt"), "zweiter");
    EXPECT_EQ(temp_folder::read(t / "karriere.json.3.kaputt"), "dritter");
}

TEST(keep_aside, load_rule_by_case) {
    temp_folder t;
    // Plays the part of a parser: returning false marks the text as damaged.
    auto accept_ok = [](std::string_view text) { return text == "ok"; };
    temp_folder::write(t / "gut.cfg", "ok");
    temp_folder::write(t / "schlecht.cfg", "kaputt");
    std::filesystem::create_directory(t / "ordner.cfg");

    EXPECT_EQ(engine::load_or_keep_aside(t / "gut.cfg", accept_ok), load_status::loaded);
    EXPECT_EQ(engine::load_or_keep_aside(t / "fehlt.cfg", accept_ok), load_status::missing);
    EXPECT_EQ(engine::load_or_keep_aside(t / "schlecht.cfg", accept_ok), load_status::kept_aside);
    // A folder cannot be read as text, so it is renamed like a bad file.
    EXPECT_EQ(engine::load_or_keep_aside(t / "ordner.cfg", accept_ok), load_status::kept_aside);
    EXPECT_THAT(t.names(), ElementsAre("gut.cfg", "ordner.cfg.kaputt", "schlecht.cfg.kaputt"));
    EXPECT_FALSE(engine::keep_aside(t / "fehlt.cfg"));
}

// A save path that holds no readable file of save size is handled like a damaged save: moved
// aside (the link itself, not what it points at), so the next save can write a real file.
TEST(keep_aside, special_and_oversized_files_are_kept_aside) {
    temp_folder t;
    // Accepts any text, so a kept_aside below must come from the refused read and not from the
    // contents.
    auto accept_all = [](std::string_view) { return true; };
    ASSERT_EQ(::mkfifo((t / "fifo.cfg").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", t / "null.cfg");
    temp_folder::write(t / "riesig.cfg", "");
    std::filesystem::resize_file(t / "riesig.cfg", 100u << 20);

    for (const char* name : {"fifo.cfg", "null.cfg", "riesig.cfg"})
        EXPECT_EQ(engine::load_or_keep_aside(t / name, accept_all), load_status::kept_aside) << name;
    EXPECT_THAT(t.names(), ElementsAre("fifo.cfg.kaputt", "null.cfg.kaputt", "riesig.cfg.kaputt"));
    EXPECT_TRUE(std::filesystem::is_symlink(t / "null.cfg.kaputt"));
}
