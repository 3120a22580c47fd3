// The shared block batcher: many instances of one mesh, sorted into one batch per block, so the
// renderer culls whole blocks. Plain data first (no GPU, no tree), then a node per batch.
//   block_stapel_auftrag a{.familie = "Poller", .gitter = poller_mesh, .stoff = grau,
//                          .sicht = 90.f};
//   auto stapel = block_stapel::bilden(a, punkte);          // "Poller_5_-1", ...
//   for (auto& s : stapel) stadt->add_child(s.als_knoten());
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/instance_data.hpp"
#include "game/welt/raster.hpp"

namespace engine {
class mesh;
class material;
class multimesh_instance;
}  // namespace engine

namespace spiel {

// What a family's batches share.
struct block_stapel_auftrag {
    std::string familie;
    std::shared_ptr<engine::mesh> gitter;
    std::shared_ptr<engine::material> stoff;
    glm::vec3 versatz{0.f};  // added to every point
    float sicht = 0.f;       // end of the visibility range; 0 draws at every distance
    bool schatten = false;   // casts a shadow
    float rand = 0.f;        // extra culling margin
    bool deckt = false;      // every instance a solid box filling the mesh: hides what lies behind
    // A batch per side of the block ("_n", "_s", "_w", "_o" after the name): the sides the
    // houses hide are left out on their own.
    bool je_seite = false;
};

struct block_stapel {
    std::string name;  // "<familie>_<bx>_<bz>", with je_seite "<familie>_<bx>_<bz>_<n|s|w|o>"
    block_index block;
    int seite = -1;  // with je_seite the block side (seite_im_block), else -1
    block_stapel_auftrag auftrag;
    std::vector<engine::instance_data> instanzen;

    // Points (+ offset), each turned about the up axis by its yaw when `gieren` has one for it.
    static std::vector<block_stapel> bilden(const block_stapel_auftrag& a, const std::vector<glm::vec3>& punkte,
                                            const std::vector<float>* gieren = nullptr);
    // Whole instances (houses, containers), sorted by the block of their origin.
    static std::vector<block_stapel> bilden(const block_stapel_auftrag& a,
                                            const std::vector<engine::instance_data>& instanzen);

    // The batch as a scene node, ready to be added below the world root.
    std::unique_ptr<engine::multimesh_instance> als_knoten() const;
};

// An affine transform at `p`, turned about +y by `gier` radians (+z goes to (sin, 0, cos)).
glm::mat4 gedreht_bei(const glm::vec3& p, float gier);

}  // namespace spiel
