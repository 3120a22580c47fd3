#include <gtest/gtest.h>

#include "engine/platform/web_bridge.hpp"

using namespace engine;

TEST(web_bridge, only_plain_dotted_names_are_callable) {
    for (const char* ok : {"vesk", "vesk.bereit", "navigator.share", "$x._y1"})
        EXPECT_TRUE(web_bridge::valid_function_name(ok)) << ok;
    for (const char* bad : {"", ".", "a.", ".a", "a..b", "1a", "alert(1)", "a;b", "a b", "a['b']", "a.b()", "x=1"})
        EXPECT_FALSE(web_bridge::valid_function_name(bad)) << bad;
}

TEST(web_bridge, beacons_go_to_the_hosting_site_only) {
    for (const char* ok : {"/vesk-log.php", "/a/b?x=1&y=2"})
        EXPECT_TRUE(web_bridge::valid_site_path(ok)) << ok;
    for (const char* bad : {"", "vesk-log.php", "//evil.example/x", "https://evil.example/", "/../etc",
                            "/a b", "/a\\b", "/x\"y", "/a#b"})
        EXPECT_FALSE(web_bridge::valid_site_path(bad)) << bad;
}

TEST(web_bridge, phones_are_told_from_their_user_agent) {
    EXPECT_TRUE(web_bridge::phone_user_agent(
        "Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 Chrome/120 Mobile Safari/537.36"));
    EXPECT_TRUE(web_bridge::phone_user_agent("Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)"));
    EXPECT_FALSE(web_bridge::phone_user_agent("Mozilla/5.0 (X11; Linux x86_64) Chrome/120 Safari/537.36"));
    EXPECT_FALSE(web_bridge::phone_user_agent(""));
}

TEST(web_bridge, desktop_calls_answer_false_without_side_effects) {
    EXPECT_FALSE(web_bridge::available());
    EXPECT_FALSE(web_bridge::call("vesk.bereit", nlohmann::json::array()));
    EXPECT_FALSE(web_bridge::call("vesk.bereit", nlohmann::json::object()));  // args must be an array
    EXPECT_FALSE(web_bridge::send_beacon("/vesk-log.php", "x"));
}
