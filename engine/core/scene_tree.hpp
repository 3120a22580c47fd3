// The scene tree: the root node, groups, pause, the global time scale, timers, tasks, tweens,
// deferred calls and deferred frees. main_loop drives it; tests tick it by hand:
//   engine::scene_tree tree;
//   tree.root()->make_child<my_node>();
//   tree.physics_frame(1.0 / 60);   // one fixed step
//   tree.process_frame(1.0 / 60);   // one frame: process, timers, tweens, tasks, deferred, frees
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include "engine/core/coroutine.hpp"

#include "engine/core/clocks.hpp"
#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {

class tween;

// A one-shot timer created by the tree; connect to `timeout` or await it in a task.
class scene_tree_timer {
public:
    double time_left = 0;
    clocks kind = clocks::game;
    signal<> timeout;
    bool fired = false;
};

class scene_tree {
public:
    scene_tree();
    ~scene_tree();
    scene_tree(const scene_tree&) = delete;
    scene_tree& operator=(const scene_tree&) = delete;

    node* root() const { return root_.get(); }
    node* get_node(std::string_view path) const;  // relative to the root

    // ---- groups (members in the order they joined)
    node* first_in_group(std::string_view group) const;
    template <class T>
    T* first_in_group_as(std::string_view group) const {
        for (node* n : members_view(group))
            if (auto* t = dynamic_cast<T*>(n)) return t;
        return nullptr;
    }
    std::vector<node*> group_members(std::string_view group) const;  // a copy
    // The live member list, for a read-only walk in a hot path: nothing may join or leave the
    // group while it is walked.
    const std::vector<node*>& group_view(std::string_view group) const { return members_view(group); }
    size_t group_size(std::string_view group) const;
    void call_group(std::string_view group, const std::function<void(node*)>& fn);

    // ---- pause and time
    void set_paused(bool p);
    bool paused() const { return paused_; }
    void set_time_scale(double s) { time_scale_ = s < 0 ? 0 : s; }
    double time_scale() const { return time_scale_; }
    double real_delta() const { return real_delta_; }  // last frame, unscaled
    // Seconds of real time over all frames so far: runs in pause, ignores the time scale.
    // Shaders animate by it.
    double real_time() const { return real_time_; }
    double physics_step() const { return physics_step_; }  // last step, unscaled
    uint64_t frame_count() const { return frames_; }
    uint64_t physics_frame_count() const { return physics_frames_; }
    signal<bool> paused_changed;

    // ---- driving (main_loop or a test calls these)
    void physics_frame(double step_seconds);  // unscaled step length; nodes get it scaled
    void process_frame(double real_seconds);  // unscaled frame length; nodes get it scaled
    void propagate_input(input_event& e);     // input, then the gui hook, then unhandled input
    std::function<void(input_event&)> gui_input_hook;

    // ---- timers and deferred work
    std::shared_ptr<scene_tree_timer> create_timer(double seconds, clocks kind = clocks::game);
    void call_deferred(std::function<void()> fn);
    void queue_free(node* n);
    // Replace the current scene (every child of the root) by what the factory builds,
    // at the end of the frame. Class-level state lives outside the tree and survives.
    void change_scene(std::function<void(node* root)> build);
    void reload_scene();
    // What a reload builds again, for a scene built directly at start-up; changes nothing now.
    void set_scene_builder(std::function<void(node* root)> build) { scene_builder_ = std::move(build); }

    // ---- services: one object per type that engine modules share (renderer, physics, ...)
    template <class T>
    void set_service(T* s) {
        services_[std::type_index(typeid(T))] = s;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- internals used by node, task and tween
    void group_add(const std::string& g, node* n);
    void group_remove(const std::string& g, node* n);
    void structure_changed() { ++structure_version_; }
    void register_tween(tween* tw);
    void unregister_tween(tween* tw);
    void schedule_wait(uint64_t record, coro::coroutine_handle<> h, double seconds, clocks c);
    void schedule_frame(uint64_t record, coro::coroutine_handle<> h, bool physics);

private:
    struct waiting {
        uint64_t record;
        coro::coroutine_handle<> h;
        double left;
        clocks kind;
    };
    struct frame_wait {
        uint64_t record;
        coro::coroutine_handle<> h;
    };
    struct entry {
        node* n;
        uint64_t id;
        process_mode mode;  // effective
    };
    const std::vector<node*>& members_view(std::string_view group) const;
    void rebuild_order();
    bool may_run(const entry& e) const;
    template <class F>
    void for_each_runnable(F&& fn);
    void advance_timers(double real_seconds);
    void advance_tweens(double real_seconds);
    void flush_deferred();
    void flush_frees();
    static double scaled_for(clocks c, double real_seconds, double scale);

    std::unique_ptr<node> root_;
    std::unordered_map<std::string, std::vector<node*>> groups_;
    std::vector<entry> order_;
    uint64_t order_version_ = ~0ull;
    uint64_t structure_version_ = 0;
    bool paused_ = false;
    double time_scale_ = 1.0;
    double real_delta_ = 0;
    double real_time_ = 0;
    double physics_step_ = 1.0 / 60;
    uint64_t frames_ = 0, physics_frames_ = 0;
    std::vector<std::shared_ptr<scene_tree_timer>> timers_;
    std::vector<waiting> waits_;
    std::vector<frame_wait> frame_waits_, physics_waits_;
    std::vector<tween*> tweens_;
    std::vector<std::function<void()>> deferred_;
    std::vector<uint64_t> free_queue_;
    std::function<void(node*)> scene_builder_;
    bool scene_change_pending_ = false;
    std::unordered_map<std::type_index, void*> services_;
};

}  // namespace engine
