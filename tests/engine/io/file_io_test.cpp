#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "engine/io/config_file.hpp"
#include "engine/io/file_io.hpp"
#include "tests/support/temp_folder.hpp"

using engine::write_step;
using testing::ElementsAre;

namespace {

struct hook_guard {
    ~hook_guard() { engine::set_write_step_hook({}); }
};

}  // namespace

TEST(read_whole_file, tells_missing_from_unreadable) {
    temp_folder t;
    temp_folder::write(t / "a.txt", std::string("eins\0zwei", 9));
    std::filesystem::create_directory(t / "ordner");

    auto ok = engine::read_whole_file(t / "a.txt");
    EXPECT_EQ(ok.status, engine::read_status::ok);
    EXPECT_EQ(ok.text, std::string("eins\0zwei", 9));
    EXPECT_EQ(engine::read_whole_file(t / "fehlt.txt").status, engine::read_status::missing);
    EXPECT_EQ(engine::read_whole_file(t / "fehlt" / "auch.txt").status, engine::read_status::missing);
    EXPECT_EQ(engine::read_whole_file(t / "ordner").status, engine::read_status::failed);
}

TEST(atomic_write, creates_folders_replaces_old_text_and_leaves_no_temp_file) {
    temp_folder t;
    auto file = t / "neu" / "tief" / "x.cfg";
    ASSERT_TRUE(engine::atomic_write(file, "alt"));
    ASSERT_TRUE(engine::atomic_write(file, "neu und laenger"));
    EXPECT_EQ(temp_folder::read(file), "neu und laenger");
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(file.parent_path()))
        left.push_back(e.path().filename().string());
    EXPECT_THAT(left, ElementsAre("x.cfg"));
}

// A failure at any step (full disk, I/O error) must leave the old file byte for byte.
TEST(atomic_write, failure_at_any_step_keeps_the_old_file) {
    hook_guard g;
    for (write_step fail_at :
         {write_step::temp_opened, write_step::half_written, write_step::all_written, write_step::synced}) {
        temp_folder t;
        temp_folder::write(t / "karriere.json", "{\"credits\": 500}");
        engine::set_write_step_hook([fail_at](write_step s) { return s != fail_at; });
        EXPECT_FALSE(engine::atomic_write(t / "karriere.json", "{\"credits\": 0, \"neu\": true}"));
        EXPECT_EQ(temp_folder::read(t / "karriere.json"), "{\"credits\": 500}");
        EXPECT_THAT(t.names(), ElementsAre("karriere.json")) << "step " << static_cast<int>(fail_at);
    }
}

// The process dies in the middle of writing: the old file is still whole and loads, and the next
// write succeeds despite the temporary file left behind.
TEST(atomic_write_death, process_killed_mid_write_keeps_the_old_file) {
    temp_folder t;
    auto file = t / "einstellungen.cfg";
    temp_folder::write(file, "[spiel]\nkamera = 1.5\n");
    std::string big = "[spiel]\nkamera = 2.0\n# " + std::string(100000, 'x') + "\n";
    EXPECT_EXIT(
        {
            engine::set_write_step_hook([](write_step s) {
                if (s == write_step::half_written) ::_exit(7);
                return true;
            });
            engine::atomic_write(file, big);
        },
        testing::ExitedWithCode(7), "");

    EXPECT_EQ(temp_folder::read(file), "[spiel]\nkamera = 1.5\n");
    EXPECT_EQ(t.names().size(), 2u) << "the dead writer's temporary file stays behind";
    engine::config_file cfg;
    EXPECT_EQ(cfg.load(file), engine::load_status::loaded);
    EXPECT_DOUBLE_EQ(cfg.get_float("spiel", "kamera", 0), 1.5);

    ASSERT_TRUE(engine::atomic_write(file, "[spiel]\nkamera = 0.6\n"));
    EXPECT_EQ(temp_folder::read(file), "[spiel]\nkamera = 0.6\n");
}

TEST(atomic_write, refuses_to_replace_a_folder) {
    temp_folder t;
    std::filesystem::create_directories(t / "x.cfg" / "inhalt");
    EXPECT_FALSE(engine::atomic_write(t / "x.cfg", "text"));
    EXPECT_TRUE(std::filesystem::is_directory(t / "x.cfg" / "inhalt"));
    EXPECT_THAT(t.names(), ElementsAre("x.cfg"));
}

// Only regular files of save size are read. A FIFO must not block (nobody will ever write to it),
// a link to an endless device must not read until memory runs out, a huge file is not a save.
TEST(read_whole_file, refuses_special_and_oversized_files_without_blocking) {
    temp_folder t;
    ASSERT_EQ(::mkfifo((t / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", t / "null_link");
    temp_folder::write(t / "riesig", "");
    std::filesystem::resize_file(t / "riesig", 100u << 20);  // sparse: no disk used
    temp_folder::write(t / "echt", "[spiel]\n");
    std::filesystem::create_symlink(t / "echt", t / "echt_link");

    struct fall {
        const char* name;
        engine::read_status status;
        engine::read_problem why;
    };
    for (const fall& f : std::vector<fall>{
             {"fifo", engine::read_status::failed, engine::read_problem::not_regular},
             {"null_link", engine::read_status::failed, engine::read_problem::not_regular},
             {"riesig", engine::read_status::failed, engine::read_problem::too_large},
             {"echt_link", engine::read_status::ok, engine::read_problem::none},
         }) {
        auto reading = std::async(std::launch::async, [&] { return engine::read_whole_file(t / f.name); });
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << f.name << ": the read blocks";
            // Give the blocked reader a writer and an end of file, so the test can finish.
            ::close(::open((t / f.name).c_str(), O_WRONLY | O_NONBLOCK));
        }
        auto r = reading.get();
        EXPECT_EQ(r.status, f.status) << f.name;
        EXPECT_EQ(r.why, f.why) << f.name;
    }
    EXPECT_EQ(engine::read_whole_file(t / "echt", 4).why, engine::read_problem::too_large);
    EXPECT_EQ(engine::read_whole_file(t / "echt", 8).text, "[spiel]\n");
}
