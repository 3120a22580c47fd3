// A per-frame hook on a skeleton: runs after the clips have set the pose and before skinning
// and attachments read it (hit bending, look-at). Its changes last for that frame only, so
// a bend does not add up from frame to frame. Put it as a child of the skeleton.
//   struct biegen : engine::skeleton_modifier {
//       void modify(engine::skeleton& s, double dt) override { s.set_bone_pose_rotation(...); }
//   };
#pragma once
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class skeleton;

class skeleton_modifier : public node_3d {
public:
    explicit skeleton_modifier(std::string name = "SkeletonModifier") : node_3d(std::move(name)) {}
    ~skeleton_modifier() override;

    skeleton* get_skeleton() const { return skeleton_; }
    bool active = true;

    virtual void modify(skeleton& s, double dt) = 0;
    // Called when the modifier comes under a skeleton (look its bones up here).
    virtual void skeleton_entered(skeleton& /*s*/) {}

protected:
    void parent_changed() override;

private:
    friend class skeleton;
    skeleton* skeleton_ = nullptr;
};

}  // namespace engine
