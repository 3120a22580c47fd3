#include "engine/physics/shape.hpp"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {
// Bullet needs a little room for its margins; nothing in the game is this thin.
constexpr float MIN_SIZE = 0.005f;
// Bullet rounds a hull by its margin; a small one keeps debris and queries close to the points.
constexpr float HULL_MARGIN = 0.01f;
}  // namespace

shape shape::box(const glm::vec3& half_extents) {
    shape s;
    s.kind_ = kind::box;
    s.half_ = glm::max(half_extents, glm::vec3(MIN_SIZE));
    return s;
}

shape shape::sphere(float radius) {
    shape s;
    s.kind_ = kind::sphere;
    s.radius_ = std::max(radius, MIN_SIZE);
    return s;
}

shape shape::capsule(float radius, float height) {
    shape s;
    s.kind_ = kind::capsule;
    s.radius_ = std::max(radius, MIN_SIZE);
    s.height_ = std::max(height, 2 * s.radius_);
    return s;
}

shape shape::cylinder(float radius, float height) {
    shape s;
    s.kind_ = kind::cylinder;
    s.radius_ = std::max(radius, MIN_SIZE);
    s.height_ = std::max(height, MIN_SIZE);
    return s;
}

shape shape::convex_hull(std::vector<glm::vec3> points) {
    shape s;
    s.kind_ = kind::convex_hull;
    s.points_ = std::move(points);
    if (s.points_.empty()) s.points_.push_back(glm::vec3(0.f));
    return s;
}

std::unique_ptr<btConvexShape> shape::make_bullet(float inflate) const {
    inflate = std::max(inflate, 0.f);
    switch (kind_) {
    case kind::box:
        return std::make_unique<btBoxShape>(btVector3(half_.x + inflate, half_.y + inflate, half_.z + inflate));
    case kind::sphere: return std::make_unique<btSphereShape>(radius_ + inflate);
    case kind::capsule:
        // Bullet's capsule height is the straight part between the caps.
        return std::make_unique<btCapsuleShape>(radius_ + inflate, height_ - 2 * radius_);
    case kind::cylinder: {
        float r = radius_ + inflate, h = height_ * 0.5f + inflate;
        return std::make_unique<btCylinderShape>(btVector3(r, h, r));
    }
    case kind::convex_hull: {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& p : points_) hull->addPoint(btVector3(p.x, p.y, p.z), false);
        hull->recalcLocalAabb();
        hull->setMargin(HULL_MARGIN + inflate);
        return hull;
    }
    }
    return nullptr;
}

}  // namespace engine
