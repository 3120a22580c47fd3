#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/user_data.hpp"

namespace {

// Sets or unsets environment variables for one scope and restores them afterwards.
struct env_guard {
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }
    ~env_guard() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
};

} // namespace

TEST(user_data, folder_follows_xdg_rules) {
    struct row {
        const char* xdg;
        const char* expected;
    };
    const row rows[] = {
        {"/daten/xdg", "/daten/xdg/vesk3417"},
        {nullptr, "/heim/zahra/.local/share/vesk3417"},
        {"", "/heim/zahra/.local/share/vesk3417"},
        {"relativ/pfad", "/heim/zahra/.local/share/vesk3417"}, // invalid by the rules: ignored
    };
    for (const row& r : rows) {
        env_guard env;
        env.set("HOME", "/heim/zahra");
        env.set("XDG_DATA_HOME", r.xdg);
        EXPECT_EQ(engine::user_data::folder(), std::filesystem::path(r.expected))
            << (r.xdg ? r.xdg : "unset");
    }
}

TEST(user_data, override_wins_until_cleared) {
    env_guard env;
    env.set("XDG_DATA_HOME", "/daten/xdg");
    engine::user_data::set_folder_override("/tmp/test_daten");
    EXPECT_EQ(engine::user_data::file("einstellungen.cfg"),
              std::filesystem::path("/tmp/test_daten/einstellungen.cfg"));
    engine::user_data::set_folder_override({});
    EXPECT_EQ(engine::user_data::folder(), std::filesystem::path("/daten/xdg/vesk3417"));
}
