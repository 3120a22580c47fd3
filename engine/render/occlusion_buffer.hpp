// A small depth picture of the big solid boxes in view (the city's houses), drawn on the CPU
// every frame, so batches wholly behind them are left out before they reach the driver. A box
// marks only the pixels it covers whole, each at the farthest depth it has there; a box tested
// counts as hidden only where every pixel it touches holds a nearer mark. So a gap between two
// boxes keeps whatever shows through it, however narrow.
//   engine::occlusion_buffer o;
//   o.begin(projection * view, camera_position);
//   o.add_box(instance_transform, mesh_box);   // a solid box: everything inside it is filled
//   o.finish();
//   if (!o.visible(item_box)) ...              // leave it out
#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/aabb.hpp"

namespace engine {

class occlusion_buffer {
public:
    static constexpr int WIDTH = 256, HEIGHT = 144;

    occlusion_buffer();

    // Clears the picture for a new view. `camera` decides which faces of a box face it.
    void begin(const glm::mat4& view_projection, const glm::vec3& camera);
    // The faces of `local` that face the camera, moved by the affine `transform`.
    void add_box(const glm::mat4& transform, const aabb& local);
    // After the last box, before the first test.
    void finish();
    // False when the whole world-space box lies behind boxes drawn so far.
    bool visible(const aabb& box) const;

    int boxes() const { return boxes_; }
    // 1 / view depth of the nearest box face at a pixel (row 0 at the bottom), 0 where none.
    float inverse_depth(int x, int y) const { return levels_[0][size_t(y) * WIDTH + size_t(x)]; }

private:
    // 1 / view depth over the screen, qa x + qb y + qc, at the farthest it has in a pixel round (x, y).
    struct depth_plane {
        double qa = 0, qb = 0, qc = 0;
    };
    static bool plane_through(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c, depth_plane& out);
    static int convex_hull(glm::dvec3* points, int n, glm::dvec3* out);
    // A convex polygon at the farthest of `planes` per pixel.
    void fill_polygon(const glm::dvec3* v, int n, const depth_plane* planes, int plane_count);
    bool hidden_in(int level, int x0, int y0, int x1, int y1, float nearest) const;

    glm::mat4 view_projection_{1.f};
    glm::vec3 camera_{0.f};
    // Per pixel 1 / view depth of the nearest face (0: none); then coarser levels, each texel
    // keeping the farthest of the four below it.
    std::vector<std::vector<float>> levels_;
    std::vector<glm::ivec2> sizes_;
    int boxes_ = 0;
};

}  // namespace engine
