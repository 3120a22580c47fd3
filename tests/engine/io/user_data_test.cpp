/*
 * Checks how the user data folder follows from XDG_DATA_HOME and HOME, and that an explicit
 * override takes precedence until it is cleared.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/user_data.hpp"
#include "tests/support/env_guard.hpp"

namespace {}  // namespace

TEST(user_data, folder_follows_xdg_rules) {
    struct row {
        const char* xdg;
        const char* expected;
    };
    const row rows[] = {
        {"/daten/xdg", "/daten/xdg/vesk3417"},
        {nullptr, "/heim/zahra/.local/share/vesk3417"},
        {"", "/heim/zahra/.local/share/vesk3417"},
        {"relativ/pfad", "/heim/zahra/.local/share/vesk3417"},  // invalid by the rules: ignored
    };
    for (const row& r : rows) {
        env_guard env;
        env.set("HOME", "/heim/zahra");
        env.set("XDG_DATA_HOME", r.xdg);
        // The unset row holds a null pointer, which must not be streamed as a string, so the
        // message spells it out.
        EXPECT_EQ(engine::user_data::folder(), std::filesystem::path(r.expected)) << (r.xdg ? r.xdg : "unset");
    }
}

TEST(user_data, override_wins_until_cleared) {
    env_guard env;
    env.set("XDG_DATA_HOME", "/daten/xdg");
    engine::user_data::set_folder_override("/tmp/test_daten");
    EXPECT_EQ(engine::user_data::file("einstellungen.cfg"), std::filesystem::path("/tmp/test_daten/einstellungen.cfg"));
    // An empty override hands the choice back to XDG_DATA_HOME, so the same lookup ends below
    // /daten/xdg again.
    engine::user_data::set_folder_override({});
    EXPECT_EQ(engine::user_data::folder(), std::filesystem::path("/daten/xdg/vesk3417"));
}
