/*
 * Links owned child nodes into a tree and keeps the scene_tree's records in step with it. A
 * subtree attached inside the tree enters parents first and then gets ready children first;
 * removal runs the exit hooks children first and hands ownership back. Groups and tweens stay with
 * a node while it is outside, are registered on entry and withdrawn on exit. Changes to the
 * hierarchy, sibling order or process mode bump the tree's structure version, which makes its next
 * pass rebuild the cached order.
 */
#include "engine/core/node.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/scene_tree.hpp"
#include "engine/core/task_record.hpp"
#include "engine/core/tween.hpp"

namespace engine {

node::node(std::string name) : id_(object_registry::add(this)), name_(std::move(name)) {}

node::~node() {
    // Tasks first: their frames may hold refs, never raw access after this point.
    tasks_.clear();
    // The tree holds raw tween pointers, so they are withdrawn before the tweens are destroyed.
    for (auto& tw : tweens_)
        if (tree_) tree_->unregister_tween(tw.get());
    tweens_.clear();
    if (tree_) {
        for (auto& g : groups_) tree_->group_remove(g, this);
        tree_->structure_changed();
    }
    // Children go before this node leaves the registry, so their refs to it stay coherent.
    while (!children_.empty()) children_.pop_back();
    object_registry::remove(id_);
}

// Takes ownership; the child must be non-null and have no parent. For A with a child B the order
// is enter A, enter B, ready B, ready A. Outside a tree only the link is made, and entering waits
// until an ancestor is attached.
void node::attach(std::unique_ptr<node> child) {
    assert(child && !child->parent_);
    node* c = child.get();
    c->parent_ = this;
    children_.push_back(std::move(child));
    c->parent_changed();
    if (tree_) {
        tree_->structure_changed();
        c->propagate_enter(tree_);
        c->propagate_ready();
    }
}

std::unique_ptr<node> node::remove_child(node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    // Exit runs while the child is still linked, so its hooks can reach both parent and tree.
    if (tree_) child->propagate_exit();
    std::unique_ptr<node> out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    out->parent_changed();
    if (tree_) tree_->structure_changed();
    return out;
}

void node::move_child(node* child, size_t index) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& p) { return p.get() == child; });
    if (it == children_.end()) return;
    std::unique_ptr<node> tmp = std::move(*it);
    children_.erase(it);
    // Clamped after the erase, so index is the final position: moving A to 2 in A, B, C leaves B,
    // C and gives B, C, A.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(tmp));
    if (tree_) tree_->structure_changed();
}

int node::index_in_parent() const {
    if (!parent_) return -1;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return -1;
}

bool node::is_ancestor_of(const node* other) const {
    for (const node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void node::propagate_enter(scene_tree* t) {
    // Set before the hook, so children added in enter_tree enter through attach; the tree_ test in
    // the last loop then skips them.
    tree_ = t;
    for (auto& g : groups_) t->group_add(g, this);
    for (auto& tw : tweens_) t->register_tween(tw.get());
    enter_tree();
    tree_entered.emit();
    // Copy: enter_tree may add children, which enter on their own.
    std::vector<node*> kids;
    for (auto& c : children_) kids.push_back(c.get());
    for (node* c : kids)
        if (c->parent_ == this && c->tree_ != t) c->propagate_enter(t);
}

void node::propagate_ready() {
    std::vector<node*> kids;
    for (auto& c : children_) kids.push_back(c.get());
    for (node* c : kids)
        if (c->parent_ == this) c->propagate_ready();
    // The flag is not cleared on exit, so ready runs once in a node's life. The walk above still
    // visits the children, which lets ones added while detached get theirs on re-entry.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        ready();
    }
}

void node::propagate_exit() {
    std::vector<node*> kids;
    for (auto& c : children_) kids.push_back(c.get());
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->propagate_exit();
    tree_exiting.emit();
    exit_tree();
    // Withdrawn only after the hooks, which still see the node in its groups. The node's own lists
    // are kept for the next entry.
    if (tree_) {
        for (auto& g : groups_) tree_->group_remove(g, this);
        for (auto& tw : tweens_) tree_->unregister_tween(tw.get());
    }
    tree_ = nullptr;
}

// An empty path gives this node, and among siblings of equal name the first wins. "/root/A/B" is
// cut down to "A/B" and walked from the root; empty parts and "." are skipped, and ".." above the
// root ends in nullptr.
node* node::get_node(std::string_view path) const {
    const node* cur = this;
    if (path.starts_with("/")) {
        if (!tree_) return nullptr;
        cur = tree_->root();
        path.remove_prefix(1);
        if (path.starts_with("root")) {
            path.remove_prefix(4);
            if (path.starts_with("/")) path.remove_prefix(1);
        }
    }
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        const node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
    }
    return const_cast<node*>(cur);
}

// Checks the direct children first, then descends into one child's subtree after another. With
// A/D/X and B/X it returns A/D/X, although B/X is less deep.
node* node::find_child(std::string_view name, bool recursive) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    if (recursive)
        for (auto& c : children_)
            if (node* f = c->find_child(name, true)) return f;
    return nullptr;
}

std::string node::path() const {
    if (!parent_) return "/" + name_;
    return parent_->path() + "/" + name_;
}

void node::add_to_group(const std::string& group) {
    if (is_in_group(group)) return;
    groups_.push_back(group);
    if (tree_) tree_->group_add(group, this);
}

void node::remove_from_group(const std::string& group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end()) return;
    groups_.erase(it);
    if (tree_) tree_->group_remove(group, this);
}

bool node::is_in_group(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

void node::set_process_mode(process_mode m) {
    mode_ = m;
    if (tree_) tree_->structure_changed();
}

// The nearest explicit mode wins, starting with the node itself. The pausable fallback matches the
// one scene_tree::rebuild_order starts from.
process_mode node::effective_mode() const {
    for (const node* n = this; n; n = n->parent_)
        if (n->mode_ != process_mode::inherit) return n->mode_;
    return process_mode::pausable;
}

bool node::can_process() const {
    if (!tree_) return false;
    switch (effective_mode()) {
    case process_mode::always: return true;
    case process_mode::disabled: return false;
    case process_mode::when_paused: return tree_->paused();
    default: return !tree_->paused();
    }
}

void node::queue_free() {
    if (queued_free_) return;
    // The passes in scene_tree test this flag, so the node stops being processed at once, before
    // it is freed.
    queued_free_ = true;
    if (tree_) tree_->queue_free(this);
}

void node::call_deferred(std::function<void()> fn) {
    if (!tree_) return;
    // The id is captured instead of this, because the node may be freed before the deferred call
    // runs.
    uint64_t me = id_;
    tree_->call_deferred([me, fn = std::move(fn)] {
        if (object_registry::alive(me)) fn();
    });
}

void node::start(task t) {
    if (t.done()) return;
    drop_finished_tasks();
    auto rec = std::make_unique<task_record>(std::move(t));
    auto h = rec->root.get_handle();
    // Record id and owner are set, and the record stored in tasks_, before the first resume, so
    // the task is already bound to this node when it runs.
    h.promise().record = rec->id;
    h.promise().owner = this;
    uint64_t rid = rec->id;
    tasks_.push_back(std::move(rec));
    task_detail::resume(rid, h);
}

size_t node::running_tasks() const {
    size_t n = 0;
    for (auto& r : tasks_)
        if (!r->root.done()) ++n;
    return n;
}

void node::drop_finished_tasks() {
    std::erase_if(tasks_, [](auto& r) { return r->root.done(); });
}

tween& node::create_tween() {
    // Prunes tweens that are finished or invalid, but spares one that is in its step, since
    // destroying it would pull the object from under its own call. References from earlier calls
    // end when their tween is pruned here.
    std::erase_if(tweens_, [this](auto& tw) {
        if ((tw->is_valid() && tw->is_running()) || tw->in_step()) return false;
        if (tree_) tree_->unregister_tween(tw.get());
        return true;
    });
    tweens_.push_back(std::make_unique<tween>(this));
    tween* tw = tweens_.back().get();
    if (tree_) tree_->register_tween(tw);
    return *tw;
}

}  // namespace engine
