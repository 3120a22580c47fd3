// The city's ground surface `boden`: one flat square over the whole grid and a margin of one and
// a half blocks, drawn by the ground shader from the block pitch and side. It has no collision:
// the floor collider belongs to the main scene.
//   auto stoff = boden::stoff();                   // shader, uniforms, textures where present
//   stadt->add_child(boden::knoten(stoff));        // first entry of the material list too
#pragma once
#include <memory>

#include "game/welt/raster.hpp"

namespace engine {
class shader_material;
class mesh_instance;
}  // namespace engine

namespace spiel {

class boden {
public:
    static constexpr float SEITE = (2 * BLOECKE_RADIUS + 3) * RASTER;  // 1040 m
    static constexpr int TEILUNG = 8;
    static constexpr float HOEHE = 0.002f;
    // The pictures the shader uses when both colour pictures are there.
    static constexpr const char* ORDNER = "texturen/";

    // The ground material; textures only when asphalt and pavement pictures both exist, and
    // each normal picture only when its own file exists.
    static std::shared_ptr<engine::shader_material> stoff();
    static std::unique_ptr<engine::mesh_instance> knoten(std::shared_ptr<engine::shader_material> stoff);
};

}  // namespace spiel
