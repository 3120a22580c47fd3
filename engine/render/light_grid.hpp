// The light grid of the clustered forward pass: omni and spot lights near the camera binned
// into square cells on the ground plane, so a fragment loops over the lamps of its cell only.
// Each cell holds every light that reaches it (no cap): a city block batch is lit by every lamp
// near each of its pixels. The cells span just the lights' reach, so they stay small.
//   grid.build(lights, camera_pos, 260);      // once a frame
//   grid.upload();  // textures: cells (count, first entry) and the entries, 4 RGBA32F texels each
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.hpp"

namespace engine {

struct grid_light {
    glm::vec3 position;
    float range;
    glm::vec3 color;  // colour x energy
    bool spot;
    glm::vec3 direction;
    float cos_outer;
    float cos_inner;
    float specular;
    float shadow_tile = -1.f;  // first tile in the local shadow atlas, -1 for none
    float shadow_bias = 0.f;   // lookup offset per metre from the light
};

class light_grid {
public:
    static constexpr int CELLS = 96;        // along the longer side of the lights' reach
    static constexpr int ENTRY_TEXELS = 4;  // position and 1/range^2, colour, cone, shadow
    static constexpr int ENTRIES_PER_ROW = 256;

    ~light_grid();
    // Lights beyond `radius` of the camera (plus their range) are left out.
    void build(const std::vector<grid_light>& lights, const glm::vec3& camera, float radius);
    void upload();

    GLuint data_texture() const { return data_tex_; }
    GLuint cell_texture() const { return cell_tex_; }
    glm::vec2 origin() const { return origin_; }
    float cell_size() const { return cell_; }
    int width() const { return width_; }
    int depth() const { return depth_; }
    int light_count() const { return int(used_.size()); }
    int entry_count() const { return int(entries_.size()); }
    // Lights binned into the cell at p, for tests.
    int cell_count_at(const glm::vec3& p) const;
    // The xz box a light reaches: its circle, cut down to the cone's footprint for a spot.
    static glm::vec4 reach(const grid_light& l);  // min x, min z, max x, max z

private:
    std::vector<grid_light> used_;
    std::vector<int> light_cells_;  // per used light: x0, z0, x1, z1 of the cells it may touch
    std::vector<int> cell_lights_;  // per cell, scratch: count, then the entries by light
    std::vector<glm::vec2> cells_;  // count, first entry
    std::vector<int> entries_;      // light index per entry, cells in row order
    std::vector<glm::vec2> uploaded_cells_;
    std::vector<glm::vec4> data_, uploaded_data_;
    glm::vec2 origin_{0.f};
    float cell_ = 1.f;
    int width_ = 1, depth_ = 1;
    GLuint data_tex_ = 0, cell_tex_ = 0;
    int data_rows_ = 0, cell_w_ = 0, cell_h_ = 0;
};

}  // namespace engine
