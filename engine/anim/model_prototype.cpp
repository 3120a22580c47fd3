/*
 * Turns a flat list of node descriptions into live scene subtrees and answers questions about the
 * rest pose without building one. Nodes and bones refer to their parents by index, so the queries
 * climb parent links while instantiate() walks the list forwards. Instances share the meshes and
 * clips held here.
 */
#include "engine/anim/model_prototype.hpp"

#include "engine/anim/animation_player.hpp"
#include "engine/anim/bone_attachment.hpp"
#include "engine/anim/model_mesh.hpp"
#include "engine/anim/skeleton.hpp"

namespace engine {

std::string model_prototype::skeleton_path() const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].kind != node_kind::skeleton) continue;
        std::string path;
        // Stops before index 0, so the root's name is left out. With root 0, Armature 1 (parent 0)
        // and Skeleton 2 (parent 1), the path grows from "Skeleton" to "Armature/Skeleton".
        for (int n = static_cast<int>(i); n > 0; n = nodes[n].parent)
            path = path.empty() ? nodes[n].name : nodes[n].name + "/" + path;
        return path;
    }
    return "";
}

// Climbs from the node and multiplies each parent on the left. The root's own transform is not
// included, so index 0 gives identity.
glm::mat4 model_prototype::node_to_root(int i) const {
    glm::mat4 m(1.f);
    for (int n = i; n > 0; n = nodes[n].parent) {
        // An attachment's place comes from its bone, so the bone's rest pose stands in for the
        // stored transform.
        if (nodes[n].kind == node_kind::attachment)
            m = bone_rest_global(nodes[n].bone) * m;
        else
            m = nodes[n].transform * m;
    }
    return m;
}

// An unknown bone name leaves b at -1, skips the climb and gives identity.
glm::mat4 model_prototype::bone_rest_global(const std::string& bone) const {
    int b = -1;
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == bone) b = static_cast<int>(i);
    glm::mat4 m(1.f);
    for (; b >= 0; b = bones[b].parent) m = bones[b].rest.matrix() * m;
    return m;
}

// Each box is moved into the root's frame before the union. Mesh nodes without a mesh (-1) are
// passed over.
aabb model_prototype::bounds() const {
    aabb b;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].kind == node_kind::mesh && nodes[i].mesh >= 0)
            b.expand(meshes[nodes[i].mesh]->box().transformed(node_to_root(static_cast<int>(i))));
    return b;
}

std::unique_ptr<node_3d> model_prototype::instantiate() const {
    if (nodes.empty()) return std::make_unique<node_3d>(name);
    // Maps description index to built node. Looking up made[d.parent] works only because parents
    // precede their children in the list.
    std::vector<node_3d*> made(nodes.size(), nullptr);
    std::vector<model_mesh*> skinned;
    skeleton* sk = nullptr;
    auto root = std::make_unique<node_3d>(nodes[0].name);
    root->set_transform(nodes[0].transform);
    made[0] = root.get();
    for (size_t i = 1; i < nodes.size(); ++i) {
        const node_desc& d = nodes[i];
        node_3d* parent = made[d.parent];
        node_3d* n = nullptr;
        switch (d.kind) {
        case node_kind::plain: n = parent->make_child<node_3d>(d.name); break;
        case node_kind::skeleton: {
            sk = parent->make_child<skeleton>(d.name);
            // Bones are added in list order, so the parent indices stored in the description stay
            // valid in the skeleton.
            for (auto& b : bones) sk->add_bone(b.name, b.parent, b.rest);
            n = sk;
            break;
        }
        case node_kind::mesh: {
            auto* mm = parent->make_child<model_mesh>(d.name, d.mesh >= 0 ? meshes[d.mesh] : nullptr);
            if (mm->skinned()) skinned.push_back(mm);
            n = mm;
            break;
        }
        case node_kind::attachment: n = parent->make_child<bone_attachment>(d.name, d.bone); break;
        }
        if (d.kind == node_kind::plain || d.kind == node_kind::mesh) n->set_transform(d.transform);
        made[i] = n;
    }
    // Linking waits until the loop is done: a mesh may be listed before the skeleton, and
    // set_skeleton() computes matrices at once from both nodes' transforms.
    for (auto* mm : skinned) mm->set_skeleton(sk);
    if (clips && !clips->empty()) {
        auto* ap = root->make_child<animation_player>("AnimationPlayer");
        ap->add_library("", clips);
    }
    return root;
}

}  // namespace engine
