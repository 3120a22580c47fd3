// Value animation, owned by a node (node::create_tween) and run by its tree each frame.
// Steps run one after another; parallel() joins the next step to the one before it.
//   auto& tw = create_tween();
//   tw.set_clock(engine::clocks::real).set_trans(engine::trans::sine).set_ease(engine::ease::out);
//   tw.property<float>([&]{ return alpha; }, [&](float a){ alpha = a; }, 0.f, 0.5);
//   tw.parallel().method<glm::vec3>([&](glm::vec3 p){ pos = p; }, a, b, 0.5);
//   tw.interval(0.2); tw.callback([&]{ queue_free(); });
//   co_await tw.finished();
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/coroutine.hpp"

#include "engine/core/clocks.hpp"
#include "engine/core/easing.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"

namespace engine {

class node;

template <class V>
V tween_lerp(const V& a, const V& b, double k) {
    return a + (b - a) * static_cast<typename V::value_type>(k);
}
inline float tween_lerp(const float& a, const float& b, double k) { return a + (b - a) * static_cast<float>(k); }
inline double tween_lerp(const double& a, const double& b, double k) { return a + (b - a) * k; }

class tween {
public:
    explicit tween(node* owner);

    tween& set_clock(clocks c) {
        clock_ = c;
        return *this;
    }
    clocks clock() const { return clock_; }
    tween& set_trans(trans t) {
        trans_ = t;
        return *this;
    }
    tween& set_ease(ease e) {
        ease_ = e;
        return *this;
    }
    // 0 loops forever; n runs the whole sequence n times.
    tween& set_loops(int n) {
        loops_ = n;
        return *this;
    }
    // Every following step runs together with the one before it.
    tween& set_parallel(bool on) {
        all_parallel_ = on;
        return *this;
    }
    // Only the next step runs together with the one before it.
    tween& parallel() {
        next_parallel_ = true;
        return *this;
    }
    tween& set_speed_scale(double s) {
        speed_ = s;
        return *this;
    }

    // Animate from the current value (read when the step begins) to `to`.
    template <class V>
    tween& property(std::function<V()> get, std::function<void(V)> set, V to, double seconds) {
        auto from = std::make_shared<V>();
        return add_step(
            seconds, [from, get] { *from = get(); }, [from, set, to](double k) { set(tween_lerp(*from, to, k)); });
    }
    // Animate a setter from `from` to `to`.
    template <class V>
    tween& method(std::function<void(V)> set, V from, V to, double seconds) {
        return add_step(
            seconds, [] {}, [set, from, to](double k) { set(tween_lerp(from, to, k)); });
    }
    tween& interval(double seconds);
    tween& callback(std::function<void()> fn);
    // Per-step overrides for the step just added.
    tween& with_trans(trans t);
    tween& with_ease(ease e);
    tween& with_delay(double seconds);

    void kill();
    void pause() { paused_ = true; }
    void play() { paused_ = false; }
    bool is_running() const { return !dead_ && !done_; }
    bool is_valid() const { return !dead_; }
    bool in_step() const { return in_step_; }
    double elapsed() const { return elapsed_; }

    // Advance by dt seconds of this tween's own time; answers false once it has finished.
    bool step(double dt);

    signal<> finished_signal;
    // Resumes the awaiting task when the tween finishes (at once if it already has).
    struct finished_awaiter {
        tween* tw;
        bool await_ready() const noexcept { return !tw || !tw->is_running(); }
        template <class P>
        void await_suspend(coro::coroutine_handle<P> h) {
            subscribe(h.promise().record, h);
        }
        void await_resume() const noexcept {}

    private:
        void subscribe(uint64_t record, coro::coroutine_handle<> h);
    };
    finished_awaiter finished() { return {this}; }

private:
    struct step_data {
        double start = 0, duration = 0, delay = 0;
        trans tr;
        ease ea;
        std::function<void()> on_start;
        std::function<void(double)> apply;  // eased 0..1
        bool started = false, ended = false;
        bool is_callback = false;
    };
    tween& add_step(double seconds, std::function<void()> on_start, std::function<void(double)> apply);
    void rebuild_times();
    bool advance(double dt);
    void restart_loop();

    uint64_t owner_id_;
    clocks clock_ = clocks::game;
    trans trans_ = trans::linear;
    ease ease_ = ease::in_out;
    int loops_ = 1;
    int loops_done_ = 0;
    bool all_parallel_ = false;
    bool next_parallel_ = false;
    double speed_ = 1.0;
    std::vector<step_data> steps_;
    double elapsed_ = 0;
    double total_ = 0;
    double last_group_start_ = 0;
    bool paused_ = false, dead_ = false, done_ = false, in_step_ = false;
};

}  // namespace engine
