#include "engine/anim/model_mesh.hpp"

#include "engine/anim/skeleton.hpp"

namespace engine {

model_mesh::model_mesh(std::string name, std::shared_ptr<const imported_mesh> mesh) : node_3d(std::move(name)) {
    set_mesh(std::move(mesh));
}

void model_mesh::set_mesh(std::shared_ptr<const imported_mesh> m) {
    mesh_ = std::move(m);
    overrides_.assign(surface_count(), nullptr);
    resolve_joints();
}

void model_mesh::set_surface_override_material(int surface, std::shared_ptr<imported_material> m) {
    if (surface >= 0 && surface < surface_count()) overrides_[surface] = std::move(m);
}

std::shared_ptr<imported_material> model_mesh::surface_override_material(int surface) const {
    return surface >= 0 && surface < surface_count() ? overrides_[surface] : nullptr;
}

std::shared_ptr<imported_material> model_mesh::active_material(int surface) const {
    if (surface < 0 || surface >= surface_count()) return nullptr;
    return overrides_[surface] ? overrides_[surface] : mesh_->surfaces[surface].material;
}

void model_mesh::set_skeleton(skeleton* s) {
    skeleton_ = s;
    resolve_joints();
}

void model_mesh::resolve_joints() {
    joint_bones_.clear();
    skin_version_ = ~0ull;
    skeleton* sk = skeleton_.get();
    if (!mesh_ || !sk) return;
    for (auto& j : mesh_->joints) joint_bones_.push_back(sk->find_bone(j.bone));
}

void model_mesh::compute_skin_matrices(std::vector<glm::mat4>& out) const {
    out.resize(mesh_ ? mesh_->joints.size() : 0);
    skeleton* sk = skeleton_.get();
    if (!sk || joint_bones_.size() != out.size()) {
        for (auto& m : out) m = glm::mat4(1.f);
        return;
    }
    // Bones live in the skeleton's space; bring them into this mesh's space.
    glm::mat4 to_mesh = glm::inverse(global_transform()) * sk->global_transform();
    const auto& g = sk->global_poses();
    for (size_t j = 0; j < out.size(); ++j) {
        int b = joint_bones_[j];
        out[j] = b < 0 ? glm::mat4(1.f) : to_mesh * g[b] * mesh_->joints[j].inverse_bind;
    }
}

const std::vector<glm::mat4>& model_mesh::skin_matrices() {
    skeleton* sk = skeleton_.get();
    uint64_t v = sk ? sk->pose_version() : 0;
    uint64_t tv = transform_version(), stv = sk ? sk->transform_version() : 0;
    if (v != skin_version_ || tv != skin_transform_version_ || stv != skeleton_transform_version_) {
        compute_skin_matrices(skin_);
        skin_version_ = v;
        skin_transform_version_ = tv;
        skeleton_transform_version_ = stv;
    }
    return skin_;
}

} // namespace engine
