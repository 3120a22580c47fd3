/*
 * Runs two Bullet worlds side by side: one that holds bodies for queries and is never simulated,
 * and a dynamics world for debris. Bodies register through attach(); those with changed shapes
 * wait in pending_ until flush() rebuilds them. A step brings bodies up to date, then simulates
 * debris, then compares what each area touches with what it touched before. The public queries
 * first sync all bodies, so they see the current shapes and transforms.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/area.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collision_object.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/nearby_shapes.hpp"
#include "engine/physics/rigid_debris.hpp"

namespace engine {

namespace {

// Debris pairs go by layer and mask either way round, and two bodies that never move are
// never paired (streamed blocks touch each other all the time).
struct layer_pair_filter : btOverlapFilterCallback {
    // One direction is enough: group 1 with mask 1 meets group 2 with mask 1, since the second
    // accepts the first although the first does not list the second.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
        if (oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject()) return false;
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 ||
               (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
    }
};

// Reads the layer from the body itself and looks at neither the body's mask nor the proxy's bits.
bool accepts(const btBroadphaseProxy* proxy, const query_filter& f) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* body = static_cast<const collision_object*>(o->getUserPointer());
    if (!body || (body->collision_layer() & f.mask) == 0) return false;
    return std::find(f.exclude.begin(), f.exclude.end(), body) == f.exclude.end();
}

struct closest_ray : btCollisionWorld::ClosestRayResultCallback {
    const query_filter* f;
    closest_ray(const btVector3& a, const btVector3& b, const query_filter* filter)
        : ClosestRayResultCallback(a, b), f(filter) {}
    // Replaces Bullet's own group and mask test, so the query filter alone decides what the ray
    // can hit.
    bool needsCollision(btBroadphaseProxy* p) const override { return accepts(p, *f); }
};

struct all_rays : btCollisionWorld::AllHitsRayResultCallback {
    const query_filter* f;
    all_rays(const btVector3& a, const btVector3& b, const query_filter* filter)
        : AllHitsRayResultCallback(a, b), f(filter) {}
    bool needsCollision(btBroadphaseProxy* p) const override { return accepts(p, *f); }
};

physics_hit make_hit(const btCollisionObject* o, const btVector3& point, const btVector3& normal, float fraction) {
    nearby_shapes::result r;
    r.object = o;
    r.point = point;
    // Normalising a zero vector would give NaN, so a hit without a normal reports straight up.
    r.normal = normal.length2() > 0 ? normal.normalized() : btVector3(0, 1, 0);
    r.fraction = fraction;
    return nearby_shapes::to_hit(r);
}

}  // namespace

// Member order matters: the worlds keep pointers to the dispatchers, broadphases, solver and
// configuration declared above them, and destruction runs in reverse, so the worlds go first.
struct physics_world::bullet_parts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // Bodies never need pairs from the broadphase (moves and areas ask it directly).
    btNullPairCache no_pairs;
    btDbvtBroadphase broadphase{&no_pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &config};

    btCollisionDispatcher debris_dispatcher{&config};
    btDbvtBroadphase debris_broadphase;
    btSequentialImpulseConstraintSolver solver;
    layer_pair_filter filter;
    btDiscreteDynamicsWorld debris{&debris_dispatcher, &debris_broadphase, &solver, &config};

    bullet_parts() {
        // Pair finding is left to the broadphase's collide pass, so adding or moving a body does
        // not search for partners at once.
        broadphase.m_deferedcollide = true;
        // Bullet then skips inactive objects when it refreshes bounds; write_transform() updates
        // the bounds of bodies that moved.
        world.setForceUpdateAllAabbs(false);
        debris.setForceUpdateAllAabbs(false);
        debris.getPairCache()->setOverlapFilterCallback(&filter);
    }
};

physics_world::physics_world() : bt_(std::make_unique<bullet_parts>()), scratch_(std::make_unique<nearby_shapes>()) {
    set_gravity(gravity_);
}

physics_world::~physics_world() {
    // Bodies may outlive the world; they become inert.
    for (auto* o : std::vector<collision_object*>(objects_)) detach(o, false);
    // Detaching erases from the list being emptied, so both loops walk a copy.
    for (auto* d : std::vector<rigid_debris*>(debris_)) detach_debris(d);
}

btCollisionWorld* physics_world::collision_world() const { return &bt_->world; }
btDiscreteDynamicsWorld* physics_world::debris_world() const { return &bt_->debris; }
nearby_shapes& physics_world::scratch() { return *scratch_; }

void physics_world::set_gravity(const glm::vec3& g) {
    gravity_ = g;
    bt_->debris.setGravity(bullet::to_bt(g));
}

void physics_world::attach(collision_object* o) {
    if (o->world_ == this) return;
    // A body is listed by one world at a time; its world_index_ would be wrong for the other.
    if (o->world_) o->world_->detach(o);
    o->world_ = this;
    o->world_index_ = objects_.size();
    objects_.push_back(o);
    if (auto* a = dynamic_cast<area*>(o)) areas_.push_back(a);
}

// Unregisters a body in constant time for the main list and takes it out of the areas it was in.
// With `notify` false those areas forget it without a signal.
void physics_world::detach(collision_object* o, bool notify) {
    if (o->world_ != this) return;
    // This must come before world_ is cleared, because the body reaches its Bullet worlds through
    // that pointer.
    o->remove_from_worlds();
    unmark_pending(o);
    size_t i = o->world_index_;
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B] with C's index set to
    // 0. The list therefore keeps no order. Removing the last entry just writes it over itself.
    objects_[i] = objects_.back();
    objects_[i]->world_index_ = i;
    objects_.pop_back();
    o->world_ = nullptr;
    if (auto* a = dynamic_cast<area*>(o)) {
        std::erase(areas_, a);
        // An area that leaves drops its list and sends no exit signals.
        a->inside_.clear();
        return;
    }
    uint64_t id = o->id();
    // A handler of body_exited may add or remove areas, so the loop uses a copy.
    for (area* a : std::vector<area*>(areas_)) {
        auto it = std::find(a->inside_.begin(), a->inside_.end(), id);
        if (it == a->inside_.end()) continue;
        // The id goes before the signal, so a handler already finds the body gone from inside_.
        a->inside_.erase(it);
        if (notify) a->body_exited.emit(o);
    }
}

void physics_world::mark_pending(collision_object* o) {
    // The flag keeps a body from being listed twice, however many shape changes come before the
    // flush.
    if (o->pending_ || o->world_ != this) return;
    o->pending_ = true;
    pending_.push_back(o);
}

void physics_world::unmark_pending(collision_object* o) {
    if (!o->pending_) return;
    o->pending_ = false;
    std::erase(pending_, o);
}

void physics_world::flush() {
    while (!pending_.empty()) {
        // The last entry is read afresh on each round, because rebuild() changes the list.
        collision_object* o = pending_.back();
        o->rebuild();  // takes itself off the list
    }
}

void physics_world::sync_all() {
    // Rebuilding comes first and writes the transform too, so the loop below skips those bodies
    // unless they move again.
    flush();
    for (auto* o : objects_) o->sync_if_moved();
}

void physics_world::sync_for_frame(uint64_t physics_frame) {
    // The walk over all bodies happens once per frame number; later calls in that frame only
    // rebuild changed shapes. gather() still syncs the moved bodies it finds.
    if (physics_frame == synced_frame_) {
        flush();
        return;
    }
    synced_frame_ = physics_frame;
    sync_all();
}

void physics_world::attach_debris(rigid_debris* d) { debris_.push_back(d); }

// The rigid body leaves Bullet before the flag and the world pointer are cleared. Debris that
// never got a body is only taken off the list.
void physics_world::detach_debris(rigid_debris* d) {
    if (d->body_ && d->in_world_) bt_->debris.removeRigidBody(d->body_.get());
    d->in_world_ = false;
    d->world_ = nullptr;
    std::erase(debris_, d);
}

void physics_world::step(double dt) {
    sync_all();
    // Without debris or with dt 0 the simulation is skipped, but areas are still updated.
    if (!debris_.empty() && dt > 0) {
        for (auto* d : debris_) d->sync_if_moved();
        // Zero substeps makes Bullet advance by the whole dt in one step, with no fixed step and
        // no leftover time carried over.
        bt_->debris.stepSimulation(btScalar(dt), 0);
        for (auto* d : debris_) d->write_back();
    }
    update_areas();
}

// Works in two passes: the first compares and updates every area and records events, the second
// emits them. Emitting during the first would let a handler change areas_ while it is being
// walked.
void physics_world::update_areas() {
    struct event {
        area* a;
        uint64_t area_id, body_id;
        bool entered;
    };
    std::vector<event> events;
    std::vector<uint64_t> now;
    std::vector<nearby_shapes::result> touching;
    nearby_shapes near;
    for (area* a : areas_) {
        now.clear();
        btCollisionObject* o = a->bullet_object();
        // An area without a shape touches nothing, so whatever was inside it is reported as left.
        if (o->getCollisionShape()) {
            a->sync_if_moved();
            btVector3 lo, hi;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
            // The area's mask is matched against the layers of the bodies.
            near.gather(bt_->world, lo, hi, query_filter{a->collision_mask(), {}}, nullptr);
            for (auto& e : a->shape_entries()) {
                if (!e->bt) continue;
                if (e->owner && e->owner->disabled()) continue;
                touching.clear();
                // The small distance makes bodies that just touch the area's surface count as
                // inside.
                near.contacts(e->bt.get(), o->getWorldTransform() * bullet::to_bt(e->offset), 1e-4f, touching);
                for (auto& t : touching) {
                    auto* body = static_cast<collision_object*>(t.object->getUserPointer());
                    // A body with several parts gives several contacts but must enter only once.
                    if (std::find(now.begin(), now.end(), body->id()) == now.end()) now.push_back(body->id());
                }
            }
        }
        // With inside_ {1, 2, 3} and now {3, 2, 5}, body 1 leaves and 5 enters; inside_ ends as
        // {2, 3, 5}.
        for (uint64_t id : a->inside_)
            if (std::find(now.begin(), now.end(), id) == now.end()) events.push_back({a, a->id(), id, false});
        for (uint64_t id : now)
            if (std::find(a->inside_.begin(), a->inside_.end(), id) == a->inside_.end())
                events.push_back({a, a->id(), id, true});
        // Keep the entry order of the bodies that stay.
        std::erase_if(a->inside_, [&](uint64_t id) { return std::find(now.begin(), now.end(), id) == now.end(); });
        for (uint64_t id : now)
            if (std::find(a->inside_.begin(), a->inside_.end(), id) == a->inside_.end()) a->inside_.push_back(id);
    }
    // Callbacks may free areas and bodies; check both before every notice.
    for (auto& e : events) {
        // The stored area pointer may be used only after its id is known to be alive.
        if (!object_registry::alive(e.area_id)) continue;
        // Looking the body up by id gives null when it has been freed; then no signal is sent, for
        // an entry or an exit.
        auto* body = dynamic_cast<collision_object*>(object_registry::find(e.body_id));
        if (e.entered && !body) continue;
        if (e.entered) {
            // An earlier handler may have detached the body, which erases it from inside_, so the
            // area is asked again before an entry is announced.
            if (e.a->overlaps(body)) e.a->body_entered.emit(body);
        } else if (body) {
            e.a->body_exited.emit(body);
        }
    }
}

std::optional<physics_hit> physics_world::ray_cast(const glm::vec3& from, const glm::vec3& to, const query_filter& f) {
    // rayTest() picks candidates by their broadphase bounds, so moved bodies must be written
    // first.
    sync_all();
    btVector3 a = bullet::to_bt(from), b = bullet::to_bt(to);
    closest_ray cb(a, b, &f);
    bt_->world.rayTest(a, b, cb);
    if (!cb.hasHit()) return std::nullopt;
    return make_hit(cb.m_collisionObject, cb.m_hitPointWorld, cb.m_hitNormalWorld, float(cb.m_closestHitFraction));
}

std::vector<physics_hit> physics_world::ray_cast_all(const glm::vec3& from, const glm::vec3& to,
                                                     const query_filter& f) {
    sync_all();
    btVector3 a = bullet::to_bt(from), b = bullet::to_bt(to);
    all_rays cb(a, b, &f);
    bt_->world.rayTest(a, b, cb);
    std::vector<physics_hit> out;
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i)
        out.push_back(make_hit(cb.m_collisionObjects[i], cb.m_hitPointWorld[i], cb.m_hitNormalWorld[i],
                               float(cb.m_hitFractions[i])));
    // Bullet reports hits in the order it visits objects, so they are sorted from near to far. A
    // body of several parts can appear more than once.
    std::sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.fraction < y.fraction; });
    return out;
}

namespace {
// The gathered box covers start, end and everything between; with the start box alone, pieces
// further along the motion would be missed.
void gather_swept(nearby_shapes& near, const btCollisionWorld& w, const btConvexShape* s, const btTransform& from,
                  const btVector3& motion, const query_filter& f) {
    btVector3 lo, hi;
    s->getAabb(from, lo, hi);
    btVector3 lo2 = lo + motion, hi2 = hi + motion;
    lo.setMin(lo2);
    hi.setMax(hi2);
    near.gather(w, lo, hi, f, nullptr);
}
}  // namespace

std::optional<physics_hit> physics_world::shape_cast(const shape& s, const glm::mat4& from, const glm::vec3& motion,
                                                     const query_filter& f) {
    sync_all();
    auto cast = s.make_bullet();
    btTransform t = bullet::to_bt(from);
    btVector3 m = bullet::to_bt(motion);
    nearby_shapes near;
    gather_swept(near, bt_->world, cast.get(), t, m, f);
    // A hit at fraction 0.25 of a motion of 4 metres means the shape can travel 1 metre.
    auto r = near.sweep(cast.get(), t, m);
    if (!r.hit) return std::nullopt;
    return nearby_shapes::to_hit(r);
}

std::vector<physics_hit> physics_world::shape_cast_all(const shape& s, const glm::mat4& from, const glm::vec3& motion,
                                                       const query_filter& f) {
    sync_all();
    auto cast = s.make_bullet();
    btTransform t = bullet::to_bt(from);
    btVector3 m = bullet::to_bt(motion);
    nearby_shapes near;
    gather_swept(near, bt_->world, cast.get(), t, m, f);
    std::vector<nearby_shapes::result> rs;
    near.sweep_all(cast.get(), t, m, rs);
    std::vector<physics_hit> out;
    // Hits are not merged by body: a compound struck in two parts gives two entries, unlike
    // overlap().
    for (auto& r : rs) out.push_back(nearby_shapes::to_hit(r));
    std::sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.fraction < y.fraction; });
    return out;
}

std::vector<physics_hit> physics_world::overlap(const shape& s, const glm::mat4& at, const query_filter& f) {
    sync_all();
    auto probe = s.make_bullet();
    btTransform t = bullet::to_bt(at);
    btVector3 lo, hi;
    probe->getAabb(t, lo, hi);
    nearby_shapes near;
    near.gather(bt_->world, lo, hi, f, nullptr);
    std::vector<nearby_shapes::result> rs;
    // Touching counts as overlap, within 1e-4.
    near.contacts(probe.get(), t, 1e-4f, rs);
    std::vector<physics_hit> out;
    for (auto& r : rs) {
        physics_hit h = nearby_shapes::to_hit(r);
        // Each body is reported once, with the first contact found, which need not be the deepest.
        auto same = std::find_if(out.begin(), out.end(), [&](auto& x) { return x.collider_id == h.collider_id; });
        if (same == out.end()) out.push_back(h);
    }
    return out;
}

}  // namespace engine
