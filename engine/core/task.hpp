// Timed sequences as C++20 coroutines, owned by a node. Freeing the owner destroys every task it
// still holds; a destroyed task never resumes.
//   engine::task blitz(node& self) {
//       co_await engine::wait(0.6, engine::clocks::real);
//       co_await engine::next_frame();
//       co_await andere_folge();              // a task can await another task
//   }
//   start(blitz(*this));                      // inside a node: runs until its first wait
#pragma once
#include <cstdint>
#include <exception>
#include <utility>
#include "engine/core/coroutine.hpp"

#include "engine/core/clocks.hpp"

namespace engine {

class node;
class scene_tree;

namespace task_detail {
// Resumes a coroutine through a call the optimiser cannot see into: inlined, a resume right
// before a suspension becomes a forced tail call, which the web target cannot encode.
void resume_now(coro::coroutine_handle<> h);
}  // namespace task_detail

class task {
public:
    struct promise_type {
        uint64_t record = 0;  // the top-level task this frame belongs to
        node* owner = nullptr;
        coro::coroutine_handle<> continuation;
        bool starting = false;  // true while the awaiting task runs this one's first stretch

        task get_return_object() { return task(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // No symmetric transfer: the web target has no tail calls. A task that ends within the
        // stretch its awaiter started lets that awaiter carry on by itself; one that ends later
        // resumes its awaiter from here.
        struct final_awaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation && !p.starting) task_detail::resume_now(p.continuation);
            }
            void await_resume() noexcept {}
        };
        final_awaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using handle = coro::coroutine_handle<promise_type>;

    task() = default;
    explicit task(handle h) : h_(h) {}
    task(task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    task& operator=(task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    task(const task&) = delete;
    ~task() {
        if (h_) h_.destroy();
    }

    bool done() const { return !h_ || h_.done(); }
    handle get_handle() const { return h_; }

    // Awaiting a task runs it as part of the awaiting one.
    bool await_ready() const noexcept { return done(); }
    template <class P>
    bool await_suspend(coro::coroutine_handle<P> parent) noexcept {
        auto& p = h_.promise();
        p.record = parent.promise().record;
        p.owner = parent.promise().owner;
        p.continuation = parent;
        p.starting = true;
        task_detail::resume_now(h_);
        p.starting = false;
        return !h_.done();  // finished at once: the awaiting task goes on without suspending
    }
    void await_resume() const noexcept {}

private:
    handle h_;
};

namespace task_detail {
// Called by awaitables: resume `h` later, unless the task `record` has been destroyed meanwhile.
scene_tree* tree_of(node* owner);
void schedule_wait(scene_tree* tree, uint64_t record, coro::coroutine_handle<> h, double seconds, clocks c);
void schedule_frame(scene_tree* tree, uint64_t record, coro::coroutine_handle<> h, bool physics);
bool record_alive(uint64_t record);
void resume(uint64_t record, coro::coroutine_handle<> h);
}  // namespace task_detail

struct wait_awaiter {
    double seconds;
    clocks kind;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) {
        auto& p = h.promise();
        task_detail::schedule_wait(task_detail::tree_of(p.owner), p.record, h, seconds, kind);
    }
    void await_resume() const noexcept {}
};

struct frame_awaiter {
    bool physics;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(coro::coroutine_handle<P> h) {
        auto& p = h.promise();
        task_detail::schedule_frame(task_detail::tree_of(p.owner), p.record, h, physics);
    }
    void await_resume() const noexcept {}
};

// Wait this many seconds of the given kind of time.
inline wait_awaiter wait(double seconds, clocks kind = clocks::game) { return {seconds, kind}; }
// Wait until the next process frame (after this frame's updates).
inline frame_awaiter next_frame() { return {false}; }
// Wait until after the next fixed physics step.
inline frame_awaiter next_physics_frame() { return {true}; }

}  // namespace engine
