/*
 * Plays a list of timed steps by moving one elapsed time forward and handing each due step an
 * eased fraction. add_step places a step on that timeline, and advance walks the list on each call
 * to step. When the last loop ends, finished_signal is emitted, which also resumes coroutines
 * awaiting the tween if their task record is still alive. A killed tween stops without emitting.
 */
#include "engine/core/tween.hpp"

#include <algorithm>

#include "engine/core/node.hpp"

namespace engine {

namespace {
// Sums of frame times drift by a few ulps; a step that ends within this has ended.
constexpr double TIME_EPSILON = 1e-9;
}  // namespace

tween::tween(node* owner) : owner_id_(owner ? owner->id() : 0) {}

tween& tween::add_step(double seconds, std::function<void()> on_start, std::function<void(double)> apply) {
    step_data s;
    s.duration = std::max(0.0, seconds);
    // Copied now, so a later set_trans or set_ease leaves this step as it is.
    s.tr = trans_;
    s.ea = ease_;
    s.on_start = std::move(on_start);
    s.apply = std::move(apply);
    bool join = (all_parallel_ || next_parallel_) && !steps_.empty();
    next_parallel_ = false;
    // A joined step shares its group's start; any other begins once everything so far has ended.
    // Steps of 1.0 s, a parallel 0.5 s and then 0.2 s start at 0, 0 and 1.0.
    s.start = join ? last_group_start_ : total_;
    if (!join) last_group_start_ = s.start;
    steps_.push_back(std::move(s));
    rebuild_times();
    return *this;
}

void tween::rebuild_times() {
    total_ = 0;
    for (auto& s : steps_) total_ = std::max(total_, s.start + s.delay + s.duration);
}

tween& tween::interval(double seconds) {
    return add_step(
        seconds, [] {}, [](double) {});
}

tween& tween::callback(std::function<void()> fn) {
    add_step(
        0, [] {}, [fn = std::move(fn)](double) { fn(); });
    steps_.back().is_callback = true;
    return *this;
}

tween& tween::with_trans(trans t) {
    if (!steps_.empty()) steps_.back().tr = t;
    return *this;
}
tween& tween::with_ease(ease e) {
    if (!steps_.empty()) steps_.back().ea = e;
    return *this;
}
tween& tween::with_delay(double seconds) {
    if (!steps_.empty()) steps_.back().delay = std::max(0.0, seconds);
    // The next step starts at total_, so the delay has to be counted now: 0.5 s delayed by 0.3 s
    // puts it at 0.8.
    rebuild_times();
    return *this;
}

void tween::kill() { dead_ = true; }

void tween::restart_loop() {
    for (auto& s : steps_) s.started = s.ended = false;
}

bool tween::step(double dt) {
    in_step_ = true;
    bool more = advance(dt);
    in_step_ = false;
    return more;
}

bool tween::advance(double dt) {
    if (dead_ || done_) return false;
    if (paused_) return true;
    if (owner_id_ != 0 && !object_registry::alive(owner_id_)) {
        dead_ = true;
        return false;
    }
    elapsed_ += dt * speed_;
    for (;;) {
        for (auto& s : steps_) {
            if (s.ended) continue;
            double local = elapsed_ - s.start - s.delay + TIME_EPSILON;
            if (local < 0) continue;
            if (!s.started) {
                s.started = true;
                s.on_start();
            }
            double k = s.duration > 0 ? std::min(local / s.duration, 1.0) : 1.0;
            if (local >= s.duration) k = 1.0;
            if (s.is_callback) {
                s.ended = true;
                s.apply(1.0);
            } else {
                s.apply(ease_value(s.tr, s.ea, k));
                if (local >= s.duration) s.ended = true;
            }
            // The step's own functions may have called kill().
            if (dead_) return false;
        }
        if (elapsed_ + TIME_EPSILON < total_) return true;
        ++loops_done_;
        // Without total_ > 0, an endless loop of zero-length steps would never leave this call.
        bool again = (loops_ == 0 || loops_done_ < loops_) && total_ > 0;
        if (!again) break;
        // The overshoot carries over: with a total of 0.5 and 0.6 elapsed, the next pass begins at
        // 0.1 within this same call.
        elapsed_ -= total_;
        restart_loop();
    }
    // Set before emitting, so listeners already see is_running() as false.
    done_ = true;
    finished_signal.emit();
    return false;
}

void tween::finished_awaiter::subscribe(uint64_t record, coro::coroutine_handle<> h) {
    tw->finished_signal.connect_once([record, h] { task_detail::resume(record, h); });
}

}  // namespace engine
