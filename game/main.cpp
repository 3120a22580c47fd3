// Opens the window, builds the main scene and runs the game until the window closes.
#include "engine/platform/application.hpp"
#include "game/haupt_szene.hpp"

int main() {
    engine::application app;
    app.on_build = [](engine::scene_tree& tree) { spiel::haupt_szene_bauen(tree.root()); };
    return app.run();
}
