#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/texture.hpp"
#include "tests/support/temp_folder.hpp"

using testing::HasSubstr;

// A missing model or picture is replaced (a stand-in figure, a material without its picture);
// the log names each such file once, however often it is asked for.
TEST(asset_substitute, each_missing_asset_is_logged_once) {
    struct zurueck {
        ~zurueck() {
            engine::set_log_sink({});
            engine::asset_lookup::set_roots_override({});
        }
    } z;
    std::vector<std::string> log;
    engine::set_log_sink([&](engine::log_level, std::string_view t) { log.emplace_back(t); });
    temp_folder root;
    temp_folder::write(root / "figuren" / "da.fbx", "x");
    temp_folder::write(root / "texturen" / "kaputt.png", "kein Bild");
    engine::asset_lookup::set_roots_override({root.path});

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(engine::asset_lookup::require("figuren/da.fbx"));
        EXPECT_FALSE(engine::asset_lookup::require("figuren/fehlt_beim_test.fbx"));
        EXPECT_EQ(engine::texture::load((root / "texturen" / "kaputt.png").string()), nullptr);
        EXPECT_EQ(engine::texture::load((root / "texturen" / "fehlt.png").string()), nullptr);
    }
    ASSERT_EQ(log.size(), 3u);
    EXPECT_THAT(log[0], HasSubstr("figuren/fehlt_beim_test.fbx"));
    EXPECT_THAT(log[1], HasSubstr("kaputt.png"));
    EXPECT_THAT(log[2], HasSubstr("fehlt.png"));
}
