#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/io/file_io.hpp"
#include "engine/io/save_folder_lock.hpp"
#include "engine/io/save_problems.hpp"
#include "tests/support/other_instance.hpp"
#include "tests/support/temp_folder.hpp"

using engine::save_folder_lock;
using engine::save_problem;
using testing::ElementsAre;

namespace {

// Each test starts as a new run: earlier tests of this program failed saves on purpose.
struct lock_guard_for_test {
    lock_guard_for_test() {
        save_folder_lock::release();
        engine::save_problems::reset();
    }
    ~lock_guard_for_test() {
        save_folder_lock::release();
        engine::save_problems::reset();
    }
};

}  // namespace

// Two copies of the game on one save folder: the first owns it, the second saves nothing there
// (the last writer would otherwise wipe the other's progress) and says why once.
TEST(save_folder_lock, a_second_instance_plays_without_saving) {
    lock_guard_for_test g;
    temp_folder t;
    temp_folder::write(t / "karriere.json", "{\"credits\": 500}");
    std::vector<save_problem> told;
    engine::save_problems::set_listener([&](save_problem p) { told.push_back(p); });

    other_instance first(t.path);
    ASSERT_TRUE(first.held());
    EXPECT_EQ(save_folder_lock::claim(t.path), save_folder_lock::state::elsewhere);
    EXPECT_FALSE(engine::atomic_write(t / "karriere.json", "{\"credits\": 0}"));
    EXPECT_FALSE(engine::atomic_write(t / "einstellungen.cfg", "[spiel]\n"));
    EXPECT_EQ(temp_folder::read(t / "karriere.json"), "{\"credits\": 500}");
    EXPECT_THAT(t.names(), ElementsAre("instance.lock", "karriere.json"));
    EXPECT_THAT(told, ElementsAre(save_problem::other_instance));

    // Files outside the folder are not the other copy's business.
    temp_folder anderswo;
    EXPECT_TRUE(engine::atomic_write(anderswo / "bild.txt", "x"));
}

TEST(save_folder_lock, the_lock_goes_with_its_holder) {
    lock_guard_for_test g;
    temp_folder t;
    {
        other_instance first(t.path);
        ASSERT_TRUE(first.held());
    }
    EXPECT_EQ(save_folder_lock::claim(t.path), save_folder_lock::state::held);
    EXPECT_EQ(save_folder_lock::claim(t.path), save_folder_lock::state::held) << "claimed once a run";
    EXPECT_TRUE(engine::atomic_write(t / "karriere.json", "{}"));
    other_instance second(t.path);
    EXPECT_FALSE(second.held());
}

// Runs killed in the middle of saves leave temporary files; the owner of the folder removes them
// at start, and nothing else.
TEST(save_folder_lock, stale_temporary_files_are_removed_at_start) {
    lock_guard_for_test g;
    temp_folder t;
    for (const char* name : {"karriere.json.tmp.4711.0", "einstellungen.cfg.tmp.99.12", "karriere.json", "notiz.tmp",
                             "karriere.json.tmp.x.1", "karriere.json.kaputt"})
        temp_folder::write(t / name, "x");
    std::filesystem::create_directory(t / "ordner.tmp.1.2");

    ASSERT_EQ(save_folder_lock::claim(t.path), save_folder_lock::state::held);
    EXPECT_THAT(t.names(), ElementsAre("instance.lock", "karriere.json", "karriere.json.kaputt",
                                       "karriere.json.tmp.x.1", "notiz.tmp", "ordner.tmp.1.2"));
}

TEST(save_folder_lock, temporary_file_names) {
    for (const char* yes : {"a.tmp.1.0", "karriere.json.tmp.123456.78"})
        EXPECT_TRUE(engine::is_atomic_write_temp_name(yes)) << yes;
    for (const char* no : {".tmp.1.0", "a.tmp.1.", "a.tmp..1", "a.tmp.1", "a.tmpx1.0", "a.tmp.1.0x", "tmp.1.0", ""})
        EXPECT_FALSE(engine::is_atomic_write_temp_name(no)) << no;
}

// What the player and the log are told when a save fails: the reason from the error, every
// failure in the log, the player once.
TEST(save_problems, every_failure_is_logged_and_the_first_is_told_once) {
    lock_guard_for_test g;
    struct log_guard {
        ~log_guard() {
            engine::set_log_sink({});
            engine::set_write_step_hook({});
        }
    } lg;
    std::vector<std::string> log;
    engine::set_log_sink([&](engine::log_level, std::string_view text) { log.emplace_back(text); });
    std::vector<save_problem> told;
    engine::save_problems::set_listener([&](save_problem p) { told.push_back(p); });

    struct fall {
        int err;
        save_problem problem;
    };
    temp_folder t;
    for (const fall& f : std::vector<fall>{{EROFS, save_problem::read_only},
                                           {ENOSPC, save_problem::no_space},
                                           {EACCES, save_problem::no_permission},
                                           {EIO, save_problem::write_error}}) {
        EXPECT_EQ(engine::save_problems::from_errno(f.err), f.problem);
        engine::set_write_step_hook([&](engine::write_step) {
            errno = f.err;
            return false;
        });
        EXPECT_FALSE(engine::atomic_write(t / "karriere.json", "{}"));
    }
    engine::set_write_step_hook({});
    temp_folder::write(t / "belegt", "x");  // a file where the folder should be
    EXPECT_FALSE(engine::atomic_write(t / "belegt" / "vesk3417" / "karriere.json", "{}"));

    ASSERT_EQ(log.size(), 5u);
    EXPECT_THAT(log[0], testing::HasSubstr("read-only"));
    EXPECT_THAT(log[1], testing::HasSubstr("no space left"));
    EXPECT_THAT(log[4], testing::HasSubstr("cannot be created"));
    EXPECT_THAT(log[4], testing::HasSubstr("karriere.json"));
    EXPECT_THAT(told, ElementsAre(save_problem::read_only));
    EXPECT_EQ(engine::save_problems::first(), save_problem::read_only);
    EXPECT_THAT(t.names(), ElementsAre("belegt"));
}
