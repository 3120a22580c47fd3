/*
 * Keeps a node's transform equal to the global pose of one bone of its parent skeleton. The link
 * to the skeleton is made and undone as the parent changes, and the bone index is looked up again
 * whenever the skeleton or bone name changes.
 */
#include "engine/anim/bone_attachment.hpp"

#include "engine/anim/skeleton.hpp"

namespace engine {

bone_attachment::bone_attachment(std::string name, std::string bone)
    : node_3d(std::move(name)), bone_name_(std::move(bone)) {}

bone_attachment::~bone_attachment() {
    if (skeleton_) skeleton_->unlink(this);
}

void bone_attachment::set_bone_name(std::string b) {
    bone_name_ = std::move(b);
    resolve();
    follow();
}

void bone_attachment::parent_changed() {
    node_3d::parent_changed();
    if (skeleton_) skeleton_->unlink(this);
    skeleton_ = parent() ? dynamic_cast<skeleton*>(parent()) : nullptr;
    if (skeleton_) skeleton_->link(this);
    resolve();
    follow();
}

void bone_attachment::resolve() { bone_ = skeleton_ ? skeleton_->find_bone(bone_name_) : -1; }

void bone_attachment::follow() {
    // Without a skeleton or a matching bone, the node keeps its last transform.
    if (!skeleton_ || bone_ < 0) return;
    set_transform(skeleton_->bone_global_pose(bone_));
}

}  // namespace engine
