// A collision shape description (a value: copy it freely). Capsules and cylinders stand along
// local +y; heights are full heights, a capsule's including its caps.
//   auto kiste = engine::shape::box({0.5f, 0.5f, 0.5f});          // half extents
//   auto figur = engine::shape::capsule(0.28f, 1.7f);
//   auto splitter = engine::shape::convex_hull({{0,0,0}, {0.1f,0,0}, {0,0.1f,0}, {0,0,0.1f}});
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class btCollisionShape;
class btConvexShape;

namespace engine {

class shape {
public:
    enum class kind { box, sphere, capsule, cylinder, convex_hull };

    static shape box(const glm::vec3& half_extents);
    static shape sphere(float radius);
    static shape capsule(float radius, float height);
    static shape cylinder(float radius, float height);
    static shape convex_hull(std::vector<glm::vec3> points);

    kind type() const { return kind_; }
    const glm::vec3& half_extents() const { return half_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    const std::vector<glm::vec3>& points() const { return points_; }

    // A Bullet shape for this description, grown by `inflate` metres on every side (the
    // character sweeps use a slightly larger shape to keep their safe margin).
    std::unique_ptr<btConvexShape> make_bullet(float inflate = 0.f) const;

private:
    kind kind_ = kind::box;
    glm::vec3 half_{0.5f};
    float radius_ = 0.5f;
    float height_ = 1.f;
    std::vector<glm::vec3> points_;
};

}  // namespace engine
