/*
 * Runs a loose piece as a Bullet rigid body while its node is in a tree that offers a physics
 * world. Moves by the game go from node to body in sync_if_moved, and simulated motion comes back
 * in write_back; synced_version_ tells the two apart. Without a body, linear_ and angular_ hold
 * the velocities, so they can be set before the node enters the tree.
 */
#include "engine/physics/rigid_debris.hpp"

#include <algorithm>

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

rigid_debris::rigid_debris(std::string name, shape s, float mass)
    : node_3d(std::move(name)), shape_(std::move(s)), mass_(mass > 0 ? mass : 0.001f) {}

rigid_debris::~rigid_debris() {
    if (world_) world_->detach_debris(this);
}

void rigid_debris::set_collision_layer(uint32_t layer) {
    layer_ = layer;
    // A body already added keeps its filter in its broadphase proxy; before that, layer_ waits for
    // enter_tree to pass it along.
    if (body_ && in_world_) body_->getBroadphaseHandle()->m_collisionFilterGroup = int(layer);
}

void rigid_debris::set_collision_mask(uint32_t mask) {
    mask_ = mask;
    if (body_ && in_world_) body_->getBroadphaseHandle()->m_collisionFilterMask = int(mask);
}

glm::vec3 rigid_debris::linear_velocity() const {
    return body_ && in_world_ ? bullet::to_glm(body_->getLinearVelocity()) : linear_;
}

void rigid_debris::set_linear_velocity(const glm::vec3& v) {
    linear_ = v;
    if (body_ && in_world_) {
        body_->setLinearVelocity(bullet::to_bt(v));
        // Setting a velocity does not wake a sleeping body in Bullet, so without this it would
        // stay put.
        body_->activate(true);
    }
}

glm::vec3 rigid_debris::angular_velocity() const {
    return body_ && in_world_ ? bullet::to_glm(body_->getAngularVelocity()) : angular_;
}

void rigid_debris::set_angular_velocity(const glm::vec3& w) {
    angular_ = w;
    if (body_ && in_world_) {
        body_->setAngularVelocity(bullet::to_bt(w));
        body_->activate(true);
    }
}

bool rigid_debris::is_sleeping() const { return body_ && in_world_ && !body_->isActive(); }

void rigid_debris::enter_tree() {
    physics_world* w = tree() ? tree()->service<physics_world>() : nullptr;
    if (!w) return;
    world_ = w;
    bt_shape_ = shape_.make_bullet();
    btVector3 inertia(0, 0, 0);
    bt_shape_->calculateLocalInertia(mass_, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, bt_shape_.get(), inertia);
    info.m_startWorldTransform = bullet::to_bt(global_transform());
    info.m_friction = 0.7f;
    info.m_restitution = 0.2f;
    info.m_linearDamping = 0.05f;
    info.m_angularDamping = 0.1f;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setLinearVelocity(bullet::to_bt(linear_));
    body_->setAngularVelocity(bullet::to_bt(angular_));
    // Small fast pieces would fall through thin boxes without a swept test.
    btVector3 lo, hi;
    bt_shape_->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 ext = hi - lo;
    // The thinnest side decides: at 0.2 m, a step longer than 0.1 m is swept with a sphere of
    // radius 0.08 m, which fits inside the piece.
    float size = float(std::min({ext.x(), ext.y(), ext.z()}));
    body_->setCcdMotionThreshold(size * 0.5f);
    body_->setCcdSweptSphereRadius(size * 0.4f);
    w->debris_world()->addRigidBody(body_.get(), int(layer_), int(mask_));
    in_world_ = true;
    synced_version_ = transform_version();
    w->attach_debris(this);
}

void rigid_debris::exit_tree() {
    if (!world_) return;
    // Saved while the body still exists, so a piece that enters a tree again carries on at the
    // same speed.
    linear_ = linear_velocity();
    angular_ = angular_velocity();
    world_->detach_debris(this);
    // The body holds a raw pointer to the shape, so it goes first.
    body_.reset();
    bt_shape_.reset();
}

void rigid_debris::sync_if_moved() {
    if (!body_ || transform_version() == synced_version_) return;
    body_->setWorldTransform(bullet::to_bt(global_transform()));
    body_->activate(true);
    synced_version_ = transform_version();
}

void rigid_debris::write_back() {
    if (!body_ || !body_->isActive()) return;
    glm::mat4 m = bullet::to_glm(body_->getWorldTransform());
    // Keep the node's own scale (a visual choice); Bullet only moves and turns it.
    glm::vec3 s = scale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    set_global_transform(m);
    // Read after the write above, or the next sync_if_moved would take it for a move by the game
    // and push it back into the body.
    synced_version_ = transform_version();
}

}  // namespace engine
