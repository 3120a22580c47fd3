#include <gtest/gtest.h>

#include "engine/platform/application.hpp"
#include "game/haupt_szene.hpp"

TEST(haupt_szene, holds_the_named_children_of_the_scene_root) {
    engine::scene_tree tree;
    spiel::haupt_szene_bauen(tree.root());
    for (const char* name : {"Umgebung", "Runden", "Karriere", "Menue", "Klang", "Steuerung"})
        EXPECT_NE(tree.get_node(name), nullptr) << name;
}

TEST(haupt_szene, runs_frames_in_a_window_and_ends_cleanly) {
    engine::application app;
    int built = 0;
    app.on_build = [&](engine::scene_tree& tree) {
        ++built;
        spiel::haupt_szene_bauen(tree.root());
    };
    engine::application_options o;
    o.window.width = 320;
    o.window.height = 180;
    o.window.vsync = false;
    o.max_frames = 5;
    EXPECT_EQ(app.run(o), 0);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(app.tree().frame_count(), 5u);
}
