// Runs the game: opens the window, builds the scene, and drives the main loop until the window
// closes (desktop) or for ever (web, through the browser's animation frames).
//   engine::application app;
//   app.on_build = [](engine::scene_tree& tree) { spiel::haupt_szene_bauen(tree.root()); };
//   return app.run();
// The application owns the input server and the sound mixer (both tree services) and feeds the
// input server every window event;
// further modules hook in through the members below: the renderer draws each frame. Without a renderer the frame is cleared to the night colour.
#pragma once
#include <functional>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/main_loop.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"

namespace engine {

struct application_options {
    window_options window;
    // Stop after this many frames (0: run until the window closes). For scripted runs and tests.
    int max_frames = 0;
};

class application {
public:
    application();
    ~application();
    application(const application&) = delete;
    application& operator=(const application&) = delete;

    // Returns the process exit code.
    int run(const application_options& o = {});
    // One frame; the web build calls it from the browser's frame callback.
    void frame();

    scene_tree& tree() { return *tree_; }
    main_loop& loop() { return *loop_; }
    window& win() { return window_; }
    gl_device& device() { return device_; }
    input_server& input() { return input_; }
    mixer& audio() { return mixer_; }
    static application* current();

    std::function<void(scene_tree&)> on_build;
    std::function<void(const SDL_Event&)> on_event;
    std::function<void()> on_render;
    std::function<void()> on_quit;

private:
    // Order matters: the sound device stops before its mixer goes, both after the scene.
    mixer mixer_;
    audio_device sound_{mixer_};
    window window_;
    gl_device device_;
    std::unique_ptr<scene_tree> tree_;
    input_server input_;
    std::unique_ptr<main_loop> loop_;
    double last_ = 0;
    int frames_ = 0;
    int max_frames_ = 0;
    bool running_ = false;
};

} // namespace engine
