// What a visual node registers with the renderer: a mesh, its materials and its instances.
// A mesh_instance has one instance, a multimesh_instance many; the renderer merges items that
// share mesh and material into one instanced draw.
//   item.geometry = m;  item.owner = this;  item.instances = {...};  item.changed();
//   renderer->add_item(&item);   ...   renderer->remove_item(&item);
// Instances are in the owner's space (world space when owner is null). The renderer notices
// owner moves by itself; call changed() after editing instances or the custom box.
#pragma once
#include <memory>
#include <optional>
#include <vector>
#include "engine/render/transform_source.hpp"

#include "engine/render/aabb.hpp"
#include "engine/render/instance_data.hpp"

namespace engine {

class mesh;
class material;
class bone_pose;

struct render_item {
    std::shared_ptr<mesh> geometry;
    std::shared_ptr<material> material_override;               // whole mesh
    std::vector<std::shared_ptr<material>> surface_materials;  // per surface, may be shorter
    std::shared_ptr<material> overlay;                         // drawn again on top
    std::vector<instance_data> instances;
    const transform_source* owner = nullptr;
    float visibility_end = 0.f;  // 0 = no limit; measured to the centre of the bounding box
    float cull_margin = 0.f;
    bool cast_shadow = true;
    bool shadow_only = false;  // drawn into the sun's shadow map only: a caster standing in for others
    bool visible = true;
    bool occluder = false;  // each instance fills its mesh's box: hides what stands behind it
    // Each instance culled on its own (by its mesh box): for batches spread wider than what the
    // view or the sun's shadow box takes of them, such as a block's props or the ground's tiles.
    bool cull_instances = false;
    std::optional<aabb> custom_aabb;  // local; replaces the box computed from the instances
    std::shared_ptr<bone_pose> pose;  // skinned drawing; items of one mesh and material still merge

    void changed() { ++version_; }

    // ---- kept by the renderer
    std::vector<instance_data> world;
    std::vector<aabb> instance_boxes;  // with cull_instances, one per instance in `world`
    aabb world_box;
    uint64_t version_ = 1, synced_version_ = 0, synced_transform_ = ~uint64_t(0);
    int slot_ = -1;
    // Where the renderer's item_grid filed it, and what the item was then.
    int grid_cell_ = -1, grid_slot_ = -1;
    uint64_t placed_version_ = 0, placed_transform_ = ~uint64_t(0);
    float placed_end_ = 0.f, placed_margin_ = 0.f;
};

}  // namespace engine
