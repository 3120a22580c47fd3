/*
 * Checks the rules for what the game may hand to the browser page, mostly by running string
 * predicates over samples that must pass and samples that must be refused. The calls that would
 * reach a page run with no bridge available, so a false answer is the expected result. The last
 * test turns to file writing: it steers atomic_write through two hooks, which stay set until the
 * test clears them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/io/file_io.hpp"
#include "engine/platform/web_bridge.hpp"
#include "tests/support/temp_folder.hpp"

using namespace engine;

TEST(web_bridge, only_plain_dotted_names_are_callable) {
    for (const char* ok : {"vesk", "vesk.bereit", "navigator.share", "$x._y1"})
        EXPECT_TRUE(web_bridge::valid_function_name(ok)) << ok;
    for (const char* bad : {"", ".", "a.", ".a", "a..b", "1a", "alert(1)", "a;b", "a b", "a['b']", "a.b()", "x=1"})
        EXPECT_FALSE(web_bridge::valid_function_name(bad)) << bad;
}

// Only the page hooks the game uses can be called; any other name on the page is refused before
// it reaches the page, however plain it looks.
TEST(web_bridge, only_the_page_hooks_on_the_list_are_callable) {
    // Walking the list itself means a hook added to PAGE_HOOKS is tested at once, and fails here
    // if its name is not in plain dotted form.
    for (std::string_view hook : web_bridge::PAGE_HOOKS) {
        EXPECT_TRUE(web_bridge::allowed_page_hook(hook)) << hook;
        EXPECT_TRUE(web_bridge::valid_function_name(hook)) << hook;
    }
    // Some of these, such as "vesk.bereit", pass valid_function_name, so good form alone must not
    // be enough. The last two differ from "veskBereit" only in case or a trailing blank.
    for (const char* bad :
         {"eval", "vesk.constructor.constructor", "constructor.constructor", "Function", "veskBereit.constructor",
          "vesk.vollbild.constructor", "vesk.__proto__.vollbild", "vesk.bereit", "navigator.share", "alert",
          "location.assign", "vesk", "VESKBEREIT", "veskBereit "}) {
        EXPECT_FALSE(web_bridge::allowed_page_hook(bad)) << bad;
        EXPECT_FALSE(web_bridge::call(bad, nlohmann::json::array())) << bad;
    }
}

TEST(web_bridge, beacons_go_to_the_hosting_site_only) {
    for (const char* ok : {"/vesk-log.php", "/a/b?x=1&y=2"}) EXPECT_TRUE(web_bridge::valid_site_path(ok)) << ok;
    // One leading slash is not enough: a browser reads "//evil.example/x" as an address on another
    // host.
    for (const char* bad :
         {"", "vesk-log.php", "//evil.example/x", "https://evil.example/", "/../etc", "/a b", "/a\\b", "/x\"y", "/a#b"})
        EXPECT_FALSE(web_bridge::valid_site_path(bad)) << bad;
}

TEST(web_bridge, phones_are_told_from_their_user_agent) {
    // "Linux" appears in this string and in the desktop one below, so that word cannot decide the
    // answer.
    EXPECT_TRUE(web_bridge::phone_user_agent(
        "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 Chrome/120 Mobile Safari/537.36"));
    EXPECT_TRUE(web_bridge::phone_user_agent("Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)"));
    EXPECT_FALSE(web_bridge::phone_user_agent("Mozilla/5.0 (X11; Linux x86_64) Chrome/120 Safari/537.36"));
    EXPECT_FALSE(web_bridge::phone_user_agent(""));
}

TEST(web_bridge, desktop_calls_answer_false_without_side_effects) {
    EXPECT_FALSE(web_bridge::available());
    EXPECT_FALSE(web_bridge::call("veskBereit", nlohmann::json::array()));
    EXPECT_FALSE(web_bridge::call("veskBereit", nlohmann::json::object()));  // args must be an array
    EXPECT_FALSE(web_bridge::send_beacon("/vesk-log.php", "x"));
    EXPECT_FALSE(web_bridge::signal_ready());
    EXPECT_FALSE(web_bridge::request_fullscreen(true));
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0};
    EXPECT_FALSE(web_bridge::share_picture(png, "foto.png", "VESK 3417"));
}

TEST(web_bridge, pictures_are_offered_under_plain_file_names_only) {
    for (const char* ok : {"foto.png", "vesk3417_2026-12-31.png", "a"})
        EXPECT_TRUE(web_bridge::valid_file_name(ok)) << ok;
    // "foto.png\n" differs from an accepted name only in its last character, so the check has to
    // cover the whole string.
    for (const char* bad : {"", ".png", "../foto.png", "a/b.png", "a b.png", "a\\b", "foto.png\n", "\xc3\xa4.png"})
        EXPECT_FALSE(web_bridge::valid_file_name(bad)) << bad;
    // The letter is allowed, so only the length of 101 can be the reason for refusal.
    EXPECT_FALSE(web_bridge::valid_file_name(std::string(101, 'a')));
}

// The browser build copies the save folder into its storage from this hook, so it must run once
// per finished save and never for a write that failed.
TEST(web_bridge, the_after_write_hook_sees_finished_saves_only) {
    temp_folder dir;
    std::vector<std::filesystem::path> seen;
    engine::set_after_write_hook([&](const std::filesystem::path& f) { seen.push_back(f); });
    ASSERT_TRUE(engine::atomic_write(dir / "a.cfg", "x = 1\n"));
    // Answering false at the synced step makes the write of b.cfg fail, while earlier steps go
    // through.
    engine::set_write_step_hook([](engine::write_step s) { return s != engine::write_step::synced; });
    EXPECT_FALSE(engine::atomic_write(dir / "b.cfg", "y = 2\n"));
    engine::set_write_step_hook({});
    // The hook holds a reference to the local vector, so it must be gone before the test returns.
    engine::set_after_write_hook({});
    EXPECT_TRUE(engine::atomic_write(dir / "c.cfg", "z = 3\n"));
    EXPECT_EQ(seen, std::vector<std::filesystem::path>{dir / "a.cfg"});
}
