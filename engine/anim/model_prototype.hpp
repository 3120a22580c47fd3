// What a model file holds, ready to be placed many times: a node tree description, shared
// meshes and materials, a skeleton and the file's clips. instantiate() builds a fresh subtree
// of node_3d, skeleton, model_mesh, bone_attachment and animation_player nodes; meshes,
// materials and clips are shared between instances, not copied.
//   auto proto = engine::model_importer::load("assets/figuren/zahra.fbx");
//   auto figur = proto->instantiate();          // root named after the file
//   parent->add_child(std::move(figur));
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/bone_transform.hpp"
#include "engine/anim/imported_mesh.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class model_prototype {
public:
    enum class node_kind { plain, skeleton, mesh, attachment };
    struct node_desc {
        std::string name;
        int parent = -1;  // index into nodes; -1 only for the root (index 0)
        node_kind kind = node_kind::plain;
        glm::mat4 transform{1.f};  // local; an attachment's comes from its bone
        int mesh = -1;             // index into meshes
        std::string bone;          // followed bone, for attachments
    };
    struct bone_desc {
        std::string name;
        int parent = -1;
        bone_transform rest;
    };

    std::string name;
    std::vector<node_desc> nodes;  // parents come before their children
    std::vector<std::shared_ptr<imported_mesh>> meshes;
    std::vector<std::shared_ptr<standard_material>> materials;  // named as in the file
    std::vector<bone_desc> bones;                               // of the one skeleton node, when there is one
    std::shared_ptr<animation_library> clips;                   // never null; empty when the file has none

    // The skeleton's path from the root ("Armature/Skeleton"), "" without a skeleton.
    std::string skeleton_path() const;
    // Builds a new instance. With clips it gets an "AnimationPlayer" child whose library ""
    // holds them.
    std::unique_ptr<node_3d> instantiate() const;
    // Union of the mesh boxes (rest pose) in the root's frame.
    aabb bounds() const;
    glm::mat4 node_to_root(int i) const;
    // A bone's rest transform in the skeleton's space.
    glm::mat4 bone_rest_global(const std::string& bone) const;
};

}  // namespace engine
