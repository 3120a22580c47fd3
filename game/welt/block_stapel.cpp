/*
 * Both ways of building end in one sorter, which groups instances by block and, if asked, by side,
 * and names each group. Points are first turned into instances, whole instances go in as they are.
 * Each batch carries a copy of the order it came from, so it can be made into a node later without
 * the caller's data.
 */
#include "game/welt/block_stapel.hpp"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/scene3d/multimesh_instance.hpp"

namespace spiel {

glm::mat4 gedreht_bei(const glm::vec3& p, float gier) {
    const float c = std::cos(gier), s = std::sin(gier);
    glm::mat4 m(1.f);
    // The columns are the turned axes: at a quarter turn +z becomes (1, 0, 0) and +x becomes (0,
    // 0, -1).
    m[0] = {c, 0.f, -s, 0.f};
    m[2] = {s, 0.f, c, 0.f};
    m[3] = {p, 1.f};
    return m;
}

namespace {

// Sorted by block (and side); within a batch the instances keep the caller's order.
std::vector<block_stapel> nach_bloecken(const block_stapel_auftrag& a,
                                        const std::vector<engine::instance_data>& instanzen,
                                        const std::vector<glm::vec3>& orte) {
    static constexpr const char* SEITEN[4] = {"n", "s", "w", "o"};
    // The map's sorted keys give the batches a fixed order, whatever order the instances came in.
    // Without sides the second key is -1 throughout, so a block forms a single batch.
    std::map<std::pair<block_index, int>, std::vector<engine::instance_data>> sortiert;
    for (size_t i = 0; i < instanzen.size(); ++i)
        sortiert[{block_von(orte[i]), a.je_seite ? seite_im_block(orte[i]) : -1}].push_back(instanzen[i]);
    std::vector<block_stapel> out;
    out.reserve(sortiert.size());
    for (auto& [schluessel, liste] : sortiert) {
        const auto& [b, seite] = schluessel;
        char name[160];
        if (seite < 0)
            std::snprintf(name, sizeof name, "%s_%d_%d", a.familie.c_str(), b.x, b.z);
        else
            std::snprintf(name, sizeof name, "%s_%d_%d_%s", a.familie.c_str(), b.x, b.z, SEITEN[seite]);
        out.push_back({name, b, seite, a, std::move(liste)});
    }
    return out;
}

}  // namespace

// The order's offset is not applied here; the instances must already stand where they belong.
std::vector<block_stapel> block_stapel::bilden(const block_stapel_auftrag& a,
                                               const std::vector<engine::instance_data>& instanzen) {
    std::vector<glm::vec3> orte;
    orte.reserve(instanzen.size());
    for (const auto& d : instanzen) orte.push_back(d.origin());
    return nach_bloecken(a, instanzen, orte);
}

std::vector<block_stapel> block_stapel::bilden(const block_stapel_auftrag& a, const std::vector<glm::vec3>& punkte,
                                               const std::vector<float>* gieren) {
    std::vector<engine::instance_data> instanzen;
    instanzen.reserve(punkte.size());
    for (size_t i = 0; i < punkte.size(); ++i) {
        // A yaw list that is null or shorter than the points leaves the remaining points unturned.
        const float gier = gieren && i < gieren->size() ? (*gieren)[i] : 0.f;
        instanzen.push_back(engine::instance_data::from(gedreht_bei(punkte[i] + a.versatz, gier)));
    }
    // By the points, so an offset never moves an instance into a neighbour's batch.
    return nach_bloecken(a, instanzen, punkte);
}

// The instances are copied into the node, so the batch stays usable afterwards. The offset is
// already in their transforms and must not be added again.
std::unique_ptr<engine::multimesh_instance> block_stapel::als_knoten() const {
    auto n = std::make_unique<engine::multimesh_instance>(name);
    n->set_mesh(auftrag.gitter);
    n->set_material_override(auftrag.stoff);
    n->set_instances(instanzen);
    n->set_visibility_range_end(auftrag.sicht);
    n->set_extra_cull_margin(auftrag.rand);
    n->set_cast_shadow(auftrag.schatten);
    n->set_occluder(auftrag.deckt);
    // A block's casters reach past the sun's box at its edges: only those inside it are drawn there.
    n->set_cull_instances(auftrag.schatten);
    return n;
}

}  // namespace spiel
