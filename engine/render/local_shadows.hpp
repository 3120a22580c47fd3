// Shadow maps of omni and spot lights: one depth atlas of square tiles. A spot light takes one
// tile (its cone), an omni light six (the faces of a cube around it, +X -X +Y -Y +Z -Z).
//   local_shadows s;
//   s.clear();                                  // once a frame
//   int first = s.reserve(light);               // -1 when the atlas is full
//   s.matrix(first + face);                     // what the tile's depth pass draws with
//   s.upload();                                 // tile matrices for the scene shader
// The scene shader picks the cube face by the major axis from the light to the pixel.
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.hpp"

namespace engine {

class gl_device;
struct grid_light;

class local_shadows {
public:
    static constexpr int TILE = 256;   // texels per tile side
    static constexpr int PER_ROW = 8;  // must match LOCAL_TILES_PER_ROW in scene.frag.glsl
    static constexpr int TILES = PER_ROW * PER_ROW;
    static constexpr int ATLAS = TILE * PER_ROW;
    static constexpr float NEAR = 0.05f;

    explicit local_shadows(gl_device& dev) : dev_(dev) {}
    ~local_shadows();
    local_shadows(const local_shadows&) = delete;
    local_shadows& operator=(const local_shadows&) = delete;

    void clear() { matrices_.clear(); }
    // Tiles for one light with their view-projections; the first tile's number, -1 when full.
    int reserve(const grid_light& l);
    int tile_count() const { return int(matrices_.size()); }
    const glm::mat4& matrix(int tile) const { return matrices_[size_t(tile)]; }
    // Texel offset of a tile's corner in the atlas.
    static glm::ivec2 corner(int tile) { return {(tile % PER_ROW) * TILE, (tile / PER_ROW) * TILE}; }
    // How far to push a lookup off the surface per metre from the light (about 1.5 texels).
    static float bias_per_metre(const grid_light& l);
    // The cube face an omni light's tile shows for a direction from the light (0..5).
    static int cube_face(const glm::vec3& from_light);

    // Creates the atlas (depth, compare mode) on first use and sends the tile matrices.
    void upload();
    GLuint atlas() const { return atlas_; }
    GLuint framebuffer() const { return fbo_; }
    GLuint matrix_texture() const { return matrix_tex_; }

private:
    gl_device& dev_;
    std::vector<glm::mat4> matrices_;
    GLuint atlas_ = 0, fbo_ = 0, matrix_tex_ = 0;
};

}  // namespace engine
