// A mesh of an imported model placed in the scene. It shares the imported mesh data with every
// other instance, may override the material of each surface, and, when skinned, follows a
// skeleton: skin_matrices() are the per-joint matrices (mesh space) a skinning shader needs.
//   auto* m = figur->find_child("Body")->as_node_3d();
//   auto* mm = dynamic_cast<engine::model_mesh*>(m);
//   mm->set_surface_override_material(0, my_material);
//   const auto& palette = mm->skin_matrices();
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/imported_mesh.hpp"
#include "engine/core/ref.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class skeleton;

class model_mesh : public node_3d {
public:
    explicit model_mesh(std::string name = "Mesh", std::shared_ptr<const imported_mesh> mesh = nullptr);

    const std::shared_ptr<const imported_mesh>& mesh() const { return mesh_; }
    void set_mesh(std::shared_ptr<const imported_mesh> m);
    int surface_count() const { return mesh_ ? static_cast<int>(mesh_->surfaces.size()) : 0; }

    // ---- materials: the override when set, else the surface's own
    void set_surface_override_material(int surface, std::shared_ptr<imported_material> m);
    std::shared_ptr<imported_material> surface_override_material(int surface) const;
    std::shared_ptr<imported_material> active_material(int surface) const;

    // ---- skin
    void set_skeleton(skeleton* s);
    skeleton* get_skeleton() const { return skeleton_.get(); }
    bool skinned() const { return mesh_ && mesh_->skinned(); }
    // Joint matrices in this mesh's space, recomputed when the skeleton's pose moved on.
    const std::vector<glm::mat4>& skin_matrices();
    // The same without the cache, into a caller's buffer (benchmarks, many figures at once).
    void compute_skin_matrices(std::vector<glm::mat4>& out) const;

    // The rest-pose box in this node's space.
    bounding_box box() const { return mesh_ ? mesh_->box : bounding_box{}; }

private:
    void resolve_joints();

    std::shared_ptr<const imported_mesh> mesh_;
    std::vector<std::shared_ptr<imported_material>> overrides_;
    ref<skeleton> skeleton_;
    std::vector<int> joint_bones_;  // joint -> bone index (-1: not in the skeleton)
    std::vector<glm::mat4> skin_;
    uint64_t skin_version_ = ~0ull;
    uint64_t skin_transform_version_ = ~0ull;
    uint64_t skeleton_transform_version_ = ~0ull;
};

} // namespace engine
