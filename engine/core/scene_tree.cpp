/*
 * Drives nodes, timers, tweens and waiting tasks from two entry points, physics_frame and
 * process_frame. Both walk a cached depth-first order, rebuilt when the structure version has
 * moved, and later resume the tasks waiting for that kind of frame. process_frame runs in a fixed
 * order: nodes, timers and timed waits, tweens, frame waits, deferred calls, frees, and last a
 * pending scene change. Lists that callbacks may change are copied or moved out before they are
 * walked, and cached entries and queued frees carry node ids so that dead nodes can be recognised.
 */
#include "engine/core/scene_tree.hpp"

#include <algorithm>

#include "engine/core/input_event.hpp"
#include "engine/core/task.hpp"
#include "engine/core/tween.hpp"

namespace engine {

namespace {
const std::vector<node*> EMPTY_GROUP;
// Sums of frame times drift by a few ulps; a wait that is due within this counts as due.
constexpr double TIME_EPSILON = 1e-9;
}  // namespace

scene_tree::scene_tree() : root_(std::make_unique<node>("root")) {
    root_->propagate_enter(this);
    root_->propagate_ready();
}

scene_tree::~scene_tree() {
    // Leave the tree cleanly so that exit hooks run with a valid tree.
    std::vector<node*> kids;
    for (auto& c : root_->children()) kids.push_back(c.get());
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) root_->remove_child(*it);
    // Reset by hand because root_ is declared first and would otherwise be destroyed last, after
    // the groups and tween list that its destructor still reaches through tree_.
    root_.reset();
}

node* scene_tree::get_node(std::string_view path) const { return root_->get_node(path); }

const std::vector<node*>& scene_tree::members_view(std::string_view group) const {
    auto it = groups_.find(std::string(group));
    return it == groups_.end() ? EMPTY_GROUP : it->second;
}

node* scene_tree::first_in_group(std::string_view group) const {
    auto& m = members_view(group);
    return m.empty() ? nullptr : m.front();
}

std::vector<node*> scene_tree::group_members(std::string_view group) const { return members_view(group); }

size_t scene_tree::group_size(std::string_view group) const { return members_view(group).size(); }

void scene_tree::call_group(std::string_view group, const std::function<void(node*)>& fn) {
    std::vector<uint64_t> ids;
    std::vector<node*> copy = members_view(group);
    // Ids are read up front, while the nodes are surely alive; fn may free later members, and the
    // alive test below must come before their pointers are used.
    for (node* n : copy) ids.push_back(n->id());
    for (size_t i = 0; i < copy.size(); ++i)
        if (object_registry::alive(ids[i]) && copy[i]->tree() == this) fn(copy[i]);
}

void scene_tree::group_add(const std::string& g, node* n) {
    auto& v = groups_[g];
    if (std::find(v.begin(), v.end(), n) == v.end()) v.push_back(n);
}

void scene_tree::group_remove(const std::string& g, node* n) {
    auto it = groups_.find(g);
    if (it == groups_.end()) return;
    std::erase(it->second, n);
    // Erasing the emptied entry ends any reference handed out by group_view for this group.
    if (it->second.empty()) groups_.erase(it);
}

void scene_tree::set_paused(bool p) {
    if (p == paused_) return;
    paused_ = p;
    paused_changed.emit(p);
}

double scene_tree::scaled_for(clocks c, double real_seconds, double scale) {
    return follows_time_scale(c) ? real_seconds * scale : real_seconds;
}

void scene_tree::rebuild_order() {
    order_.clear();
    // Depth-first, parents before children, with the inherited mode resolved on the way.
    struct frame {
        node* n;
        process_mode inherited;
    };
    std::vector<frame> stack{{root_.get(), process_mode::pausable}};
    while (!stack.empty()) {
        frame f = stack.back();
        stack.pop_back();
        process_mode m = f.n->get_process_mode() == process_mode::inherit ? f.inherited : f.n->get_process_mode();
        order_.push_back({f.n, f.n->id(), m});
        auto& kids = f.n->children();
        // Pushed in reverse so that the first child is popped first. The resolved mode travels
        // along: an inheriting child of an "always" node is stored as "always".
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({it->get(), m});
    }
    order_version_ = structure_version_;
}

bool scene_tree::may_run(const entry& e) const {
    switch (e.mode) {
    case process_mode::always: return true;
    case process_mode::disabled: return false;
    case process_mode::when_paused: return paused_;
    default: return !paused_;
    }
}

template <class F>
void scene_tree::for_each_runnable(F&& fn) {
    if (order_version_ != structure_version_) rebuild_order();
    // Iterate over a copy: nodes added during the pass wait for the next one, and nodes that die
    // during the pass are skipped (checked only once anything has died).
    std::vector<entry> copy = order_;
    uint64_t removals = object_registry::removals();
    for (auto& e : copy) {
        // The id lookup must come before e.n is touched. Modes are those of the last rebuild,
        // while paused_ is read live, so a node that pauses the tree stops the pausable nodes
        // after it in the same pass.
        if (object_registry::removals() != removals && !object_registry::alive(e.id)) continue;
        if (e.n->tree() != this || e.n->is_queued_for_deletion() || !may_run(e)) continue;
        fn(e.n);
    }
}

void scene_tree::physics_frame(double step_seconds) {
    physics_step_ = step_seconds;
    ++physics_frames_;
    double dt = step_seconds * time_scale_;
    for_each_runnable([dt](node* n) {
        if (n->is_physics_processing()) n->physics_process(dt);
    });
    // Moved out first, so a task that waits for another physics frame lands in the emptied list
    // and resumes in the next step.
    auto waits = std::move(physics_waits_);
    physics_waits_.clear();
    for (auto& w : waits) task_detail::resume(w.record, w.h);
}

void scene_tree::process_frame(double real_seconds) {
    real_delta_ = real_seconds;
    real_time_ += real_seconds;
    ++frames_;
    double dt = real_seconds * time_scale_;
    for_each_runnable([dt](node* n) {
        if (n->is_processing()) n->process(dt);
    });
    advance_timers(real_seconds);
    advance_tweens(real_seconds);
    auto waits = std::move(frame_waits_);
    frame_waits_.clear();
    for (auto& w : waits) task_detail::resume(w.record, w.h);
    flush_deferred();
    flush_frees();
    if (scene_change_pending_) {
        // Cleared before the teardown, so a change requested by an exit hook stays pending for the
        // next frame.
        scene_change_pending_ = false;
        std::vector<node*> kids;
        for (auto& c : root_->children()) kids.push_back(c.get());
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) root_->remove_child(*it);
        if (scene_builder_) scene_builder_(root_.get());
    }
}

void scene_tree::advance_timers(double real_seconds) {
    // Timers made by callbacks during this pass start counting next frame.
    auto timers = timers_;
    for (auto& t : timers) {
        if (t->fired || (paused_ && !runs_while_paused(t->kind))) continue;
        // With a time scale of 0.5, a 0.016 s frame takes 0.008 s off a timer whose clock follows
        // the scale and 0.016 s off one that does not.
        t->time_left -= scaled_for(t->kind, real_seconds, time_scale_);
        // One second counted down in ten steps of 0.1 leaves about 1.4e-16 instead of 0; without
        // the tolerance the timer would fire a frame late.
        if (t->time_left <= TIME_EPSILON) {
            t->fired = true;
            t->timeout.emit();
        }
    }
    std::erase_if(timers_, [](auto& t) { return t->fired; });

    // Due waits are collected and erased before any task resumes, because a resumed task may call
    // schedule_wait and grow waits_ during the walk.
    std::vector<waiting> due;
    for (auto& w : waits_) {
        if (paused_ && !runs_while_paused(w.kind)) continue;
        w.left -= scaled_for(w.kind, real_seconds, time_scale_);
        if (w.left <= TIME_EPSILON) due.push_back(w);
    }
    std::erase_if(waits_, [](auto& w) { return w.left <= TIME_EPSILON || !task_detail::record_alive(w.record); });
    for (auto& w : due) task_detail::resume(w.record, w.h);
}

void scene_tree::advance_tweens(double real_seconds) {
    auto list = tweens_;
    for (tween* tw : list) {
        // An earlier step may have destroyed this tween. Owners unregister tweens before
        // destroying them, so the pointer is looked up in the live list before it is used.
        if (std::find(tweens_.begin(), tweens_.end(), tw) == tweens_.end()) continue;
        if (paused_ && !runs_while_paused(tw->clock())) continue;
        if (!tw->step(scaled_for(tw->clock(), real_seconds, time_scale_))) unregister_tween(tw);
    }
}

void scene_tree::register_tween(tween* tw) {
    // Tweens that are not running are ignored, and the search keeps one from being listed, and so
    // stepped, twice.
    if (tw->is_running() && std::find(tweens_.begin(), tweens_.end(), tw) == tweens_.end()) tweens_.push_back(tw);
}

void scene_tree::unregister_tween(tween* tw) { std::erase(tweens_, tw); }

void scene_tree::schedule_wait(uint64_t record, coro::coroutine_handle<> h, double seconds, clocks c) {
    waits_.push_back({record, h, seconds, c});
}

void scene_tree::schedule_frame(uint64_t record, coro::coroutine_handle<> h, bool physics) {
    (physics ? physics_waits_ : frame_waits_).push_back({record, h});
}

std::shared_ptr<scene_tree_timer> scene_tree::create_timer(double seconds, clocks kind) {
    auto t = std::make_shared<scene_tree_timer>();
    t->time_left = seconds;
    t->kind = kind;
    timers_.push_back(t);
    return t;
}

void scene_tree::call_deferred(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

void scene_tree::flush_deferred() {
    // Calls queued by deferred calls run in the same flush, up to a bound against endless chains.
    for (int round = 0; round < 8 && !deferred_.empty(); ++round) {
        auto calls = std::move(deferred_);
        deferred_.clear();
        for (auto& fn : calls) fn();
    }
}

// Stores the id, so a node freed by other means before the flush is simply not found.
void scene_tree::queue_free(node* n) { free_queue_.push_back(n->id()); }

void scene_tree::flush_frees() {
    for (int round = 0; round < 8 && !free_queue_.empty(); ++round) {
        auto ids = std::move(free_queue_);
        free_queue_.clear();
        for (uint64_t id : ids) {
            node* n = object_registry::find(id);
            // If parent and child are both queued, freeing the parent takes the child along, and
            // the child's id then finds nothing. The root is not freed here.
            if (!n || n == root_.get()) continue;
            if (node* p = n->parent()) {
                auto owned = p->remove_child(n);  // dropped here: freed with its subtree
            }
        }
    }
}

void scene_tree::change_scene(std::function<void(node* root)> build) {
    scene_builder_ = std::move(build);
    scene_change_pending_ = true;
}

// Runs the last stored builder again at the end of process_frame; with none set, the root is just
// emptied.
void scene_tree::reload_scene() { scene_change_pending_ = true; }

void scene_tree::propagate_input(input_event& e) {
    if (order_version_ != structure_version_) rebuild_order();
    // Both passes share this snapshot, so nodes added by a handler do not see the current event.
    std::vector<entry> copy = order_;
    // Deepest and last-added first, as players expect from overlays on top.
    auto pass = [&](bool unhandled) {
        for (auto it = copy.rbegin(); it != copy.rend() && !e.handled; ++it) {
            // Checked for each entry, since a handler may free nodes further down the list.
            if (!object_registry::alive(it->id)) continue;
            node* n = it->n;
            if (n->tree() != this || !may_run(*it)) continue;
            if (unhandled) {
                if (n->unhandled_input_on_) n->unhandled_input(e);
            } else if (n->input_on_) {
                n->input(e);
            }
        }
    };
    // Setting e.handled stops the running pass at once and also skips the stages after it.
    pass(false);
    if (!e.handled && gui_input_hook) gui_input_hook(e);
    if (!e.handled) pass(true);
}

}  // namespace engine
