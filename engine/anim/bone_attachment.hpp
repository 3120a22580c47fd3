// A node that follows one bone of its parent skeleton; children hang on it (a weapon in the
// hand, the wound decal on the head).
//   auto* hand = sk->make_child<engine::bone_attachment>("Hand", "mixamorig:RightHand");
//   hand->make_child<engine::node_3d>("Waffe");
#pragma once
#include <string>

#include "engine/scene3d/node_3d.hpp"

namespace engine {

class skeleton;

class bone_attachment : public node_3d {
public:
    explicit bone_attachment(std::string name = "BoneAttachment", std::string bone = "");
    ~bone_attachment() override;

    const std::string& bone_name() const { return bone_name_; }
    void set_bone_name(std::string b);
    int bone_index() const { return bone_; }  // -1 when the bone is not found
    skeleton* get_skeleton() const { return skeleton_; }

protected:
    void parent_changed() override;

private:
    friend class skeleton;
    void resolve();
    void follow();

    std::string bone_name_;
    int bone_ = -1;
    skeleton* skeleton_ = nullptr;
};

}  // namespace engine
