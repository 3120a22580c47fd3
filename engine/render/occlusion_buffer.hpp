// A small depth picture of the big solid boxes in view (the city's houses), drawn on the CPU
// every frame, so batches wholly behind them are left out before they reach the driver. A
// box counts as hidden only where every pixel it covers (and a pixel round it) holds a nearer
// box face; holes narrower than about one of its pixels may be missed.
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
    void draw_triangle(const glm::dvec3& a, glm::dvec3 b, glm::dvec3 c);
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
