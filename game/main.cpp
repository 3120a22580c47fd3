// Opens the window, builds the main scene and runs the game (chapter 1 begins at her home) until
// the window closes.
#include "engine/app/application.hpp"
#include "engine/io/save_folder_lock.hpp"
#include "engine/io/user_data.hpp"
#include "game/haupt_szene.hpp"

int main() {
    // Before anything reads or writes a save: a second running copy plays without saving.
    engine::save_folder_lock::claim(engine::user_data::folder());
    engine::application app;
    app.on_build = [&app](engine::scene_tree& tree) {
        // The graphics level sets the physics rate through the loop.
        tree.set_service<engine::main_loop>(&app.loop());
        // Playing on after a free fight reloads the scene: it is built again the same way.
        auto bauen = [](engine::node* root) { spiel::haupt_szene_bauen(root); };
        tree.set_scene_builder(bauen);
        bauen(tree.root());
    };
    return app.run();
}
