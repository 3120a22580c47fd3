// A mesh of an imported model placed in the scene: a mesh_instance that shares the imported
// mesh with every other instance and, when skinned, follows a skeleton. The skeleton hands it
// a new pose each frame; it turns that into the per-joint matrices (mesh space) of its
// bone_pose, which the renderer uploads as the bone texture.
//   auto* body = fig->get_node_as<engine::model_mesh>("Armature/Body");
//   body->set_surface_material(0, my_material);     // per-surface override, from mesh_instance
//   const auto& palette = body->skin_matrices();
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/imported_mesh.hpp"
#include "engine/scene3d/mesh_instance.hpp"

namespace engine {

class skeleton;
class bone_pose;

class model_mesh : public mesh_instance {
public:
    explicit model_mesh(std::string name = "Mesh", std::shared_ptr<const imported_mesh> mesh = nullptr);
    ~model_mesh() override;

    const std::shared_ptr<const imported_mesh>& imported() const { return imported_; }
    size_t surface_count() const;

    // ---- skin
    void set_skeleton(skeleton* s);
    skeleton* get_skeleton() const { return skeleton_; }
    bool skinned() const { return imported_ && imported_->skinned(); }
    // Joint matrices in this mesh's space, brought up to date with the skeleton's pose.
    const std::vector<glm::mat4>& skin_matrices();
    // The same into a caller's buffer, without touching this mesh.
    void compute_skin_matrices(std::vector<glm::mat4>& out) const;

    // The rest-pose box in this node's space.
    aabb box() const { return imported_ ? imported_->box() : aabb{}; }

private:
    friend class skeleton;
    void refresh_skin();

    std::shared_ptr<const imported_mesh> imported_;
    std::shared_ptr<bone_pose> pose_;
    skeleton* skeleton_ = nullptr;
    std::vector<int> joint_bones_;  // joint -> bone index (-1: not in the skeleton)
    uint64_t skin_version_ = ~0ull;
};

}  // namespace engine
