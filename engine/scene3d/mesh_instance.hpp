// A mesh placed in the world by this node's transform. Registers with the renderer (the
// tree's renderer service) while inside the tree.
//   auto* m = parent->make_child<engine::mesh_instance>("Tonne");
//   m->set_mesh(engine::primitives::cylinder({.top_radius = 0.32f, .bottom_radius = 0.32f, .height = 0.9f}));
//   m->set_material_override(rust);            // or set_surface_material(i, mat)
//   m->set_visibility_range_end(75);  m->set_cast_shadow(false);
//   m->set_bone_pose(pose);                   // skinned meshes: the animation code fills it
//   m->set_overlay(flash_material);           // drawn again on top (hit flash), nullptr to stop
#pragma once
#include <memory>

#include "engine/render/render_item.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class mesh;
class material;
class bone_pose;
class renderer;

class mesh_instance : public node_3d {
public:
    explicit mesh_instance(std::string name = "") : node_3d(std::move(name)) {
        item_.owner = this;
        item_.instances.resize(1);
    }
    ~mesh_instance() override;

    void set_mesh(std::shared_ptr<mesh> m);
    const std::shared_ptr<mesh>& get_mesh() const { return item_.geometry; }
    void set_material_override(std::shared_ptr<material> m) { item_.material_override = std::move(m); }
    const std::shared_ptr<material>& material_override() const { return item_.material_override; }
    void set_surface_material(size_t surface, std::shared_ptr<material> m);
    std::shared_ptr<material> surface_material(size_t surface) const;
    // What draws the surface: the override, else the surface's own, else the mesh's.
    std::shared_ptr<material> active_material(size_t surface) const;
    void set_overlay(std::shared_ptr<material> m) { item_.overlay = std::move(m); }
    void set_cast_shadow(bool on) { item_.cast_shadow = on; }
    // Only a shadow, never seen itself (one caster for a figure of several meshes).
    void set_shadow_only(bool on) { item_.shadow_only = on; }
    bool shadow_only() const { return item_.shadow_only; }
    bool cast_shadow() const { return item_.cast_shadow; }
    void set_visibility_range_end(float metres) { item_.visibility_end = metres; }
    float visibility_range_end() const { return item_.visibility_end; }
    void set_extra_cull_margin(float metres) { item_.cull_margin = metres; }
    void set_custom_aabb(const aabb& b);
    void clear_custom_aabb();
    // Instance colour (and custom data) that materials with use_instance_color read.
    void set_instance_color(const glm::vec4& c);
    void set_bone_pose(std::shared_ptr<bone_pose> pose) { item_.pose = std::move(pose); }
    const std::shared_ptr<bone_pose>& bone_pose_ptr() const { return item_.pose; }
    // World-space box of what is drawn (empty without a mesh).
    aabb global_aabb() const;

    const render_item& item() const { return item_; }

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    render_item item_;
    renderer* renderer_ = nullptr;
};

}  // namespace engine
