// A skeleton pose for one skinned mesh instance: one skinning matrix per joint (joint world
// transform times inverse bind matrix, in the mesh's model space). Each frame the renderer packs
// the poses it draws into one bone texture (skin_palette), since WebGL2's uniform limits cannot
// hold a full skeleton; the standard and custom shaders apply it in the vertex stage. Figures
// that share a mesh and material thus draw as one instanced draw.
//   auto pose = std::make_shared<engine::bone_pose>(65);
//   pose->matrices[i] = joint_global[i] * inverse_bind[i];    // the animation code fills these
//   pose->changed();
//   instance->set_bone_pose(pose);                            // mesh_instance
// Vertices name their joints in surface_arrays::joints (4 indices) with weights (4, sum 1).
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class bone_pose {
public:
    explicit bone_pose(size_t joints = 0) : matrices(joints, glm::mat4(1.f)) {}
    bone_pose(const bone_pose&) = delete;
    bone_pose& operator=(const bone_pose&) = delete;

    std::vector<glm::mat4> matrices;
    void changed() { ++version_; }
    uint64_t version() const { return version_; }

private:
    friend class skin_palette;
    uint64_t version_ = 1;
    uint64_t palette_frame_ = 0;  // the palette frame it was packed in, and where
    size_t palette_offset_ = 0;
};

}  // namespace engine
