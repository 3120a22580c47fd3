/*
 * Holds a list of instances of one mesh in a single render item, registered with the tree's
 * renderer between enter_tree and exit_tree. The instance setters write into that list and then
 * call changed() on the item. Indices past the end are ignored on writing and give neutral
 * defaults on reading.
 */
#include "engine/scene3d/multimesh_instance.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

multimesh_instance::~multimesh_instance() {
    if (renderer_) renderer_->remove_item(&item_);
}

void multimesh_instance::enter_tree() {
    renderer_ = tree() ? tree()->service<renderer>() : nullptr;
    if (renderer_) renderer_->add_item(&item_);
}

void multimesh_instance::exit_tree() {
    if (renderer_) renderer_->remove_item(&item_);
    renderer_ = nullptr;
}

void multimesh_instance::set_mesh(std::shared_ptr<mesh> m) {
    item_.geometry = std::move(m);
    item_.changed();
}

void multimesh_instance::set_instance_count(size_t n) {
    // Growing keeps the existing instances and appends default ones; shrinking drops those at the
    // end.
    item_.instances.resize(n);
    item_.changed();
}

void multimesh_instance::set_instance_transform(size_t i, const glm::mat4& m) {
    if (i >= item_.instances.size()) return;
    item_.instances[i].set_transform(m);
    item_.changed();
}

glm::mat4 multimesh_instance::instance_transform(size_t i) const {
    // Out of range reads as identity, so a caller cannot tell it from an instance placed at the
    // node's origin.
    return i < item_.instances.size() ? item_.instances[i].transform() : glm::mat4(1.f);
}

void multimesh_instance::set_instance_color(size_t i, const glm::vec4& c) {
    if (i >= item_.instances.size()) return;
    item_.instances[i].color = c;
    item_.changed();
}

glm::vec4 multimesh_instance::instance_color(size_t i) const {
    return i < item_.instances.size() ? item_.instances[i].color : glm::vec4(1.f);
}

void multimesh_instance::set_instance_custom(size_t i, const glm::vec4& c) {
    if (i >= item_.instances.size()) return;
    item_.instances[i].custom = c;
    item_.changed();
}

glm::vec4 multimesh_instance::instance_custom(size_t i) const {
    return i < item_.instances.size() ? item_.instances[i].custom : glm::vec4(0.f);
}

void multimesh_instance::set_instances(std::vector<instance_data> instances) {
    // Replaces the count as well, so indices used before may now be out of range.
    item_.instances = std::move(instances);
    item_.changed();
}

void multimesh_instance::set_custom_aabb(const aabb& b) {
    item_.custom_aabb = b;
    item_.changed();
}

aabb multimesh_instance::local_aabb() const {
    aabb out;
    if (!item_.geometry) return out;
    // Takes the union of the mesh bounds moved by each instance: a box from -0.5 to 0.5 placed at
    // x = 0 and x = 10 gives -0.5 to 10.5. A custom box and the cull margin play no part here.
    for (const instance_data& d : item_.instances) out.expand(item_.geometry->bounds().transformed(d.transform()));
    return out;
}

}  // namespace engine
