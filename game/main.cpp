// Opens the window, builds the main scene with its test ground and runs the game until the
// window closes.
#include "engine/app/application.hpp"
#include "game/haupt_szene.hpp"
#include "game/steuerung/zeiger_fang.hpp"

int main() {
    engine::application app;
    app.on_build = [&app](engine::scene_tree& tree) {
        // The graphics level sets the physics rate through the loop.
        tree.set_service<engine::main_loop>(&app.loop());
        spiel::haupt_szene_bauen(tree.root());
        spiel::testgelaende_gegner(tree.root());
        tree.root()->make_child<spiel::zeiger_fang>();
    };
    return app.run();
}
