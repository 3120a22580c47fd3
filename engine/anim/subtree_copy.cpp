/*
 * Copies a node subtree in two passes. The first recurses from the source, builds a matching node
 * for each original and records which copy belongs to which original. The second connects skinned
 * meshes to skeletons, which has to wait until every copy exists. Meshes and clip libraries are
 * handed over by pointer, so the copy shares them.
 */
#include "engine/anim/subtree_copy.hpp"

#include <unordered_map>
#include <vector>

#include "engine/anim/animation_player.hpp"
#include "engine/anim/bone_attachment.hpp"
#include "engine/anim/model_mesh.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

namespace {

// Without a mesh there are no surfaces to visit, and only the settings of the whole instance are
// carried over.
void copy_mesh_settings(const mesh_instance& from, mesh_instance& to) {
    size_t n = from.get_mesh() ? from.get_mesh()->surface_count() : 0;
    for (size_t i = 0; i < n; ++i)
        if (auto m = from.surface_material(i)) to.set_surface_material(i, m);
    to.set_material_override(from.material_override());
    to.set_cast_shadow(from.cast_shadow());
    to.set_visibility_range_end(from.visibility_range_end());
    if (from.item().custom_aabb) to.set_custom_aabb(*from.item().custom_aabb);
}

// Tests run from specific to general. model_mesh must come before its base mesh_instance, or a
// skinned mesh would lose its imported data and its joints; the plain node_3d fallback comes after
// the specific 3D types.
std::unique_ptr<node> copy_one(const node& n) {
    if (auto* s = dynamic_cast<const skeleton*>(&n)) {
        auto c = std::make_unique<skeleton>(s->name());
        // Index order puts parents first and gives each copied bone the same index, so the pose
        // loop below can use the same numbers.
        for (int i = 0; i < s->bone_count(); ++i) c->add_bone(s->bone_name(i), s->bone_parent(i), s->bone_rest(i));
        for (int i = 0; i < s->bone_count(); ++i) c->set_bone_pose(i, s->bone_pose(i));
        return c;
    }
    if (auto* m = dynamic_cast<const model_mesh*>(&n)) {
        auto c = std::make_unique<model_mesh>(m->name(), m->imported());
        copy_mesh_settings(*m, *c);
        return c;
    }
    if (auto* m = dynamic_cast<const mesh_instance*>(&n)) {
        auto c = std::make_unique<mesh_instance>(m->name());
        c->set_mesh(m->get_mesh());
        copy_mesh_settings(*m, *c);
        return c;
    }
    if (auto* a = dynamic_cast<const bone_attachment*>(&n))
        return std::make_unique<bone_attachment>(a->name(), a->bone_name());
    // Carries over the player's libraries and settings; this branch does not transfer a clip in
    // progress.
    if (auto* p = dynamic_cast<const animation_player*>(&n)) {
        auto c = std::make_unique<animation_player>(p->name());
        for (auto& l : p->library_names()) c->add_library(l, p->get_library(l));
        c->set_root_node(p->root_node());
        c->set_speed_scale(p->speed_scale());
        c->set_callback_mode(p->callback_mode());
        c->default_blend_time = p->default_blend_time;
        return c;
    }
    if (n.as_node_3d()) return std::make_unique<node_3d>(n.name());
    return std::make_unique<node>(n.name());
}

struct copier {
    std::unordered_map<const node*, node*> map;
    std::vector<std::pair<const model_mesh*, model_mesh*>> meshes;

    std::unique_ptr<node> run(const node& src) {
        auto c = copy_one(src);
        // Recorded for every node, so the second pass can translate a skeleton pointer into its
        // copy.
        map[&src] = c.get();
        if (auto* s3 = src.as_node_3d()) {
            node_3d* c3 = c->as_node_3d();
            c3->set_position(s3->position());
            c3->set_rotation(s3->rotation());
            c3->set_scale(s3->scale());
            c3->set_visible(s3->visible());
        }
        c->set_process_mode(src.get_process_mode());
        for (auto& g : src.groups()) c->add_to_group(g);
        // The skeleton may come later in the walk, so the pair is only noted here.
        if (auto* m = dynamic_cast<const model_mesh*>(&src)) meshes.emplace_back(m, static_cast<model_mesh*>(c.get()));
        for (auto& child : src.children()) c->add_child(run(*child));
        return c;
    }
};

}  // namespace

std::unique_ptr<node> duplicate_subtree(const node& source) {
    copier cp;
    auto out = cp.run(source);
    for (auto& [from, to] : cp.meshes) {
        skeleton* sk = from->get_skeleton();
        auto it = sk ? cp.map.find(sk) : cp.map.end();
        // A skeleton inside the subtree is replaced by its copy. One outside is not in the map, so
        // the copied mesh follows the original skeleton; a mesh without a skeleton passes null and
        // stays unlinked.
        to->set_skeleton(it != cp.map.end() ? static_cast<skeleton*>(it->second) : sk);
    }
    return out;
}

}  // namespace engine
