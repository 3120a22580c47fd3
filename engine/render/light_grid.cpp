#include "engine/render/light_grid.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The largest component of a unit direction inside a cone of half-angle `angle` around `axis`,
// along the unit vector `e`: the direction nearest e within the cone.
float cone_extent(const glm::vec3& axis, const glm::vec3& e, float angle) {
    const float off = std::acos(std::clamp(glm::dot(axis, e), -1.f, 1.f));
    return std::cos(std::max(off - angle, 0.f));
}

}  // namespace

light_grid::~light_grid() {
    if (gl.loaded) {
        if (data_tex_) gl.DeleteTextures(1, &data_tex_);
        if (cell_tex_) gl.DeleteTextures(1, &cell_tex_);
    }
}

glm::vec4 light_grid::reach(const grid_light& l) {
    glm::vec4 box(l.position.x - l.range, l.position.z - l.range, l.position.x + l.range, l.position.z + l.range);
    if (!l.spot || l.cos_outer <= 0.f) return box;
    // A spot lights a sector of its sphere: from the apex out to the range inside the outer cone.
    const float angle = std::acos(std::clamp(l.cos_outer, -1.f, 1.f));
    const glm::vec3 d = glm::normalize(l.direction);
    const float px = cone_extent(d, {1, 0, 0}, angle), nx = cone_extent(d, {-1, 0, 0}, angle);
    const float pz = cone_extent(d, {0, 0, 1}, angle), nz = cone_extent(d, {0, 0, -1}, angle);
    return {l.position.x - l.range * std::max(nx, 0.f), l.position.z - l.range * std::max(nz, 0.f),
            l.position.x + l.range * std::max(px, 0.f), l.position.z + l.range * std::max(pz, 0.f)};
}

void light_grid::build(const std::vector<grid_light>& lights, const glm::vec3& camera, float radius) {
    radius = std::max(radius, 16.f);
    used_.clear();
    light_cells_.clear();
    glm::vec2 lo(1e30f), hi(-1e30f);
    std::vector<glm::vec4>& boxes = data_;  // scratch until upload()
    boxes.clear();
    for (const grid_light& l : lights) {
        if (l.range <= 0.f || glm::dot(l.color, l.color) <= 0.f) continue;  // dark lights cost nothing
        glm::vec2 d(l.position.x - camera.x, l.position.z - camera.z);
        if (glm::length(d) > radius + l.range) continue;
        glm::vec4 b = reach(l);
        b = glm::vec4(glm::max(glm::vec2(b), glm::vec2(camera.x, camera.z) - radius),
                      glm::min(glm::vec2(b.z, b.w), glm::vec2(camera.x, camera.z) + radius));
        if (b.x > b.z || b.y > b.w) continue;
        used_.push_back(l);
        boxes.push_back(b);
        lo = glm::min(lo, glm::vec2(b)), hi = glm::max(hi, glm::vec2(b.z, b.w));
    }
    if (used_.empty()) lo = hi = glm::vec2(camera.x, camera.z);
    // The cells cover the lights' reach only: the fewer metres a cell spans, the fewer lamps a
    // pixel walks. The picture does not depend on the layout, as every cell lists all it touches.
    const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-3f));
    cell_ = std::max(std::max(extent.x, extent.y) / float(CELLS), 0.25f);
    origin_ = lo;
    width_ = std::clamp(int(std::ceil(extent.x / cell_)), 1, CELLS);
    depth_ = std::clamp(int(std::ceil(extent.y / cell_)), 1, CELLS);
    cell_lights_.assign(size_t(width_) * size_t(depth_), 0);
    auto cell_range = [&](float a, float origin, int n) {
        return std::clamp(int(std::floor((a - origin) / cell_)), 0, n - 1);
    };
    // Twice over the lights: count per cell, then fill the entries at each cell's offset.
    auto each_cell = [&](auto&& visit) {
        for (size_t i = 0; i < used_.size(); ++i) {
            const grid_light& l = used_[i];
            const glm::vec4& b = boxes[i];
            const int x0 = cell_range(b.x, origin_.x, width_), x1 = cell_range(b.z, origin_.x, width_);
            const int z0 = cell_range(b.y, origin_.y, depth_), z1 = cell_range(b.w, origin_.y, depth_);
            // A hair over the range: a pixel on a cell's edge may round into either cell.
            const float r = l.range * 1.001f + 1e-3f;
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    // Only cells the light's circle really touches.
                    float cx = std::clamp(l.position.x, origin_.x + float(x) * cell_, origin_.x + float(x + 1) * cell_);
                    float cz = std::clamp(l.position.z, origin_.y + float(z) * cell_, origin_.y + float(z + 1) * cell_);
                    float dx = cx - l.position.x, dz = cz - l.position.z;
                    if (dx * dx + dz * dz > r * r) continue;
                    visit(size_t(z) * size_t(width_) + size_t(x), int(i));
                }
        }
    };
    each_cell([&](size_t c, int) { ++cell_lights_[c]; });
    cells_.assign(cell_lights_.size(), glm::vec2(0.f));
    int total = 0;
    for (size_t c = 0; c < cell_lights_.size(); ++c) {
        cells_[c] = glm::vec2(0.f, float(total));
        total += cell_lights_[c];
    }
    entries_.assign(size_t(total), 0);
    each_cell([&](size_t c, int light) {
        glm::vec2& cell = cells_[c];
        entries_[size_t(cell.y + cell.x)] = light;
        cell.x += 1.f;
    });
}

int light_grid::cell_count_at(const glm::vec3& p) const {
    int x = int(std::floor((p.x - origin_.x) / cell_)), z = int(std::floor((p.z - origin_.y) / cell_));
    if (x < 0 || z < 0 || x >= width_ || z >= depth_ || cells_.empty()) return 0;
    return int(cells_[size_t(z) * size_t(width_) + size_t(x)].x);
}

void light_grid::upload() {
    std::vector<glm::vec4>& data = data_;  // kept: no allocation per frame
    data.clear();
    // Each entry carries its light's texels, so a pixel reads them without an index lookup.
    for (int e : entries_) {
        const grid_light& l = used_[size_t(e)];
        data.emplace_back(l.position, 1.f / (l.range * l.range));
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
    const size_t row = size_t(ENTRIES_PER_ROW) * ENTRY_TEXELS;
    const int rows = std::max(1, int((data.size() + row - 1) / row));
    data.resize(size_t(rows) * row, glm::vec4(0.f));
    if (cells_.size() != size_t(width_) * size_t(depth_))
        cells_.assign(size_t(width_) * size_t(depth_), glm::vec2(0.f));
    // Still lamps and a camera that keeps them in reach give the same grid: nothing to send.
    if (data_tex_ && cell_tex_ && data == uploaded_data_ && cells_ == uploaded_cells_ && cell_w_ == width_ &&
        cell_h_ == depth_)
        return;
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
    if (rows != data_rows_) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, int(row), rows, 0, GL_RGBA, GL_FLOAT, data.data());
        data_rows_ = rows;
    } else {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, int(row), rows, GL_RGBA, GL_FLOAT, data.data());
    }
    if (!cell_tex_) make(cell_tex_);
    gl.BindTexture(GL_TEXTURE_2D, cell_tex_);
    const int w = width_, h = depth_;
    if (w != cell_w_ || h != cell_h_) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RG32F, w, h, 0, GL_RG, GL_FLOAT, cells_.data());
        cell_w_ = w, cell_h_ = h;
    } else {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RG, GL_FLOAT, cells_.data());
    }
}

}  // namespace engine
