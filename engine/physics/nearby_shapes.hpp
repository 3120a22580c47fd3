// The convex pieces of the bodies near a volume, gathered once from the broadphase and then
// swept against or tested for contact many times (a character's move runs several sweeps in
// the same spot). Used inside the physics module.
//   nearby_shapes near;
//   near.gather(world, lo, hi, filter, self);
//   auto hit = near.sweep(capsule, from, motion);
#pragma once
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/physics_query.hpp"

namespace engine {

class nearby_shapes {
public:
    struct piece {
        const btConvexShape* shape;
        btTransform xf;
        const btCollisionObject* object;
        btVector3 lo, hi;  // world bounds
    };
    struct result {
        bool hit = false;
        float fraction = 1.f;  // of the motion; 0 when touching or inside at the start
        btVector3 normal{0, 1, 0};
        btVector3 point{0, 0, 0};
        float distance = 0.f;  // contacts: negative when overlapping
        const btCollisionObject* object = nullptr;
    };

    // Collects the pieces of world bodies whose bounds touch [lo, hi], that sit on a layer in
    // filter.mask, and that are neither `self` nor excluded. Bodies found that moved are synced.
    void gather(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi, const query_filter& filter,
                const btCollisionObject* self);
    void clear() { pieces_.clear(); }
    const std::vector<piece>& pieces() const { return pieces_; }

    // Earliest hit of `s` moved by `motion` from `from`; continuous, so nothing thin is missed.
    // Of hits at the same moment, the one facing the motion most.
    result sweep(const btConvexShape* s, const btTransform& from, const btVector3& motion) const;
    // Every piece hit along the motion, in no particular order.
    void sweep_all(const btConvexShape* s, const btTransform& from, const btVector3& motion,
                   std::vector<result>& out) const;
    // Pieces closer to `s` at `at` than max_distance (negative distances overlap).
    void contacts(const btConvexShape* s, const btTransform& at, float max_distance, std::vector<result>& out) const;

    // The physics_hit form of a result (collider resolved from the Bullet object).
    static physics_hit to_hit(const result& r);
    static bool better(const result& r, const result& best, const btVector3& motion);

private:
    bool sweep_piece(const piece& p, const btConvexShape* s, const btTransform& from, const btTransform& to,
                     const btVector3& lo, const btVector3& hi, result& out) const;

    std::vector<piece> pieces_;
};

}  // namespace engine
