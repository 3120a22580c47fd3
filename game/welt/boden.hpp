// The city's ground surface `boden`: one flat square over the whole grid and a margin of one and
// a half blocks, drawn by the ground shader from the block pitch and side. It has no collision:
// the floor collider belongs to the main scene. It is laid as square tiles, cut at the block
// edges and centre lines, a batch per block, so the view and the occlusion test drop courtyards
// and streets behind the houses one by one (the shader colours by world position: seams show nothing).
//   auto stoff = boden::stoff();                   // shader, uniforms, textures where present
//   stadt->add_child(boden::knoten(stoff));        // first entry of the material list too
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "game/welt/raster.hpp"

namespace engine {
class shader_material;
class node_3d;
}  // namespace engine

namespace spiel {

class boden {
public:
    static constexpr float SEITE = (2 * BLOECKE_RADIUS + 3) * RASTER;  // 1040 m
    static constexpr int TEILUNG = 3;  // strips per block pitch and axis: block half, street, block half
    static constexpr float HOEHE = 0.002f;
    // The pictures the shader uses when both colour pictures are there.
    static constexpr const char* ORDNER = "texturen/";

    // The ground material; textures only when asphalt and pavement pictures both exist, and
    // each normal picture only when its own file exists.
    static std::shared_ptr<engine::shader_material> stoff();
    static std::unique_ptr<engine::node_3d> knoten(std::shared_ptr<engine::shader_material> stoff);

    // One square tile of the ground (centre on the ground plane, side in metres).
    struct kachel {
        glm::vec2 mitte;
        float seite;
    };
    // Squares over the whole surface, none overlapping; those wholly beyond the quay, where the
    // shader cuts the surface away for the water, are left out.
    static std::vector<kachel> kacheln();
};

}  // namespace spiel
