#include "engine/anim/model_bounds.hpp"

#include <vector>

#include "engine/anim/model_mesh.hpp"

namespace engine {

aabb model_bounds(const node_3d& holder) {
    std::vector<model_mesh*> meshes;
    holder.find_children_of_type<model_mesh>(meshes);
    aabb out;
    glm::mat4 to_holder = glm::inverse(holder.global_transform());
    for (auto* m : meshes) out.expand(m->box().transformed(to_holder * m->global_transform()));
    return out;
}

} // namespace engine
