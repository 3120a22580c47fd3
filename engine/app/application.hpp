// Runs the game: opens the window, builds the scene, and drives the main loop until the window
// closes (desktop) or for ever (web, through the browser's animation frames).
//   engine::application app;
//   app.on_build = [](engine::scene_tree& tree) { spiel::haupt_szene_bauen(tree.root()); };
//   return app.run();
// The application owns the engine's services (input, sound, physics, the 3D renderer and the
// overlay, and the translation service that every control and 3D label shows its text
// through), registers them on the tree, feeds the input server every window event, steps the
// physics world before each fixed step and draws the scene, then the overlay, each frame. Without a renderer the frame is cleared to the night colour.
#pragma once
#include <functional>

#include "engine/app/camera_listener.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/core/idle_memory.hpp"
#include "engine/core/main_loop.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/draw_interpolation.hpp"
#include "engine/ui/overlay.hpp"
#include "engine/ui/translation_service.hpp"

namespace engine {

struct application_options {
    window_options window;
    // Stop after this many frames (0: run until the window closes). For scripted runs and tests.
    int max_frames = 0;
    // Every frame counts as this many seconds instead of the time that passed (0: real time),
    // so a scripted run plays the same game however fast the machine draws it.
    double fixed_frame = 0;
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
    physics_world& physics() { return physics_; }
    draw_interpolation& interpolation() { return interpolation_; }
    // The 3D renderer and the overlay exist once the window is open (inside run).
    renderer* scene_renderer() { return renderer_.get(); }
    overlay* hud() { return overlay_.get(); }
    translation_service& translations() { return translations_; }
    static application* current();
    // Milliseconds the last frame took to update and draw, by the game's own clock.
    double last_frame_ms() const { return last_frame_ms_; }
    // The keeper that gives idle heap pages back between frames (its trims count in the frame).
    const idle_memory& idle_heap() const { return idle_memory_; }
    int frames() const { return frames_; }
    // Stops the loop after the current frame, as closing the window does.
    void quit() { running_ = false; }

    std::function<void(scene_tree&)> on_build;
    std::function<void(const SDL_Event&)> on_event;
    // Replaces the usual frame (3D scene, then the overlay) when set.
    std::function<void()> on_render;
    std::function<void()> on_quit;
    // Runs each frame right after the window's events are fed in: scripted input goes here.
    std::function<void()> on_poll;

private:
    // Order matters: the sound device stops before its mixer goes, both after the scene.
    mixer mixer_;
    camera_listener camera_listener_;
    audio_device sound_{mixer_};
    window window_;
    gl_device device_;
    physics_world physics_;
    translation_service translations_;
    draw_interpolation interpolation_;
    std::unique_ptr<renderer> renderer_;
    std::unique_ptr<overlay> overlay_;
    std::unique_ptr<scene_tree> tree_;
    input_server input_;
    std::unique_ptr<main_loop> loop_;
    double last_ = 0;
    int frames_ = 0;
    int max_frames_ = 0;
    double fixed_frame_ = 0;
    double last_frame_ms_ = 0;
    // Freed heap pages past 16 MB go back to the system, checked every half minute.
    idle_memory idle_memory_{size_t(16) << 20};
    bool running_ = false;
};

}  // namespace engine
