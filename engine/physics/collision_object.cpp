/*
 * Keeps one Bullet object in step with a node's shape list, layer bits and transform. A change of
 * shapes takes the object out of its Bullet worlds and puts the body on the physics_world's
 * pending list; the next flush calls rebuild(), which makes the Bullet shape again and re-adds the
 * object. Movement is noticed by comparing the node's transform version with the last one written.
 * The in_world_ and in_debris_world_ flags say which broadphases hold the body, and they guard the
 * steps that touch one.
 */
#include "engine/physics/collision_object.hpp"

#include <algorithm>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

collision_object::collision_object(std::string name)
    : node_3d(std::move(name)), object_(std::make_unique<btCollisionObject>()) {
    object_->setUserPointer(this);
}

collision_object::~collision_object() {
    // Normally gone already (exit_tree); a half-destroyed body must not reach area callbacks.
    if (world_) world_->detach(this, false);
}

void collision_object::set_collision_layer(uint32_t layer) {
    layer_ = layer;
    // Bullet filters by the copy of the bits in the broadphase proxy, and a proxy exists only
    // while the object is in a world. Outside, storing layer_ is enough: add_to_worlds() passes it
    // on.
    if (in_world_) object_->getBroadphaseHandle()->m_collisionFilterGroup = int(layer);
    if (in_debris_world_) mirror_->getBroadphaseHandle()->m_collisionFilterGroup = int(layer);
}

void collision_object::set_collision_mask(uint32_t mask) {
    mask_ = mask;
    if (in_world_) object_->getBroadphaseHandle()->m_collisionFilterMask = int(mask);
    if (in_debris_world_) mirror_->getBroadphaseHandle()->m_collisionFilterMask = int(mask);
}

size_t collision_object::add_shape(const shape& s, const glm::mat4& offset) {
    auto e = std::make_unique<shape_entry>();
    e->desc = s;
    e->offset = offset;
    size_t index = 0;
    // Entries owned by collision_shape children are not counted: with one child shape and two
    // added ones present, the next add_shape() returns 2.
    for (auto& x : shapes_)
        if (!x->owner) ++index;
    shapes_.push_back(std::move(e));
    mark_shapes_dirty();
    return index;
}

void collision_object::clear_shapes() {
    std::erase_if(shapes_, [](auto& e) { return e->owner == nullptr; });
    mark_shapes_dirty();
}

size_t collision_object::shape_count() const {
    size_t n = 0;
    for (auto& e : shapes_)
        if (!e->owner || !e->owner->disabled()) ++n;
    return n;
}

void collision_object::refresh_shapes() { mark_shapes_dirty(); }

void collision_object::shape_node_added(collision_shape* s) {
    auto e = std::make_unique<shape_entry>();
    e->owner = s;
    shapes_.push_back(std::move(e));
    mark_shapes_dirty();
}

void collision_object::shape_node_removed(collision_shape* s) {
    // Out of the worlds first: Bullet must never hold a shape that is gone.
    remove_from_worlds();
    std::erase_if(shapes_, [s](auto& e) { return e->owner == s; });
    mark_shapes_dirty();
}

// The body is out of the worlds until the next flush. Without a physics_world only the list
// changes, and enter_tree() builds from it later.
void collision_object::mark_shapes_dirty() {
    remove_from_worlds();
    if (world_) world_->mark_pending(this);
}

void collision_object::enter_tree() {
    physics_world* w = tree() ? tree()->service<physics_world>() : nullptr;
    if (!w) return;
    w->attach(this);
    rebuild();
}

void collision_object::exit_tree() {
    if (world_) world_->detach(this);
}

void collision_object::rebuild() {
    remove_from_worlds();
    // This also ends the loop in flush(), which runs until the pending list is empty.
    if (world_) world_->unmark_pending(this);
    // Nothing may keep pointing at the shapes about to be replaced.
    object_->setCollisionShape(nullptr);
    if (mirror_) mirror_->setCollisionShape(nullptr);
    compound_.reset();
    float grow = inflate();
    std::vector<shape_entry*> on;
    for (auto& e : shapes_) {
        if (e->owner) {
            if (e->owner->disabled()) continue;
            // Node shapes are re-read every time: their shape or offset may have changed.
            e->desc = e->owner->get_shape();
            e->offset = e->owner->transform();
            e->bt.reset();
            e->inflated.reset();
        }
        // Added shapes keep their Bullet shape across rebuilds, since their description never
        // changes after add_shape().
        if (!e->bt) e->bt = e->desc.make_bullet();
        // The grown shape is kept beside the real one and never given to object_, so other bodies
        // meet the true size.
        if (grow > 0 && !e->inflated) e->inflated = e->desc.make_bullet(grow);
        if (grow <= 0) e->inflated.reset();
        on.push_back(e.get());
    }
    // With no enabled shape the body stays attached to its physics_world but out of both Bullet
    // worlds.
    if (on.empty()) return;
    // A Bullet object has one shape and one transform, so even a single shape needs a compound
    // once it has an offset, such as a capsule raised by 0.9.
    if (on.size() == 1 && on[0]->offset == glm::mat4(1.f)) {
        object_->setCollisionShape(on[0]->bt.get());
    } else {
        // The child tree only pays off for bodies with many parts (streamed blocks).
        compound_ = std::make_unique<btCompoundShape>(on.size() > 8, int(on.size()));
        for (shape_entry* e : on) compound_->addChildShape(bullet::to_bt(e->offset), e->bt.get());
        object_->setCollisionShape(compound_.get());
    }
    add_to_worlds();
}

void collision_object::remove_from_worlds() {
    if (in_world_ && world_) world_->collision_world()->removeCollisionObject(object_.get());
    if (in_debris_world_ && world_) world_->debris_world()->removeCollisionObject(mirror_.get());
    in_world_ = false;
    in_debris_world_ = false;
}

void collision_object::add_to_worlds() {
    if (!world_ || !object_->getCollisionShape()) return;
    configure(*object_);
    // The transform must be set before the object is added, because Bullet computes the broadphase
    // bounds from it at that moment.
    object_->setWorldTransform(bullet::to_bt(global_transform()));
    synced_version_ = transform_version();
    if (joins_collision_world()) {
        world_->collision_world()->addCollisionObject(object_.get(), int(layer_), int(mask_));
        in_world_ = true;
    }
    if (joins_debris_world()) {
        if (!mirror_) {
            mirror_ = std::make_unique<btCollisionObject>();
            mirror_->setUserPointer(this);
        }
        // The mirror borrows the same shape pointer and takes its flags after configure() has run
        // on the main object.
        mirror_->setCollisionFlags(object_->getCollisionFlags());
        mirror_->forceActivationState(object_->getActivationState());
        mirror_->setCollisionShape(object_->getCollisionShape());
        mirror_->setWorldTransform(object_->getWorldTransform());
        mirror_->setFriction(0.8f);
        mirror_->setRestitution(0.1f);
        world_->debris_world()->addCollisionObject(mirror_.get(), int(layer_), int(mask_));
        in_debris_world_ = true;
    }
}

void collision_object::write_transform() {
    btTransform t = bullet::to_bt(global_transform());
    object_->setWorldTransform(t);
    // Setting the transform alone leaves the old bounds in the broadphase, and queries would look
    // for the body where it was.
    if (in_world_) world_->collision_world()->updateSingleAabb(object_.get());
    if (in_debris_world_) {
        mirror_->setWorldTransform(t);
        world_->debris_world()->updateSingleAabb(mirror_.get());
    }
    synced_version_ = transform_version();
}

void collision_object::sync_if_moved() {
    if (transform_version() != synced_version_) write_transform();
}

}  // namespace engine
