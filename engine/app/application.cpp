#include "engine/app/application.hpp"

#include "engine/io/save_writer.hpp"

#include <chrono>

#include "engine/core/log.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/scene3d/label_3d.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
application* g_current = nullptr;

double now_seconds() {
    using clock = std::chrono::steady_clock;
    static const auto start = clock::now();
    return std::chrono::duration<double>(clock::now() - start).count();
}

#ifdef __EMSCRIPTEN__
void web_frame() {
    if (g_current) g_current->frame();
}
#endif
}  // namespace

application::application() : tree_(std::make_unique<scene_tree>()), loop_(std::make_unique<main_loop>(*tree_)) {
    g_current = this;
    // Controls find the service on the tree; 3D labels sit below the UI layer and get the same
    // lookup through their hook, so every shown text takes one path.
    tree_->set_service<translation_service>(&translations_);
    label_3d::set_translation([this](const std::string& s) { return translations_.tr(s); });
    translations_.locale_changed.connect([](const std::string&) { label_3d::locale_changed(); });
}

application::~application() {
    // The scene's nodes leave first, while the services they unregister from still exist; then
    // the services that hold the tree, then the tree, all before the window and its GL context.
    auto* root = tree_->root();
    while (root->child_count() > 0) root->remove_child(root->child(root->child_count() - 1)).reset();
    input_.detach();
    loop_.reset();
    overlay_.reset();
    renderer_.reset();
    tree_.reset();
    label_3d::set_translation(nullptr);
    sound_.close();
    if (g_current == this) g_current = nullptr;
}

application* application::current() { return g_current; }

int application::run(const application_options& o) {
    max_frames_ = o.max_frames;
    fixed_frame_ = o.fixed_frame;
    if (!window_.open(o.window)) {
        log_error("no window: " + window_.error());
        return 1;
    }
    if (!device_.init(o.window.debug_context)) {
        log_error("no usable GL context");
        return 1;
    }
    log_info("GL: " + device_.caps().renderer + " / " + device_.caps().version);
    if (!sound_.open()) log_info("sound: no device, playing silently");
    tree_->set_service<mixer>(&mixer_);
    tree_->set_service<physics_world>(&physics_);
    // Bodies are drawn between the fixed steps, so a 30 Hz step does not judder at 60 frames.
    tree_->set_service<draw_interpolation>(&interpolation_);
    loop_->set_interpolation(&interpolation_);
    renderer_ = std::make_unique<renderer>(device_);
    tree_->set_service<renderer>(renderer_.get());
    overlay_ = std::make_unique<overlay>(*tree_, device_, &window_);
    if (!overlay_->init()) log_warn("overlay: " + overlay_->error());
    input_.attach(*tree_);
    input_.open_pads();
    input_.set_viewport_size({float(window_.width()), float(window_.height())});
    // In a browser the page vibrates the phone.
    if (web_bridge::available()) input_.handheld_vibration = [](int ms) { web_bridge::vibrate(ms); };
    window_.resized.connect([this](int w, int h) { input_.set_viewport_size({float(w), float(h)}); });
    if (on_build) on_build(*tree_);
    loop_->poll_input = [this] {
        input_.begin_frame();
        window_.poll_events([this](const SDL_Event& e) {
            input_.feed(e);
            if (on_event) on_event(e);
        });
        if (on_poll) on_poll();
    };
    loop_->before_physics = [this](double step) {
        if (!tree_->paused()) physics_.step(step * tree_->time_scale());
    };
    loop_->render = [this] {
        // Animated scene shaders follow the tree's clock.
        renderer_->set_time(tree_->real_time());
        if (on_render) {
            on_render();
        } else {
            renderer_->render(window_.drawable_width(), window_.drawable_height());
            overlay_->render(static_cast<float>(now_seconds()));
        }
        window_.swap();
    };
    loop_->reset_accumulator();
    last_ = now_seconds();
    running_ = true;
#ifdef __EMSCRIPTEN__
    emscripten_set_main_loop(web_frame, 0, true);
    return 0;
#else
    while (running_) frame();
    // Nothing is left half-way on quitting: the save thread finishes what it holds.
    save_writer::shared().flush();
    if (on_quit) on_quit();
    return 0;
#endif
}

void application::frame() {
    double t = now_seconds();
    double dt = fixed_frame_ > 0 ? fixed_frame_ : t - last_;
    last_ = t;
    const uint64_t ear = mixer_.listener_serial();
    loop_->iteration(dt);
    camera_listener_.follow(mixer_, *renderer_, ear, dt);
    sound_.update(dt);
    idle_memory_.tick(dt);
    last_frame_ms_ = (now_seconds() - t) * 1000.0;
    ++frames_;
#ifndef __EMSCRIPTEN__
    // Quitting exists only outside the browser.
    if (window_.close_requested() || (max_frames_ > 0 && frames_ >= max_frames_)) running_ = false;
#endif
}

}  // namespace engine
