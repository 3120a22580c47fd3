/*
 * Makes saving fail in two ways, through a write-protected folder and through a second running
 * instance, and checks what the player reads, what is logged and that files stay untouched. A
 * failed save is recorded in process-wide state, and the notice node shows it on its label in a
 * later frame. Lock, problem state, log sink and folder override are therefore reset around each
 * test. The last test checks the message table by itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/file_io.hpp"
#include "engine/io/save_folder_lock.hpp"
#include "engine/io/save_problems.hpp"
#include "engine/io/user_data.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/speicher_hinweis.hpp"
#include "game/schale/sprache_en.hpp"
#include "tests/support/other_instance.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::einstellungen;
using spiel::speicher_hinweis;

namespace {

engine::font_library& schriften() {
    static engine::font_library f;
    return f;
}

// Fixture with its own save folder, scene and GUI. The sink keeps entries of all levels, so the
// size of log counts everything that was logged.
class speicher_hinweis_test : public testing::Test {
protected:
    temp_folder ordner;
    std::vector<std::string> log;
    engine::scene_tree tree;
    engine::gui ui{tree, &schriften()};

    void SetUp() override {
        // A lock or problem left by an earlier test would change what the notice shows, so both go
        // before the new folder is set.
        engine::save_folder_lock::release();
        engine::save_problems::reset();
        engine::user_data::set_folder_override(ordner.path);
        engine::set_log_sink([this](engine::log_level, std::string_view t) { log.emplace_back(t); });
        ui.set_viewport_size({1280, 720});
    }
    // Write permission comes back first, because the temporary folder cannot be emptied without
    // it.
    void TearDown() override {
        ::chmod(ordner.path.c_str(), 0755);
        engine::set_write_step_hook({});
        engine::set_log_sink({});
        engine::user_data::set_folder_override({});
        engine::save_folder_lock::release();
        engine::save_problems::reset();
    }
    // Layout runs after the tree, so it sees label changes made in the same frame.
    void frame(double dt = 1.0 / 60) {
        tree.process_frame(dt);
        ui.update_layout();
    }
    // The folder turns read-only. Root may write anyway, so it gets the error the kernel would
    // give everyone else.
    void schreibgeschuetzt() {
        ::chmod(ordner.path.c_str(), 0555);
        if (::geteuid() == 0)
            engine::set_write_step_hook([](engine::write_step) {
                // errno must be set before returning false, since false only says that the step
                // failed and errno says why.
                errno = EROFS;
                return false;
            });
    }
};

}  // namespace

// A save that fails tells the player once, in German, why; play goes on, and the log has every
// failure. The old file stays as it was.
TEST_F(speicher_hinweis_test, a_read_only_folder_is_told_once_and_every_failure_logged) {
    temp_folder::write(ordner / "einstellungen.cfg", "[spiel]\ntasten = 1.0\n");
    auto* h = tree.root()->make_child<speicher_hinweis>();
    frame();
    EXPECT_FALSE(h->zeile_label()->is_visible_in_tree());

    schreibgeschuetzt();
    // An ordinary user gets EACCES from the folder's mode, root gets EROFS from the hook, and the
    // two have different messages.
    const bool erwartet_eacces = ::geteuid() != 0;
    EXPECT_FALSE(einstellungen::einstellung_speichern("tasten", 1.4));
    frame();
    ASSERT_TRUE(h->zeile_label()->is_visible_in_tree());
    EXPECT_EQ(h->zeile_label()->text(),
              erwartet_eacces ? "Fortschritt kann nicht gespeichert werden: Kein Schreibrecht im Speicherordner."
                              : "Fortschritt kann nicht gespeichert werden: Der Speicherordner ist schreibgeschützt.");
    // The stored 1.0 comes back, neither the rejected 1.4 nor the fallback 1.2, so a failed save
    // does not change the value in use.
    EXPECT_DOUBLE_EQ(einstellungen::einstellung("tasten", 1.2), 1.0);

    // 600 frames of 1/60 s are 10 s of play, longer than the notice stays up.
    for (int i = 0; i < 10 * 60; ++i) frame();
    EXPECT_FALSE(h->zeile_label()->is_visible_in_tree()) << "gone after a few seconds";
    EXPECT_FALSE(einstellungen::einstellung_speichern("kamera", 2.0));
    frame();
    EXPECT_FALSE(h->zeile_label()->is_visible_in_tree()) << "told once a run";
    // One entry for each of the two failed saves, although only the first was shown. The 600
    // frames between them must add none.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(temp_folder::read(ordner / "einstellungen.cfg"), "[spiel]\ntasten = 1.0\n");
}

// The second copy of the game learnt at start that it cannot save; the notice, made later with
// the scene, says so at once.
TEST_F(speicher_hinweis_test, a_second_instance_says_so_once_and_saves_nothing) {
    other_instance erste(ordner.path);
    ASSERT_TRUE(erste.held());
    // The claim fails before the notice exists, so the node has to pick up a problem recorded
    // earlier and not just react to new ones.
    ASSERT_EQ(engine::save_folder_lock::claim(ordner.path), engine::save_folder_lock::state::elsewhere);

    auto* h = tree.root()->make_child<speicher_hinweis>();
    frame();
    ASSERT_TRUE(h->zeile_label()->is_visible_in_tree());
    EXPECT_EQ(h->zeile_label()->text(),
              "Das Spiel läuft schon in einem anderen Fenster. Hier wird nichts gespeichert.");
    EXPECT_FALSE(einstellungen::einstellung_speichern("tasten", 1.4));
    // Not even an empty file may appear, as the folder belongs to the other instance.
    EXPECT_FALSE(std::filesystem::exists(ordner / "einstellungen.cfg"));
}

// Every problem has its own short line, with its English row.
TEST(speicher_hinweis, every_problem_has_a_line) {
    using engine::save_problem;
    for (save_problem p : {save_problem::other_instance, save_problem::read_only, save_problem::no_space,
                           save_problem::no_folder, save_problem::no_permission, save_problem::write_error}) {
        int treffer = 0;
        // Each match adds 1, so the sum of exactly 1 rules out both a missing row and a duplicate.
        for (const auto& z : speicher_hinweis::TEXTE) treffer += z.problem == p;
        EXPECT_EQ(treffer, 1);
        // size() counts bytes, so an umlaut in UTF-8 takes two of the 100.
        EXPECT_LE(speicher_hinweis::text(p).size(), 100u);
        bool englisch = false;
        for (const auto& z : spiel::sprache_en::T) englisch = englisch || z.de == speicher_hinweis::text(p);
        EXPECT_TRUE(englisch) << speicher_hinweis::text(p);
    }
}
