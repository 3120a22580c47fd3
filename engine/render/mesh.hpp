// A mesh: one or more surfaces, each with its own vertex arrays and material. Built on the CPU
// (primitives.hpp or by hand), uploaded to the GPU on first draw, shared by any number of
// mesh_instance or multimesh_instance nodes.
//   auto m = std::make_shared<engine::mesh>();
//   engine::surface_arrays a;  a.positions = {...};  a.indices = {...};
//   a.compute_normals();                       // when the arrays come without normals
//   m->add_surface(std::move(a), my_material);
//   engine::aabb b = m->bounds();
// Skinned meshes fill joints (4 bone indices) and weights (4, summing to 1) per vertex.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.hpp"
#include "engine/render/aabb.hpp"

namespace engine {

class material;

struct surface_arrays {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> joints;   // bone indices as floats, skinned meshes only
    std::vector<glm::vec4> weights;  // skinned meshes only
    std::vector<uint32_t> indices;   // triangles; empty means positions are taken three by three

    // Area-weighted smooth normals from the triangles.
    void compute_normals();
    bool skinned() const { return !joints.empty() && joints.size() == positions.size(); }
    size_t triangle_count() const { return (indices.empty() ? positions.size() : indices.size()) / 3; }
};

// Vertex attribute locations shared by every scene shader.
enum vertex_attribute : int {
    ATTR_POSITION = 0,
    ATTR_NORMAL = 1,
    ATTR_UV = 2,
    ATTR_JOINTS = 3,
    ATTR_WEIGHTS = 4,
    ATTR_BONE_OFFSET = 5,    // skinned surfaces: the instance's pose in the bone palette
    ATTR_INSTANCE_ROW0 = 6,  // rows 0..2 at 6, 7, 8
    ATTR_INSTANCE_COLOR = 9,
    ATTR_INSTANCE_CUSTOM = 10,
};

class mesh {
public:
    struct gpu_surface {
        GLuint vao = 0, vbo = 0, ibo = 0;
        int index_count = 0;
        bool skinned = false;  // reads the per-instance bone offset
    };

    mesh();
    ~mesh();
    mesh(const mesh&) = delete;
    mesh& operator=(const mesh&) = delete;

    int add_surface(surface_arrays a, std::shared_ptr<material> m = {});
    size_t surface_count() const { return surfaces_.size(); }
    const surface_arrays& arrays(size_t i) const { return surfaces_[i].arrays; }
    const std::shared_ptr<material>& surface_material(size_t i) const { return surfaces_[i].mat; }
    void set_surface_material(size_t i, std::shared_ptr<material> m);
    // Replaces a surface's arrays (re-uploaded on next draw).
    void set_arrays(size_t i, surface_arrays a);
    const aabb& bounds() const { return bounds_; }
    size_t triangle_count() const;
    uint32_t id() const { return id_; }

    // Uploads on first use; needs a current GL context.
    const gpu_surface& gpu(size_t i);

private:
    struct surface {
        surface_arrays arrays;
        std::shared_ptr<material> mat;
        gpu_surface gpu;
        bool uploaded = false;
    };
    void upload(surface& s);
    void release(surface& s);
    void update_bounds();

    std::vector<surface> surfaces_;
    aabb bounds_;
    uint32_t id_;
};

}  // namespace engine
