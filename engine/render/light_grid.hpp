// The light grid of the clustered forward pass: omni and spot lights near the camera binned
// into square cells on the ground plane, so a fragment loops over the lamps of its cell only.
// A city block batch is lit by every lamp near each of its pixels.
//   grid.build(lights, camera_pos, 260);      // once a frame
//   grid.upload();  // textures: data (4 RGBA32F texels per light) and cells (count + slots)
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
    static constexpr int CELLS = 48;
    static constexpr int SLOTS = 16;  // lights per cell

    ~light_grid();
    // Lights beyond `radius` of the camera (plus their range) are left out.
    void build(const std::vector<grid_light>& lights, const glm::vec3& camera, float radius);
    void upload();

    GLuint data_texture() const { return data_tex_; }
    GLuint cell_texture() const { return cell_tex_; }
    glm::vec2 origin() const { return origin_; }
    float cell_size() const { return cell_; }
    int light_count() const { return int(used_.size()); }
    // Lights binned into a cell, for tests.
    int cell_count_at(const glm::vec3& p) const;

private:
    std::vector<grid_light> used_;
    std::vector<float> cells_;  // CELLS rows of CELLS * (SLOTS + 1)
    std::vector<float> uploaded_cells_;
    std::vector<glm::vec4> data_, uploaded_data_;
    glm::vec2 origin_{0.f};
    float cell_ = 1.f;
    GLuint data_tex_ = 0, cell_tex_ = 0;
    int data_width_ = 0;
};

}  // namespace engine
