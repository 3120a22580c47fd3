// A skeleton pose for one skinned mesh instance: one skinning matrix per joint (joint world
// transform times inverse bind matrix, in the mesh's model space). The renderer uploads it to
// a bone-matrix texture (4 RGBA32F texels per joint), since WebGL2's uniform limits cannot
// hold a full skeleton; the standard and custom shaders apply it in the vertex stage.
//   auto pose = std::make_shared<engine::bone_pose>(65);
//   pose->matrices[i] = joint_global[i] * inverse_bind[i];    // the animation code fills these
//   pose->changed();                                          // upload on the next frame
//   instance->set_bone_pose(pose);                            // mesh_instance
// Vertices name their joints in surface_arrays::joints (4 indices) with weights (4, sum 1).
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.hpp"

namespace engine {

class bone_pose {
public:
    explicit bone_pose(size_t joints = 0) : matrices(joints, glm::mat4(1.f)) {}
    ~bone_pose();
    bone_pose(const bone_pose&) = delete;
    bone_pose& operator=(const bone_pose&) = delete;

    std::vector<glm::mat4> matrices;
    void changed() { ++version_; }

    // Uploads when changed; returns the texture.
    GLuint texture();

private:
    uint64_t version_ = 1, uploaded_ = 0;
    GLuint tex_ = 0;
    int tex_width_ = 0;
};

} // namespace engine
