/*
 * Joins the mesh bounds at and below a node into one box in that node's own space, so the node's
 * own placement cancels out.
 */
#include "engine/anim/model_bounds.hpp"

#include <vector>

#include "engine/render/mesh.hpp"
#include "engine/scene3d/mesh_instance.hpp"

namespace engine {

aabb model_bounds(const node_3d& holder) {
    std::vector<mesh_instance*> meshes;
    if (auto* self = dynamic_cast<const mesh_instance*>(&holder)) meshes.push_back(const_cast<mesh_instance*>(self));
    holder.find_children_of_type<mesh_instance>(meshes);
    aabb out;
    glm::mat4 to_holder = glm::inverse(holder.global_transform());
    // Instances without a mesh add nothing.
    for (auto* m : meshes)
        if (m->get_mesh()) out.expand(m->get_mesh()->bounds().transformed(to_holder * m->global_transform()));
    return out;
}

}  // namespace engine
