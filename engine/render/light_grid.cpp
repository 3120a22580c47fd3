#include "engine/render/light_grid.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

light_grid::~light_grid() {
    if (gl.loaded) {
        if (data_tex_) gl.DeleteTextures(1, &data_tex_);
        if (cell_tex_) gl.DeleteTextures(1, &cell_tex_);
    }
}

void light_grid::build(const std::vector<grid_light>& lights, const glm::vec3& camera, float radius) {
    radius = std::max(radius, 16.f);
    cell_ = 2.f * radius / float(CELLS);
    // Snap the grid to whole cells so lights do not flicker between cells as the camera moves.
    origin_ = glm::floor(glm::vec2(camera.x - radius, camera.z - radius) / cell_) * cell_;
    used_.clear();
    cells_.assign(size_t(CELLS) * CELLS * (SLOTS + 1), 0.f);
    const int row = CELLS * (SLOTS + 1);
    for (const grid_light& l : lights) {
        if (l.range <= 0.f || glm::dot(l.color, l.color) <= 0.f) continue;  // dark lights cost nothing
        glm::vec2 d(l.position.x - camera.x, l.position.z - camera.z);
        if (glm::length(d) > radius + l.range) continue;
        int x0 = int(std::floor((l.position.x - l.range - origin_.x) / cell_));
        int x1 = int(std::floor((l.position.x + l.range - origin_.x) / cell_));
        int z0 = int(std::floor((l.position.z - l.range - origin_.y) / cell_));
        int z1 = int(std::floor((l.position.z + l.range - origin_.y) / cell_));
        x0 = std::max(x0, 0), z0 = std::max(z0, 0);
        x1 = std::min(x1, CELLS - 1), z1 = std::min(z1, CELLS - 1);
        if (x0 > x1 || z0 > z1) continue;
        const float index = float(used_.size());
        bool placed = false;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                // Only cells the light's circle really touches.
                float cx = std::clamp(l.position.x, origin_.x + float(x) * cell_, origin_.x + float(x + 1) * cell_);
                float cz = std::clamp(l.position.z, origin_.y + float(z) * cell_, origin_.y + float(z + 1) * cell_);
                float dx = cx - l.position.x, dz = cz - l.position.z;
                if (dx * dx + dz * dz > l.range * l.range) continue;
                float* cell = &cells_[size_t(z) * size_t(row) + size_t(x) * (SLOTS + 1)];
                int n = int(cell[0]);
                if (n >= SLOTS) continue;
                cell[1 + n] = index;
                cell[0] = float(n + 1);
                placed = true;
            }
        if (placed) used_.push_back(l);
    }
}

int light_grid::cell_count_at(const glm::vec3& p) const {
    int x = int(std::floor((p.x - origin_.x) / cell_)), z = int(std::floor((p.z - origin_.y) / cell_));
    if (x < 0 || z < 0 || x >= CELLS || z >= CELLS || cells_.empty()) return 0;
    return int(cells_[size_t(z) * size_t(CELLS * (SLOTS + 1)) + size_t(x) * (SLOTS + 1)]);
}

void light_grid::upload() {
    std::vector<glm::vec4>& data = data_;  // kept: no allocation per frame
    data.clear();
    for (const grid_light& l : used_) {
        data.emplace_back(l.position, l.range);
        data.emplace_back(l.color, l.specular);
        // The cone's smoothstep argument is dot(-to_light, axis) * scale + offset; omni lights
        // get 1 everywhere.
        if (l.spot) {
            const float scale = 1.f / std::max(l.cos_inner - l.cos_outer, 1e-6f);
            data.emplace_back(l.direction * scale, -l.cos_outer * scale);
        } else {
            data.emplace_back(0.f, 0.f, 0.f, 1.f);
        }
        data.emplace_back(l.spot ? 0.f : 1.f, l.specular, l.shadow_tile, l.shadow_bias);
    }
    if (data.empty()) data.assign(4, glm::vec4(0.f));
    // Still lamps and a camera in the same cell give the same grid: nothing to send.
    if (data_tex_ && cell_tex_ && data == uploaded_data_ && cells_ == uploaded_cells_) return;
    uploaded_data_ = data;
    uploaded_cells_ = cells_;
    auto make = [](GLuint& tex) {
        gl.GenTextures(1, &tex);
        gl.BindTexture(GL_TEXTURE_2D, tex);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    };
    if (!data_tex_) make(data_tex_);
    gl.BindTexture(GL_TEXTURE_2D, data_tex_);
    int w = int(data.size());
    if (w != data_width_) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, w, 1, 0, GL_RGBA, GL_FLOAT, data.data());
        data_width_ = w;
    } else {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, 1, GL_RGBA, GL_FLOAT, data.data());
    }
    bool fresh = !cell_tex_;
    if (fresh) make(cell_tex_);
    gl.BindTexture(GL_TEXTURE_2D, cell_tex_);
    if (cells_.empty()) cells_.assign(size_t(CELLS) * CELLS * (SLOTS + 1), 0.f);
    if (fresh)
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R32F, CELLS * (SLOTS + 1), CELLS, 0, GL_RED, GL_FLOAT, cells_.data());
    else
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, CELLS * (SLOTS + 1), CELLS, GL_RED, GL_FLOAT, cells_.data());
}

}  // namespace engine
