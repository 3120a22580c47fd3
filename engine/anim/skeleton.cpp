/*
 * Keeps local bone poses and derives from them the global poses that skins and attachments follow.
 * A pose setter marks the globals dirty and, inside the tree, queues one deferred update(). That
 * update runs the modifiers, computes the globals, restores the unmodified local pose and then
 * notifies the followers. Followers register through link() and unlink() as raw pointers, so both
 * sides must cut the link when they go.
 */
#include "engine/anim/skeleton.hpp"

#include <algorithm>

#include "engine/anim/bone_attachment.hpp"
#include "engine/anim/model_mesh.hpp"
#include "engine/anim/skeleton_modifier.hpp"

namespace engine {

skeleton::~skeleton() {
    // Children outlive this part of the object by a moment; cut their links first.
    for (auto* a : attachments_) a->skeleton_ = nullptr;
    for (auto* m : modifiers_) m->skeleton_ = nullptr;
    for (auto* m : skins_) m->skeleton_ = nullptr;
}

// Returns the new index, or -1 with nothing changed when the name is taken or the parent is not
// yet present. The parent check guarantees that a parent's index is lower than its child's, which
// compute_globals() depends on.
int skeleton::add_bone(const std::string& name, int parent, const bone_transform& rest) {
    if (parent >= bone_count() || parent < -1 || by_name_.count(name)) return -1;
    int i = bone_count();
    bones_.push_back({name, parent, rest});
    pose_.push_back(rest);
    global_.emplace_back(1.f);
    by_name_.emplace(name, i);
    pose_changed();
    // Attachments linked before their bone existed get another chance to find it.
    for (auto* a : attachments_)
        if (a->bone_ < 0) a->resolve();
    return i;
}

int skeleton::find_bone(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? -1 : it->second;
}

int skeleton::find_bone_ending_with(std::string_view suffix) const {
    for (int i = 0; i < bone_count(); ++i)
        if (std::string_view(bones_[i].name).ends_with(suffix)) return i;
    return -1;
}

// Leaves the current pose alone; the new rest reaches it through reset_pose().
void skeleton::set_bone_rest(int i, const bone_transform& t) { bones_[i].rest = t; }

glm::mat4 skeleton::bone_global_rest(int i) const {
    glm::mat4 m = bones_[i].rest.matrix();
    for (int p = bones_[i].parent; p >= 0; p = bones_[p].parent) m = bones_[p].rest.matrix() * m;
    return m;
}

// Many setter calls in one frame share a single queued update, because update_pending_ blocks
// further ones. Outside the tree nothing is queued, but needs_update_ stays set for process() to
// pick up.
void skeleton::pose_changed() {
    globals_dirty_ = true;
    ++pose_version_;
    needs_update_ = true;
    if (!in_update_ && !update_pending_ && is_inside_tree()) schedule_update();
}

void skeleton::schedule_update() {
    update_pending_ = true;
    call_deferred([this] {
        // Reads the time when the deferred call runs, not when it was queued, and clears it so
        // that no interval is delivered twice.
        double d = last_dt_;
        last_dt_ = 0;
        update(d);
    });
}

void skeleton::set_bone_pose(int i, const bone_transform& t) {
    pose_[i] = t;
    pose_changed();
}
void skeleton::set_bone_pose_position(int i, const glm::vec3& p) {
    pose_[i].position = p;
    pose_changed();
}
void skeleton::set_bone_pose_rotation(int i, const glm::quat& q) {
    pose_[i].rotation = q;
    pose_changed();
}
void skeleton::set_bone_pose_scale(int i, const glm::vec3& s) {
    pose_[i].scale = s;
    pose_changed();
}

void skeleton::reset_pose() {
    for (size_t i = 0; i < bones_.size(); ++i) pose_[i] = bones_[i].rest;
    pose_changed();
}

// One forward pass is enough, as global_[p] is already final when a child reads it. For a chain 0,
// 1, 2, bone 2 needs only global_[1] times its own local matrix.
void skeleton::compute_globals() const {
    const size_t n = bones_.size();
    for (size_t i = 0; i < n; ++i) {
        glm::mat4 local = pose_[i].matrix();
        int p = bones_[i].parent;
        global_[i] = p < 0 ? local : global_[p] * local;
    }
    globals_dirty_ = false;
}

const glm::mat4& skeleton::bone_global_pose(int i) const {
    // Inside update() the globals are not recomputed on reading, so every modifier sees the pose
    // from before the modifiers ran.
    if (globals_dirty_ && !in_update_) compute_globals();
    return global_[i];
}

const std::vector<glm::mat4>& skeleton::global_poses() const {
    if (globals_dirty_ && !in_update_) compute_globals();
    return global_;
}

void skeleton::update(double dt) {
    update_pending_ = false;
    bool modified = false;
    if (!modifiers_.empty()) {
        // Modifiers bend a copy of the frame's pose; the clip pose itself stays as it was.
        std::vector<bone_transform> saved = pose_;
        in_update_ = true;  // the modifiers' own pose changes queue nothing
        compute_globals();  // modifiers may read the unmodified global pose
        // Iterates over a copy, so a modifier that links or unlinks during modify() does not
        // disturb the loop.
        for (auto* m : std::vector<skeleton_modifier*>(modifiers_))
            if (m->active) {
                m->modify(*this, dt);
                modified = true;
            }
        if (modified) {
            compute_globals();
            // Restored only after the globals are computed: they keep the bend, while the local
            // pose returns to its former values and bends cannot pile up. The dirty flag must then
            // stay false, or the next read would recompute the globals without the bend.
            pose_ = std::move(saved);
        }
        in_update_ = false;
    }
    if (!modified && globals_dirty_) compute_globals();
    // The global pose now holds the modified frame; keep it until the pose changes again.
    globals_dirty_ = false;
    needs_update_ = false;
    // Raised before the skins refresh, so they store the finished version and skin_matrices() does
    // not repeat the work.
    ++pose_version_;
    for (auto* m : skins_) m->refresh_skin();
    for (auto* a : std::vector<bone_attachment*>(attachments_)) a->follow();
}

void skeleton::process(double dt) {
    last_dt_ += dt;
    // With modifiers present an update is queued even if no bone moved, since their result may
    // depend on time.
    if ((needs_update_ || !modifiers_.empty()) && !update_pending_) schedule_update();
}

void skeleton::link(bone_attachment* a) {
    if (std::find(attachments_.begin(), attachments_.end(), a) == attachments_.end()) attachments_.push_back(a);
}
void skeleton::unlink(bone_attachment* a) { std::erase(attachments_, a); }
void skeleton::link(skeleton_modifier* m) {
    if (std::find(modifiers_.begin(), modifiers_.end(), m) == modifiers_.end()) modifiers_.push_back(m);
}
void skeleton::unlink(skeleton_modifier* m) { std::erase(modifiers_, m); }
void skeleton::link(model_mesh* m) {
    if (std::find(skins_.begin(), skins_.end(), m) == skins_.end()) skins_.push_back(m);
}
void skeleton::unlink(model_mesh* m) { std::erase(skins_, m); }

}  // namespace engine
