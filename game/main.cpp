// Opens the window, builds the main scene and runs the game until the window closes.
#include <SDL.h>

#include "engine/platform/application.hpp"
#include "game/haupt_szene.hpp"

int main() {
    engine::application app;
    app.on_build = [&app](engine::scene_tree& tree) {
        // The graphics level sets the physics rate through the loop.
        tree.set_service<engine::main_loop>(&app.loop());
        spiel::haupt_szene_bauen(tree.root());
        app.input().set_mouse_mode(engine::mouse_mode::captured);
    };
    // Until the menu owns the pointer: Escape frees it, a click takes it back.
    app.on_event = [&app](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
            app.input().set_mouse_mode(engine::mouse_mode::visible);
        if (e.type == SDL_MOUSEBUTTONDOWN) app.input().set_mouse_mode(engine::mouse_mode::captured);
    };
    return app.run();
}
