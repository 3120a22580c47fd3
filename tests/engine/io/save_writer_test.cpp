/*
 * Tests a queue of saves: post hands over a path and its text, and flush waits until everything
 * posted has been dealt with. The files and counters are checked after flush, since earlier they
 * may not be up to date.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/io/save_problems.hpp"
#include "engine/io/save_writer.hpp"
#include "tests/support/temp_folder.hpp"

TEST(save_writer, the_newest_text_wins_and_flush_waits_until_it_is_on_disk) {
    temp_folder ordner;
    engine::save_writer w;
    // Older texts for the same path may be skipped, but the last one, n = 199, has to be what ends
    // up on disk.
    for (int i = 0; i < 200; ++i) w.post(ordner / "karriere.json", "{\"n\": " + std::to_string(i) + "}");
    w.post(ordner / "andere.cfg", "a = 1\n");
    w.flush();
    EXPECT_EQ(w.pending(), 0u);
    EXPECT_EQ(temp_folder::read(ordner / "karriere.json"), "{\"n\": 199}");
    EXPECT_EQ(temp_folder::read(ordner / "andere.cfg"), "a = 1\n");
    // Nothing but the two files: every temporary file was renamed into place.
    EXPECT_EQ(ordner.names(), (std::vector<std::string>{"andere.cfg", "karriere.json"}));
}

TEST(save_writer, a_failed_write_is_counted_and_reported_on_the_game_thread) {
    temp_folder ordner;
    engine::save_problems::reset();
    std::vector<std::thread::id> gehoert;
    // The vector is filled without a lock, which relies on the listener running on this thread.
    engine::save_problems::set_listener([&](engine::save_problem) { gehoert.push_back(std::this_thread::get_id()); });
    engine::save_writer w;
    temp_folder::write(ordner / "kein_ordner", "a file where the folder should be");
    w.post(ordner / "kein_ordner" / "karriere.json", "{}");
    w.flush();
    EXPECT_EQ(w.failures(), 1u);
    ASSERT_EQ(gehoert.size(), 1u);
    EXPECT_EQ(gehoert[0], std::this_thread::get_id());
    engine::save_problems::reset();
}
