// Many instances of one mesh in one batch: per-instance affine transform (relative to this
// node), colour and custom data. The renderer culls the batch as a whole by the box around
// its instances and merges batches that share mesh and material into one draw.
//   auto* b = parent->make_child<engine::multimesh_instance>("Muell");
//   b->set_mesh(box);  b->set_material_override(white_lit);   // use_instance_color
//   b->set_instance_count(16);
//   b->set_instance_transform(i, m);  b->set_instance_color(i, c);  b->set_instance_custom(i, d);
//   b->set_visibility_range_end(95);  b->set_extra_cull_margin(2);  b->set_cast_shadow(false);
// Edits every frame (birds, traffic) are fine: only changed batches are rebuilt.
#pragma once
#include <memory>

#include "engine/render/render_item.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class mesh;
class material;
class renderer;

class multimesh_instance : public node_3d {
public:
    explicit multimesh_instance(std::string name = "") : node_3d(std::move(name)) { item_.owner = this; }
    ~multimesh_instance() override;

    void set_mesh(std::shared_ptr<mesh> m);
    const std::shared_ptr<mesh>& get_mesh() const { return item_.geometry; }
    void set_material_override(std::shared_ptr<material> m) { item_.material_override = std::move(m); }
    const std::shared_ptr<material>& material_override() const { return item_.material_override; }

    void set_instance_count(size_t n);
    size_t instance_count() const { return item_.instances.size(); }
    void set_instance_transform(size_t i, const glm::mat4& m);
    glm::mat4 instance_transform(size_t i) const;
    void set_instance_color(size_t i, const glm::vec4& c);
    glm::vec4 instance_color(size_t i) const;
    void set_instance_custom(size_t i, const glm::vec4& c);
    glm::vec4 instance_custom(size_t i) const;
    // All at once (the city generator).
    void set_instances(std::vector<instance_data> instances);
    const std::vector<instance_data>& instances() const { return item_.instances; }

    void set_visibility_range_end(float metres) { item_.visibility_end = metres; }
    float visibility_range_end() const { return item_.visibility_end; }
    void set_extra_cull_margin(float metres) { item_.cull_margin = metres; }
    // Cull each instance by its own box (a batch spread wider than the view takes).
    void set_cull_instances(bool on) {
        item_.cull_instances = on;
        item_.changed();
    }
    float extra_cull_margin() const { return item_.cull_margin; }
    void set_cast_shadow(bool on) { item_.cast_shadow = on; }
    bool cast_shadow() const { return item_.cast_shadow; }
    // Every instance is a solid box filling the mesh's bounds (houses): whatever stands wholly
    // behind them is left out of the frame.
    void set_occluder(bool on) { item_.occluder = on; }
    bool occluder() const { return item_.occluder; }
    void set_custom_aabb(const aabb& b);
    // Box around all instances, in this node's space.
    aabb local_aabb() const;

    const render_item& item() const { return item_; }

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    render_item item_;
    renderer* renderer_ = nullptr;
};

}  // namespace engine
