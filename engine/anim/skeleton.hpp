// A skeleton: bones with a parent, a rest transform and a pose (both local), and the global
// pose of every bone in the skeleton's own space. Clips write the pose; skinned meshes, bone
// attachments and modifiers read the global pose, which is finished once a frame.
//   auto* sk = figur->make_child<engine::skeleton>("Skeleton");
//   int hips = sk->add_bone("mixamorig:Hips", -1, rest);
//   sk->set_bone_pose_rotation(hips, q);
//   glm::mat4 g = sk->bone_global_pose(sk->find_bone("mixamorig:Head"));
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/bone_transform.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class bone_attachment;
class model_mesh;
class skeleton_modifier;

class skeleton : public node_3d {
public:
    explicit skeleton(std::string name = "Skeleton") : node_3d(std::move(name)) {}
    ~skeleton() override;

    // ---- bones. A parent must come before its children; -1 means a root bone.
    int add_bone(const std::string& name, int parent = -1, const bone_transform& rest = {});
    int bone_count() const { return static_cast<int>(bones_.size()); }
    int find_bone(std::string_view name) const;  // -1 when absent
    // The first bone whose name ends with `suffix` ("Hips", "Head"), or -1.
    int find_bone_ending_with(std::string_view suffix) const;
    const std::string& bone_name(int i) const { return bones_[i].name; }
    int bone_parent(int i) const { return bones_[i].parent; }

    const bone_transform& bone_rest(int i) const { return bones_[i].rest; }
    void set_bone_rest(int i, const bone_transform& t);
    glm::mat4 bone_global_rest(int i) const;

    // ---- pose (local to the parent bone)
    const bone_transform& bone_pose(int i) const { return pose_[i]; }
    void set_bone_pose(int i, const bone_transform& t);
    void set_bone_pose_position(int i, const glm::vec3& p);
    void set_bone_pose_rotation(int i, const glm::quat& q);
    void set_bone_pose_scale(int i, const glm::vec3& s);
    void reset_pose();  // every bone back to its rest

    // Global pose in the skeleton's space. While a frame's pose is still open this is the
    // pose as set so far, without modifiers; after update() it is the finished pose.
    const glm::mat4& bone_global_pose(int i) const;
    const std::vector<glm::mat4>& global_poses() const;
    // World transform of a bone.
    glm::mat4 bone_world_pose(int i) const { return global_transform() * bone_global_pose(i); }

    // Finishes the frame's pose: modifiers run on a copy of the pose, the global pose is
    // computed, skinned meshes and attachments follow. The tree calls it once a frame; tests and tools may call it.
    void update(double dt = 0);
    // Bumped by every pose change and every finished pose; skins compare it.
    uint64_t pose_version() const { return pose_version_; }

protected:
    void process(double dt) override;

private:
    friend class bone_attachment;
    friend class skeleton_modifier;
    friend class model_mesh;
    struct bone {
        std::string name;
        int parent;
        bone_transform rest;
    };
    void pose_changed();
    void schedule_update();
    void compute_globals() const;
    void link(bone_attachment* a);
    void unlink(bone_attachment* a);
    void link(skeleton_modifier* m);
    void unlink(skeleton_modifier* m);
    void link(model_mesh* m);
    void unlink(model_mesh* m);

    std::vector<bone> bones_;
    std::vector<bone_transform> pose_;
    std::unordered_map<std::string, int> by_name_;
    mutable std::vector<glm::mat4> global_;
    mutable bool globals_dirty_ = true;
    bool update_pending_ = false;  // a deferred update is queued for this frame
    bool needs_update_ = true;
    bool in_update_ = false;
    uint64_t pose_version_ = 0;
    double last_dt_ = 0;
    std::vector<bone_attachment*> attachments_;
    std::vector<skeleton_modifier*> modifiers_;
    std::vector<model_mesh*> skins_;
};

}  // namespace engine
