// The scene-tree node: name, parent, owned children, groups, process mode and the virtual hooks.
//   auto* kind = parent->add_child(std::make_unique<engine::node>("Figur"));
//   kind->add_to_group("gegner");
//   node* v = root->get_node("Umgebung/Stadt/Verkehr");   // nullptr when absent: skip
//   kind->queue_free();                                     // freed at the end of the pass
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"

namespace engine {

class scene_tree;
class input_event;
class tween;
class node_3d;

enum class process_mode { inherit, pausable, when_paused, always, disabled };

class node {
public:
    explicit node(std::string name = "");
    virtual ~node();
    node(const node&) = delete;
    node& operator=(const node&) = delete;

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // ---- hierarchy
    node* parent() const { return parent_; }
    scene_tree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    template <class T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        attach(std::unique_ptr<node>(std::move(child)));
        return raw;
    }
    template <class T, class... A>
    T* make_child(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    // Detaches a child (leaving the tree) and hands it back; dropping it frees it at once.
    std::unique_ptr<node> remove_child(node* child);
    void move_child(node* child, size_t index);
    size_t child_count() const { return children_.size(); }
    node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<node>>& children() const { return children_; }
    int index_in_parent() const;
    bool is_ancestor_of(const node* other) const;

    // ---- lookups (nullptr when absent)
    // Relative path "A/B", ".." for the parent, leading "/root/..." for an absolute path.
    node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    node* find_child(std::string_view name, bool recursive = true) const;
    template <class T>
    T* find_child_of_type(bool recursive = true) const {
        for (auto& c : children_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
            if (recursive)
                if (auto* t = c->template find_child_of_type<T>(true)) return t;
        }
        return nullptr;
    }
    template <class T>
    void find_children_of_type(std::vector<T*>& out, bool recursive = true) const {
        for (auto& c : children_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            if (recursive) c->find_children_of_type<T>(out, true);
        }
    }
    std::string path() const;

    // ---- groups
    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(std::string_view group) const;
    const std::vector<std::string>& groups() const { return groups_; }

    // ---- processing
    void set_process_mode(process_mode m);
    process_mode get_process_mode() const { return mode_; }
    // Whether this node runs now, given the tree's pause and the inherited mode.
    bool can_process() const;
    process_mode effective_mode() const;
    void set_process(bool on) { process_on_ = on; }
    bool is_processing() const { return process_on_; }
    void set_physics_process(bool on) { physics_on_ = on; }
    bool is_physics_processing() const { return physics_on_; }
    void set_process_input(bool on) { input_on_ = on; }
    void set_process_unhandled_input(bool on) { unhandled_input_on_ = on; }

    // ---- lifetime
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }
    // Runs fn at the end of the frame, unless this node is gone by then.
    void call_deferred(std::function<void()> fn);

    // ---- tasks and tweens, bound to this node's life
    void start(task t);
    size_t running_tasks() const;
    tween& create_tween();

    // ---- metadata
    void set_meta(const std::string& key, std::any value) { meta_[key] = std::move(value); }
    bool has_meta(const std::string& key) const { return meta_.count(key) != 0; }
    template <class T>
    T get_meta(const std::string& key, T fallback) const {
        auto it = meta_.find(key);
        if (it == meta_.end()) return fallback;
        if (auto* v = std::any_cast<T>(&it->second)) return *v;
        return fallback;
    }
    void remove_meta(const std::string& key) { meta_.erase(key); }

    signal<> tree_entered;
    signal<> tree_exiting;

    // Cheap cast for the 3D layer, which walks parents often.
    virtual node_3d* as_node_3d() { return nullptr; }
    virtual const node_3d* as_node_3d() const { return nullptr; }

protected:
    // The parent changed (attached, detached or moved to another parent).
    virtual void parent_changed() {}
    virtual void enter_tree() {}
    virtual void ready() {}
    virtual void exit_tree() {}
    virtual void process(double /*dt*/) {}
    virtual void physics_process(double /*dt*/) {}
    virtual void input(input_event& /*e*/) {}
    virtual void unhandled_input(input_event& /*e*/) {}

private:
    friend class scene_tree;
    struct task_record;

    void attach(std::unique_ptr<node> child);
    void propagate_enter(scene_tree* t);
    void propagate_ready();
    void propagate_exit();
    void drop_finished_tasks();

    uint64_t id_;
    std::string name_;
    node* parent_ = nullptr;
    scene_tree* tree_ = nullptr;
    std::vector<std::unique_ptr<node>> children_;
    std::vector<std::string> groups_;
    process_mode mode_ = process_mode::inherit;
    bool process_on_ = true;
    bool physics_on_ = true;
    bool input_on_ = true;
    bool unhandled_input_on_ = true;
    bool queued_free_ = false;
    bool ready_done_ = false;
    std::vector<std::unique_ptr<task_record>> tasks_;
    std::vector<std::unique_ptr<tween>> tweens_;
    std::unordered_map<std::string, std::any> meta_;
};

template <class T>
ref<T>::ref(T* p) : id_(p ? static_cast<const node*>(p)->id() : 0), ptr_(p) {}

}  // namespace engine
