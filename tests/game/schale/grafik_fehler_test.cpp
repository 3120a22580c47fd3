/*
 * Runs the missing-shader notice against an empty shader folder and again after the folder setting
 * is reset, then looks up its text in the English table. The node goes into a real scene tree with
 * a GUI, one frame is processed, and its label and list of missing files are read back. Shader
 * folder and log sink are process-wide, so a guard object resets both at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "game/schale/grafik_fehler.hpp"
#include "game/schale/sprache_en.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::grafik_fehler;
using testing::HasSubstr;

namespace {

engine::font_library& schriften() {
    static engine::font_library f;
    return f;
}

// A destructor does the reset because a failing ASSERT returns early and would skip plain cleanup
// code at the end of the test.
struct ordner_zurueck {
    ~ordner_zurueck() {
        engine::shader_files::set_folder("");
        engine::set_log_sink({});
    }
};

}  // namespace

// Without its core shaders the world stays blank; the player reads why on screen, the log has it
// as an error, and with the files in place nothing shows.
TEST(grafik_fehler, missing_core_shaders_are_an_error_on_screen_and_in_the_log) {
    ordner_zurueck z;
    std::vector<std::string> fehler;
    engine::set_log_sink([&](engine::log_level l, std::string_view t) {
        // Only error entries are kept, so the same words logged at a lower level would not satisfy
        // the check below.
        if (l == engine::log_level::error) fehler.emplace_back(t);
    });
    temp_folder leer;
    engine::shader_files::set_folder(leer.path.string());

    engine::scene_tree tree;
    engine::gui ui{tree, &schriften()};
    ui.set_viewport_size({1280, 720});
    auto* g = tree.root()->make_child<grafik_fehler>();
    tree.process_frame(1.0 / 60);
    ui.update_layout();
    ASSERT_TRUE(g->zeile_label()->is_visible_in_tree());
    EXPECT_EQ(g->fehlende().size(), engine::shader_files::CORE.size());
    EXPECT_THAT(g->zeile_label()->text(), HasSubstr("Grafikdateien fehlen: frame_block.glsl, scene.vert.glsl"));
    EXPECT_THAT(g->zeile_label()->text(), HasSubstr("Bitte das Spiel neu installieren."));
    EXPECT_THAT(fehler, testing::Contains(HasSubstr("core shader files missing (frame_block.glsl")));

    engine::shader_files::set_folder("");
    // A second node is made instead of reusing g, so its result comes from a check after the
    // folder change.
    auto* gut = tree.root()->make_child<grafik_fehler>();
    tree.process_frame(1.0 / 60);
    EXPECT_TRUE(gut->fehlende().empty());
    EXPECT_FALSE(gut->zeile_label()->is_visible_in_tree());
}

TEST(grafik_fehler, the_text_and_each_of_its_lines_have_english_rows) {
    const std::string text(grafik_fehler::TEXT);
    std::vector<std::string> teile{text};
    // The bound is <= so a last piece without a newline is still cut: for "ab\ncd" a is 0, then 3,
    // then 6, which ends the loop.
    for (size_t a = 0, b; a <= text.size(); a = b + 1) {
        b = text.find('\n', a);
        if (b == std::string::npos) b = text.size();
        teile.push_back(text.substr(a, b - a));
    }
    for (const std::string& t : teile) {
        bool da = false;
        for (const auto& z : spiel::sprache_en::T) da = da || z.de == t;
        EXPECT_TRUE(da) << t;
    }
}
