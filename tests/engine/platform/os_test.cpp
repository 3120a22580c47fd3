/*
 * Checks how the platform layer settles the language and whether it runs on the web or a phone.
 * One table tests the parsing of locale names alone, a second sets environment variables and asks
 * for the result, and the last test puts overrides on top and takes them off again. Overrides and
 * environment outlive a single test, so the tests that touch them hold a guard for the scope.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/os.hpp"
#include "tests/support/env_guard.hpp"

using engine::os;

namespace {
// The environment as it was, and no overrides left behind.
struct os_env_guard : env_guard {
    ~os_env_guard() { os::clear_overrides(); }
};
}  // namespace

TEST(os, language_from_locale_names) {
    const std::pair<const char*, const char*> rows[] = {
        {"de_DE.UTF-8", "de"}, {"de_AT", "de"}, {"DE", "de"},          {"en_GB.UTF-8", "en"},
        {"pt-BR", "pt"},       {"fr", "fr"},    {"C", "en"},           {"C.UTF-8", "en"},
        {"POSIX", "en"},       {"", "en"},      {"sr_RS@latin", "sr"},
    };
    for (auto [in, out] : rows) EXPECT_EQ(os::language_from_locale(in), out) << in;
}

// The order gettext uses: LANGUAGE (unless the locale is C), then LC_ALL, LC_MESSAGES, LANG.
TEST(os, language_from_environment) {
    struct row {
        const char *language, *lc_all, *lc_messages, *lang, *expected;
    };
    // "de:en" is a preference list whose first entry wins, but with LANG "C" or no locale at all
    // LANGUAGE is ignored and the answer is "en". An empty LC_ALL counts as unset and falls
    // through to LANG.
    const row rows[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, "fr_FR.UTF-8", nullptr, "de_DE.UTF-8", "fr"},
        {nullptr, nullptr, "de_CH.UTF-8", "en_US.UTF-8", "de"},
        {"de:en", nullptr, nullptr, "en_US.UTF-8", "de"},
        {"de:en", nullptr, nullptr, "C", "en"},
        {"de", nullptr, nullptr, nullptr, "en"},
        {"", nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, "", nullptr, "de_DE.UTF-8", "de"},
    };
    for (const row& r : rows) {
        os_env_guard env;
        env.set("LANGUAGE", r.language);
        env.set("LC_ALL", r.lc_all);
        env.set("LC_MESSAGES", r.lc_messages);
        env.set("LANG", r.lang);
        // A null char pointer must not be streamed, so it prints as "-".
        EXPECT_EQ(os::language(), r.expected)
            << (r.language ? r.language : "-") << " " << (r.lc_all ? r.lc_all : "-") << " "
            << (r.lc_messages ? r.lc_messages : "-") << " " << (r.lang ? r.lang : "-");
    }
}

TEST(os, desktop_answers_and_overrides) {
    os_env_guard env;
    EXPECT_FALSE(os::is_web());
    EXPECT_FALSE(os::is_phone());
    EXPECT_FALSE(os::is_web_phone());

    os::override_phone(true);
    EXPECT_TRUE(os::is_phone());
    EXPECT_FALSE(os::is_web_phone()) << "a phone app is not the web on a phone";
    os::override_web(true);
    EXPECT_TRUE(os::is_web_phone());
    os::override_language("de");
    // Hidden by the override at first: the answer is "de" here and "fr" once the overrides are
    // cleared.
    env.set("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(os::language(), "de");

    os::clear_overrides();
    EXPECT_FALSE(os::is_web());
    EXPECT_FALSE(os::is_phone());
    EXPECT_EQ(os::language(), "fr");
}
