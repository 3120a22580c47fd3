/*
 * Checks how asset names turn into files: suffixes are stripped from a name, a relative path is
 * searched through an ordered list of root folders, and a listing merges those roots. The lookup
 * keeps its roots in static state, so a test with folders of its own installs an override and has
 * to clear it again. The last test relies on the built-in roots being in force.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/asset_lookup.hpp"
#include "tests/support/temp_folder.hpp"

using engine::asset_lookup;
using testing::ElementsAre;

namespace {
// Clears the override on every way out of the test, a failed ASSERT included.
struct roots_guard {
    ~roots_guard() { asset_lookup::set_roots_override({}); }
};
}  // namespace

TEST(asset_lookup, plain_names) {
    // One ".import" comes off first, then one ".remap". So "a.ogg.remap.import" becomes "a.ogg",
    // while "a.ogg.import.remap" loses just its last suffix.
    const std::pair<const char*, const char*> rows[] = {
        {"musik.ogg.import", "musik.ogg"},      {"regen.wav.remap", "regen.wav"},     {"a.ogg.remap.import", "a.ogg"},
        {"a.ogg.import.remap", "a.ogg.import"}, {"vesk_start.png", "vesk_start.png"}, {".import", ""},
    };
    for (auto [in, out] : rows) EXPECT_EQ(asset_lookup::plain_name(in), out) << in;
}

TEST(asset_lookup, finds_files_in_root_order_and_lists_each_name_once) {
    roots_guard g;
    temp_folder build, source;
    // Both roots hold this path. The build folder stands first in the override, so its copy is the
    // one found.
    temp_folder::write(build / "klaenge/musik.ogg", "build");
    temp_folder::write(source / "klaenge/musik.ogg", "source");
    // This entry and the plain file both come out as "regen.wav", which the listing must show
    // once.
    temp_folder::write(source / "klaenge/regen.wav.import", "");
    temp_folder::write(source / "klaenge/regen.wav", "");
    temp_folder::write(source / "klaenge/stadt/hupe.ogg.remap", "");
    temp_folder::write(build / "vesk_start.png", "");
    std::filesystem::create_directories(source.path / "klaenge/leer");
    asset_lookup::set_roots_override({build.path, source.path});

    EXPECT_EQ(asset_lookup::find("klaenge/musik.ogg"), build.path / "klaenge/musik.ogg");
    EXPECT_EQ(asset_lookup::find("/klaenge/regen.wav"), source.path / "klaenge/regen.wav");
    EXPECT_TRUE(asset_lookup::exists("vesk_start.png"));
    EXPECT_FALSE(asset_lookup::exists("klaenge"));
    EXPECT_FALSE(asset_lookup::exists("klaenge/fehlt.ogg"));
    EXPECT_FALSE(asset_lookup::exists(""));

    EXPECT_THAT(asset_lookup::list("klaenge"), ElementsAre("musik.ogg", "regen.wav"));
    EXPECT_THAT(asset_lookup::list("klaenge", true), ElementsAre("musik.ogg", "regen.wav", "stadt/hupe.ogg"));
    EXPECT_THAT(asset_lookup::list("", true),
                ElementsAre("klaenge/musik.ogg", "klaenge/regen.wav", "klaenge/stadt/hupe.ogg", "vesk_start.png"));
    EXPECT_THAT(asset_lookup::list("fehlt"), testing::IsEmpty());
}

TEST(asset_lookup, built_in_roots_hold_the_copied_fonts) {
    EXPECT_EQ(asset_lookup::roots().front(), std::filesystem::path(VESK_BUILD_ASSETS));
    EXPECT_TRUE(asset_lookup::exists("schrift/DejaVuSans.ttf"));
}
