/*
 * Binds an imported mesh to a skeleton and turns bone poses into skinning matrices. The
 * constructor creates a pose buffer for skinned meshes, set_skeleton() finds a bone for each
 * joint, and refresh_skin() fills the buffer. A version number taken from the skeleton tells
 * skin_matrices() whether the buffer is current.
 */
#include "engine/anim/model_mesh.hpp"

#include "engine/anim/skeleton.hpp"
#include "engine/render/bone_pose.hpp"

namespace engine {

model_mesh::model_mesh(std::string name, std::shared_ptr<const imported_mesh> mesh)
    : mesh_instance(std::move(name)), imported_(std::move(mesh)) {
    if (!imported_) return;
    set_mesh(imported_->geometry);
    if (imported_->skinned()) {
        pose_ = std::make_shared<bone_pose>(imported_->joints.size());
        set_bone_pose(pose_);
    }
}

model_mesh::~model_mesh() {
    if (skeleton_) skeleton_->unlink(this);
}

size_t model_mesh::surface_count() const { return get_mesh() ? get_mesh()->surface_count() : 0; }

void model_mesh::set_skeleton(skeleton* s) {
    // The old link goes first, so the previous skeleton stops refreshing this mesh and keeps no
    // pointer to it.
    if (skeleton_) skeleton_->unlink(this);
    skeleton_ = skinned() ? s : nullptr;
    joint_bones_.clear();
    if (!skeleton_) return;
    skeleton_->link(this);
    for (auto& j : imported_->joints) joint_bones_.push_back(skeleton_->find_bone(j.bone));
    refresh_skin();
}

void model_mesh::compute_skin_matrices(std::vector<glm::mat4>& out) const {
    out.resize(imported_ ? imported_->joints.size() : 0);
    // Without a skeleton, or before the bone table matches the joints, identity matrices leave the
    // vertices unposed.
    if (!skeleton_ || joint_bones_.size() != out.size()) {
        for (auto& m : out) m = glm::mat4(1.f);
        return;
    }
    // Bones live in the skeleton's space; bring them into this mesh's space.
    glm::mat4 to_mesh = glm::inverse(global_transform()) * skeleton_->global_transform();
    const auto& g = skeleton_->global_poses();
    const auto& joints = imported_->joints;
    for (size_t j = 0; j < out.size(); ++j) {
        int b = joint_bones_[j];
        // Read right to left: bind-time mesh space to joint, joint to skeleton by the current
        // pose, skeleton to mesh. An unmatched joint (-1) gets identity.
        out[j] = b < 0 ? glm::mat4(1.f) : to_mesh * g[b] * joints[j].inverse_bind;
    }
}

void model_mesh::refresh_skin() {
    if (!pose_) return;
    compute_skin_matrices(pose_->matrices);
    pose_->changed();
    skin_version_ = skeleton_ ? skeleton_->pose_version() : 0;
}

const std::vector<glm::mat4>& model_mesh::skin_matrices() {
    static const std::vector<glm::mat4> none;
    if (!pose_) return none;
    // Catches pose changes made since the last refresh; equal versions skip the work.
    if (skeleton_ && skeleton_->pose_version() != skin_version_) refresh_skin();
    return pose_->matrices;
}

}  // namespace engine
