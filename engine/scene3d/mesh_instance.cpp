/*
 * Feeds one render item, holding mesh, materials and culling box, to the tree's renderer. The
 * renderer gets a pointer to the item in enter_tree and loses it in exit_tree or, failing that, in
 * the destructor. Edits to the mesh, the box and the instance colour also call changed() on the
 * item.
 */
#include "engine/scene3d/mesh_instance.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

mesh_instance::~mesh_instance() {
    if (renderer_) renderer_->remove_item(&item_);
}

void mesh_instance::enter_tree() {
    renderer_ = tree() ? tree()->service<renderer>() : nullptr;
    if (renderer_) renderer_->add_item(&item_);
}

void mesh_instance::exit_tree() {
    if (renderer_) renderer_->remove_item(&item_);
    renderer_ = nullptr;
}

void mesh_instance::set_mesh(std::shared_ptr<mesh> m) {
    item_.geometry = std::move(m);
    item_.changed();
}

void mesh_instance::set_surface_material(size_t surface, std::shared_ptr<material> m) {
    // Grows the list as needed: setting surface 2 on an empty list leaves 0 and 1 null, and
    // active_material then falls through to the mesh's material for them.
    if (item_.surface_materials.size() <= surface) item_.surface_materials.resize(surface + 1);
    item_.surface_materials[surface] = std::move(m);
}

std::shared_ptr<material> mesh_instance::surface_material(size_t surface) const {
    return surface < item_.surface_materials.size() ? item_.surface_materials[surface] : nullptr;
}

std::shared_ptr<material> mesh_instance::active_material(size_t surface) const {
    if (item_.material_override) return item_.material_override;
    if (auto m = surface_material(surface)) return m;
    if (item_.geometry && surface < item_.geometry->surface_count()) return item_.geometry->surface_material(surface);
    return nullptr;
}

void mesh_instance::set_custom_aabb(const aabb& b) {
    item_.custom_aabb = b;
    item_.changed();
}

void mesh_instance::clear_custom_aabb() {
    item_.custom_aabb.reset();
    item_.changed();
}

void mesh_instance::set_instance_color(const glm::vec4& c) {
    // Index 0 exists because the constructor sizes the list to one instance.
    item_.instances[0].color = c;
    item_.changed();
}

aabb mesh_instance::global_aabb() const {
    // The custom box is in node space and wins over the mesh bounds, even when no mesh is set.
    if (item_.custom_aabb) return item_.custom_aabb->transformed(global_transform());
    if (!item_.geometry) return {};
    return item_.geometry->bounds().transformed(global_transform());
}

}  // namespace engine
