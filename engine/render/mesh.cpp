/*
 * Keeps surfaces as CPU arrays and turns each into a vertex array object the first time gpu() asks
 * for it. The uploaded flag joins the two sides: upload() sets it, release() clears it, and
 * set_arrays() releases so that the next gpu() call builds fresh buffers. Bounds come from the CPU
 * positions and are recomputed whenever arrays are added or replaced.
 */
#include "engine/render/mesh.hpp"

#include <atomic>

#include "engine/render/material.hpp"

namespace engine {

namespace {
std::atomic<uint32_t> next_mesh_id{1};
}  // namespace

void surface_arrays::compute_normals() {
    normals.assign(positions.size(), glm::vec3(0.f));
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) return;
        // The cross product is twice the triangle's area long, so leaving it unnormalised weights
        // large triangles more; shared vertices sum their neighbours.
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n, normals[b] += n, normals[c] += n;
    };
    if (indices.empty())
        for (uint32_t i = 0; i + 2 < positions.size(); i += 3) tri(i, i + 1, i + 2);
    else
        for (size_t i = 0; i + 2 < indices.size(); i += 3) tri(indices[i], indices[i + 1], indices[i + 2]);
    for (auto& n : normals) {
        float l = glm::length(n);
        // Vertices in no triangle, or only in degenerate ones, have no direction to normalise and
        // point up.
        n = l > 1e-12f ? n / l : glm::vec3(0, 1, 0);
    }
}

mesh::mesh() : id_(next_mesh_id++) {}

mesh::~mesh() {
    for (auto& s : surfaces_) release(s);
}

int mesh::add_surface(surface_arrays a, std::shared_ptr<material> m) {
    if (a.normals.size() != a.positions.size()) a.compute_normals();
    surfaces_.push_back({std::move(a), std::move(m), {}, false});
    update_bounds();
    return int(surfaces_.size()) - 1;
}

void mesh::set_surface_material(size_t i, std::shared_ptr<material> m) {
    if (i < surfaces_.size()) surfaces_[i].mat = std::move(m);
}

void mesh::set_arrays(size_t i, surface_arrays a) {
    if (i >= surfaces_.size()) return;
    if (a.normals.size() != a.positions.size()) a.compute_normals();
    // Clears uploaded as well as the buffers; without it gpu() would keep returning the old
    // geometry.
    release(surfaces_[i]);
    surfaces_[i].arrays = std::move(a);
    update_bounds();
}

size_t mesh::triangle_count() const {
    size_t n = 0;
    for (auto& s : surfaces_) n += s.arrays.triangle_count();
    return n;
}

void mesh::update_bounds() {
    bounds_ = {};
    for (auto& s : surfaces_)
        for (auto& p : s.arrays.positions) bounds_.expand(p);
}

// i is not range checked, and the reference points into surfaces_, so a later add_surface() may
// invalidate it.
const mesh::gpu_surface& mesh::gpu(size_t i) {
    surface& s = surfaces_[i];
    if (!s.uploaded) upload(s);
    return s.gpu;
}

void mesh::upload(surface& s) {
    const surface_arrays& a = s.arrays;
    const bool skin = a.skinned() && a.weights.size() == a.positions.size();
    // Position, normal and uv take 8 floats, joints and weights 8 more: a stride of 32 or 64
    // bytes.
    const int floats = 8 + (skin ? 8 : 0);
    std::vector<float> v;
    v.reserve(a.positions.size() * size_t(floats));
    for (size_t i = 0; i < a.positions.size(); ++i) {
        const glm::vec3& p = a.positions[i];
        glm::vec3 n = i < a.normals.size() ? a.normals[i] : glm::vec3(0, 1, 0);
        glm::vec2 t = i < a.uvs.size() ? a.uvs[i] : glm::vec2(0.f);
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        if (skin) {
            const glm::vec4& j = a.joints[i];
            const glm::vec4& w = a.weights[i];
            v.insert(v.end(), {j.x, j.y, j.z, j.w, w.x, w.y, w.z, w.w});
        }
    }
    std::vector<uint32_t> idx = a.indices;
    // Unindexed surfaces get 0, 1, 2, ... so that they too can be drawn through an index buffer.
    if (idx.empty())
        for (uint32_t i = 0; i < a.positions.size(); ++i) idx.push_back(i);

    gl.GenVertexArrays(1, &s.gpu.vao);
    gl.BindVertexArray(s.gpu.vao);
    gl.GenBuffers(1, &s.gpu.vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.gpu.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    const GLsizei stride = GLsizei(floats * sizeof(float));
    auto attr = [&](int loc, int n, int offset) {
        gl.EnableVertexAttribArray(GLuint(loc));
        gl.VertexAttribPointer(GLuint(loc), n, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(size_t(offset) * sizeof(float)));
    };
    attr(ATTR_POSITION, 3, 0);
    attr(ATTR_NORMAL, 3, 3);
    attr(ATTR_UV, 2, 6);
    if (skin) {
        attr(ATTR_JOINTS, 4, 8);
        attr(ATTR_WEIGHTS, 4, 12);
        gl.EnableVertexAttribArray(GLuint(ATTR_BONE_OFFSET));
        gl.VertexAttribDivisor(GLuint(ATTR_BONE_OFFSET), 1);
        s.gpu.skinned = true;
    } else {
        // With its array left disabled, the attribute reads this constant, so unskinned vertices
        // carry zero weights.
        gl.VertexAttrib4f(ATTR_WEIGHTS, 0, 0, 0, 0);
    }
    // Instance attributes: enabled here, pointed at the streamed buffer per draw.
    for (int r = 0; r < 5; ++r) {
        // Locations 6 to 10: three matrix rows, colour and custom, each advancing once per
        // instance.
        gl.EnableVertexAttribArray(GLuint(ATTR_INSTANCE_ROW0 + r));
        gl.VertexAttribDivisor(GLuint(ATTR_INSTANCE_ROW0 + r), 1);
    }
    gl.GenBuffers(1, &s.gpu.ibo);
    // The vertex array object records this binding, so it must still be bound here.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.gpu.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    s.gpu.index_count = int(idx.size());
    gl.BindVertexArray(0);
    s.uploaded = true;
}

void mesh::release(surface& s) {
    // Without a loaded GL there is nothing to call, but the handles are still reset.
    if (s.uploaded && gl.loaded) {
        gl.DeleteBuffers(1, &s.gpu.vbo);
        gl.DeleteBuffers(1, &s.gpu.ibo);
        gl.DeleteVertexArrays(1, &s.gpu.vao);
    }
    s.gpu = {};
    s.uploaded = false;
}

}  // namespace engine
