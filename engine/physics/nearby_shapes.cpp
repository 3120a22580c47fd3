/*
 * Answers sweeps and contact tests against a list of convex pieces, each with its world transform
 * and bounds. gather() fills the list from the broadphase, splitting compounds into their
 * children; the queries then only read it, testing bounds before the costly narrow phase. Pieces
 * hold plain pointers into the bodies' shapes, so the list is stale once one of those bodies moves
 * or is rebuilt. A query sees nothing outside the gathered volume, so that volume must cover the
 * whole motion.
 */
#include "engine/physics/nearby_shapes.hpp"

#include <algorithm>
#include <functional>

#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collision_object.hpp"

namespace engine {

namespace {

struct collect_objects : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Boxes that merely touch count as overlapping, so resting contacts are not lost here.
bool overlaps(const btVector3& alo, const btVector3& ahi, const btVector3& blo, const btVector3& bhi) {
    return alo.x() <= bhi.x() && ahi.x() >= blo.x() && alo.y() <= bhi.y() && ahi.y() >= blo.y() && alo.z() <= bhi.z() &&
           ahi.z() >= blo.z();
}

// Hits at the same moment (a crease touched at once): the plane that blocks the motion most
// decides, so a wall is not hidden behind the floor it stands on.
}  // namespace

// With best at 0.5 and r at 0.50005 the two count as simultaneous. For motion (1, -0.1, 0) a floor
// normal (0, 1, 0) gives -0.1 and a wall normal (-1, 0, 0) gives -1, so the wall wins.
bool nearby_shapes::better(const result& r, const result& best, const btVector3& motion) {
    constexpr float SAME = 1e-4f;
    if (!best.hit || r.fraction < best.fraction - SAME) return true;
    if (r.fraction > best.fraction + SAME) return false;
    return r.normal.dot(motion) < best.normal.dot(motion);
}

namespace {

// The union of the boxes at start and end covers the whole path, because the shape moves in a
// straight line and does not turn.
void swept_bounds(const btConvexShape* s, const btTransform& from, const btVector3& motion, btVector3& lo,
                  btVector3& hi) {
    s->getAabb(from, lo, hi);
    btVector3 lo2 = lo + motion, hi2 = hi + motion;
    lo.setMin(lo2);
    hi.setMax(hi2);
}

}  // namespace

void nearby_shapes::gather(const btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                           const query_filter& filter, const btCollisionObject* self) {
    pieces_.clear();
    // Syncing a moved body touches the broadphase tree, so collect first and sync afterwards.
    thread_local std::vector<btCollisionObject*> found;
    // The buffer is kept per thread to reuse its memory, so it still holds the last call's
    // objects.
    found.clear();
    collect_objects cb;
    cb.out = &found;
    const_cast<btCollisionWorld&>(world).getBroadphase()->aabbTest(lo, hi, cb);
    for (btCollisionObject* o : found) {
        if (o == self) continue;
        auto* body = static_cast<collision_object*>(o->getUserPointer());
        // The filter is tested against the body's layer only; the body's own mask plays no part in
        // a query.
        if (!body || (body->collision_layer() & filter.mask) == 0) continue;
        if (std::find(filter.exclude.begin(), filter.exclude.end(), body) != filter.exclude.end()) continue;
        // Safe here: the broadphase walk is over.
        body->sync_if_moved();
        const btCollisionShape* cs = o->getCollisionShape();
        const btTransform& xf = o->getWorldTransform();
        if (cs->isCompound()) {
            auto* comp = static_cast<const btCompoundShape*>(cs);
            auto add_child = [&](int i) {
                const btCollisionShape* child = comp->getChildShape(i);
                if (!child->isConvex()) return;
                piece p{static_cast<const btConvexShape*>(child), xf * comp->getChildTransform(i), o, {}, {}};
                child->getAabb(p.xf, p.lo, p.hi);
                // The compound's box can touch the volume while this child does not, and the child
                // tree is asked with a box that may be larger than the volume.
                if (overlaps(p.lo, p.hi, lo, hi)) pieces_.push_back(p);
            };
            const btDbvt* tree = comp->getDynamicAabbTree();
            if (tree && tree->m_root) {
                // Big bodies (streamed blocks) ask their own child tree, in the body's frame.
                btVector3 center = (lo + hi) * 0.5f, extent = (hi - lo) * 0.5f;
                btTransform inv = xf.inverse();
                btVector3 c = inv * center;
                const btMatrix3x3& r = inv.getBasis();
                // Half extents are turned by the absolute rotation rows, giving a box in the
                // body's frame that encloses the volume. For a body turned 45° about y, extents
                // (1, 1, 1) become about (1.41, 1, 1.41).
                btVector3 e(r[0].absolute().dot(extent), r[1].absolute().dot(extent), r[2].absolute().dot(extent));
                struct collect_children : btDbvt::ICollide {
                    std::function<void(int)>* add;
                    // A leaf of a compound's tree stores the index of its child shape.
                    void Process(const btDbvtNode* leaf) override { (*add)(leaf->dataAsInt); }
                };
                std::function<void(int)> add = add_child;
                collect_children cc;
                cc.add = &add;
                tree->collideTV(tree->m_root, btDbvtVolume::FromMM(c - e, c + e), cc);
            } else {
                for (int i = 0; i < comp->getNumChildShapes(); ++i) add_child(i);
            }
        } else if (cs->isConvex()) {
            piece p{static_cast<const btConvexShape*>(cs), xf, o, {}, {}};
            cs->getAabb(xf, p.lo, p.hi);
            pieces_.push_back(p);
        }
    }
}

bool nearby_shapes::sweep_piece(const piece& p, const btConvexShape* s, const btTransform& from, const btTransform& to,
                                const btVector3& lo, const btVector3& hi, result& out) const {
    if (!overlaps(p.lo, p.hi, lo, hi)) return false;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btContinuousConvexCollision caster(s, p.shape, &simplex, &epa);
    btConvexCast::CastResult r;
    // The piece gets the same transform for start and end, so only `s` moves.
    if (!caster.calcTimeOfImpact(from, to, p.xf, p.xf, r)) return false;
    // A normal of almost no length gives no direction to slide along or to normalise, so the
    // result is dropped.
    if (r.m_normal.length2() <= btScalar(0.0001)) return false;
    out.hit = true;
    out.fraction = std::clamp(float(r.m_fraction), 0.f, 1.f);
    out.normal = r.m_normal.normalized();
    out.point = r.m_hitPoint;
    out.object = p.object;
    return true;
}

nearby_shapes::result nearby_shapes::sweep(const btConvexShape* s, const btTransform& from,
                                           const btVector3& motion) const {
    result best;
    btVector3 lo, hi;
    swept_bounds(s, from, motion, lo, hi);
    btTransform to(from.getBasis(), from.getOrigin() + motion);
    for (const piece& p : pieces_) {
        result r;
        // The first hit is taken whatever its fraction, because better() accepts anything while
        // best.hit is false.
        if (sweep_piece(p, s, from, to, lo, hi, r) && better(r, best, motion)) best = r;
    }
    return best;
}

// Results are appended; `out` is not cleared, and a body made of several pieces can appear several
// times.
void nearby_shapes::sweep_all(const btConvexShape* s, const btTransform& from, const btVector3& motion,
                              std::vector<result>& out) const {
    btVector3 lo, hi;
    swept_bounds(s, from, motion, lo, hi);
    btTransform to(from.getBasis(), from.getOrigin() + motion);
    for (const piece& p : pieces_) {
        result r;
        if (sweep_piece(p, s, from, to, lo, hi, r)) out.push_back(r);
    }
}

void nearby_shapes::contacts(const btConvexShape* s, const btTransform& at, float max_distance,
                             std::vector<result>& out) const {
    btVector3 lo, hi;
    s->getAabb(at, lo, hi);
    // The bounds grow by the search distance, or a piece separated by a small gap would be dropped
    // before its distance is measured.
    btVector3 grow(max_distance, max_distance, max_distance);
    lo -= grow;
    hi += grow;
    for (const piece& p : pieces_) {
        if (!overlaps(p.lo, p.hi, lo, hi)) continue;
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(s, p.shape, &simplex, &epa);
        btDiscreteCollisionDetectorInterface::ClosestPointInput in;
        in.m_transformA = at;
        in.m_transformB = p.xf;
        btPointCollector pc;
        gjk.getClosestPoints(in, pc, nullptr);
        // With max_distance 1e-4 a touching piece (0) and an overlapping one (-0.02) are kept,
        // while one 0.001 away is skipped.
        if (!pc.m_hasResult || pc.m_distance >= max_distance) continue;
        result r;
        r.hit = true;
        r.fraction = 0.f;
        r.distance = float(pc.m_distance);
        // Bullet gives the normal on the second shape, so it points from the piece towards `s`.
        r.normal = pc.m_normalOnBInWorld;
        r.point = pc.m_pointInWorld;
        r.object = p.object;
        out.push_back(r);
    }
}

// The distance is not carried over, as physics_hit has no field for it. Without an object the
// collider id stays 0.
physics_hit nearby_shapes::to_hit(const result& r) {
    physics_hit h;
    h.point = bullet::to_glm(r.point);
    h.normal = bullet::to_glm(r.normal);
    h.fraction = r.fraction;
    if (r.object)
        if (auto* body = static_cast<collision_object*>(r.object->getUserPointer())) {
            h.collider = ref<collision_object>(body);
            h.collider_id = body->id();
        }
    return h;
}

}  // namespace engine
