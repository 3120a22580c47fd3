/*
 * Moves a body by sweeping its inflated shapes through the geometry around it and sliding along
 * what they hit. One move gathers the nearby shapes once, pushes the body out of overlaps, sweeps
 * and slides up to max_slides_ times, and may then snap down to the floor. These steps work on the
 * position in a move_state; the node gets it at the end. The floor, wall and ceiling flags carry
 * over to the next move, which uses the old floor flag.
 */
#include "engine/physics/character_body.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/physics/nearby_shapes.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene3d/draw_interpolation.hpp"

namespace engine {

namespace {
// Floors and ceilings get a hair of slack so a ramp built at exactly the limit still counts.
constexpr float ANGLE_SLACK = 0.01f;
// Deeper than this counts as stuck inside and gets pushed out.
constexpr float RECOVER_TOLERANCE = 1e-4f;
// A pass resolves one contact, so a body stuck in a corner needs several.
constexpr int RECOVER_PASSES = 4;
// Slides leave the plane by this share of what they removed, so the next sweep starts clear.
constexpr float OVERCLIP = 1.001f;
constexpr float FALLBACK_STEP = 1.f / 60.f;
}  // namespace

// The working copy of one move: pos changes while basis stays, as the body does not turn during a
// move. The shape pointers are borrowed from the shape entries and must not outlive them.
struct character_body::move_state {
    nearby_shapes* near;
    btMatrix3x3 basis;
    glm::vec3 pos;
    struct part {
        const btConvexShape* shape;
        btTransform offset;
    };
    std::vector<part> parts;

    btTransform at(const part& p) const { return btTransform(basis, bullet::to_bt(pos)) * p.offset; }
};

character_body::character_body(std::string name)
    : collision_object(std::move(name)), floor_max_angle_(glm::radians(45.f)) {
    set_collision_layer(LAYER_WORLD);
    set_collision_mask(LAYER_WORLD);
}

void character_body::set_up_direction(const glm::vec3& up) {
    // A vector too short to have a direction leaves the old one in place. is_floor and is_ceiling
    // need unit length for their acos.
    if (glm::length(up) > 1e-6f) up_ = glm::normalize(up);
}

void character_body::set_safe_margin(float metres) {
    safe_margin_ = std::max(metres, 0.0001f);
    // Drops the inflated shapes made for the old margin; move_and_slide skips an entry while it
    // has none.
    for (auto& e : shape_entries()) e->inflated.reset();
    mark_shapes_dirty();
}

void character_body::configure(btCollisionObject& o) {
    // Kinematic tells Bullet that the game moves this object, not its solver; the activation state
    // keeps it from being put to sleep.
    o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    o.forceActivationState(DISABLE_DEACTIVATION);
}

bool character_body::is_floor(const glm::vec3& n) const {
    // Rounding can take the dot product just past 1, where acos gives NaN and flat ground would
    // not count as floor. With the default 45 degrees the slack adds about 0.57, so 45.5 is floor
    // and 46 is not.
    return std::acos(std::clamp(glm::dot(n, up_), -1.f, 1.f)) <= floor_max_angle_ + ANGLE_SLACK;
}

bool character_body::is_ceiling(const glm::vec3& n) const {
    return std::acos(std::clamp(glm::dot(n, -up_), -1.f, 1.f)) <= floor_max_angle_ + ANGLE_SLACK;
}

bool character_body::move_and_slide() {
    // Without a tree the step is 0 and the body stays where it is.
    double dt = tree() ? tree()->physics_step() * tree()->time_scale() : 0.0;
    if (tree() && tree()->physics_step() <= 0) dt = FALLBACK_STEP * (tree() ? tree()->time_scale() : 1.0);
    return move_and_slide(dt);
}

void character_body::recover(move_state& m) {
    thread_local std::vector<nearby_shapes::result> touching;
    for (int pass = 0; pass < RECOVER_PASSES; ++pass) {
        const nearby_shapes::result* deepest = nullptr;
        touching.clear();
        for (auto& p : m.parts) m.near->contacts(p.shape, m.at(p), 0.f, touching);
        // Negative distance means overlap. Of -0.01 and -0.03 the second is chosen, and the body
        // moves 0.03 along that normal. The pointer is taken after all contacts are in, as a
        // growing vector would invalidate it.
        for (auto& t : touching)
            if (t.distance < -RECOVER_TOLERANCE && (!deepest || t.distance < deepest->distance)) deepest = &t;
        if (!deepest) return;
        m.pos += bullet::to_glm(deepest->normal) * -deepest->distance;
    }
}

// Finds the first obstacle over all parts without moving pos. hit and travel are written only when
// it returns true. With a motion of 0.5 and a fraction of 0.4, travel is 0.2.
bool character_body::sweep(move_state& m, const glm::vec3& motion, physics_hit& hit, glm::vec3& travel) {
    nearby_shapes::result best;
    btVector3 mo = bullet::to_bt(motion);
    for (auto& p : m.parts) {
        auto r = m.near->sweep(p.shape, m.at(p), mo);
        if (r.hit && nearby_shapes::better(r, best, mo)) best = r;
    }
    if (!best.hit) return false;
    hit = nearby_shapes::to_hit(best);
    travel = motion * best.fraction;
    return true;
}

void character_body::snap_to_floor(move_state& m) {
    physics_hit hit;
    glm::vec3 travel;
    // At least the margin, so the search for a floor still has a length when snapping is set to 0.
    float length = std::max(floor_snap_length_, safe_margin_);
    // Finding nothing, or something too steep, leaves position and flags unchanged.
    if (!sweep(m, -up_ * length, hit, travel) || !is_floor(hit.normal)) return;
    m.pos += up_ * glm::dot(travel, up_);
    on_floor_ = true;
    floor_normal_ = hit.normal;
}

bool character_body::move_and_slide(double dt) {
    collisions_.clear();
    glm::vec3 start = global_position();
    // The starting point from which interpolated_position blends.
    previous_position_ = start;
    physics_world* w = world();
    if (w) {
        // Pedestrians and the like move by position; so may this body itself.
        w->sync_for_frame(tree() ? tree()->physics_frame_count() : 0);
        sync_if_moved();
    }
    glm::vec3 motion = velocity_ * float(dt);

    move_state m;
    m.pos = start;
    for (auto& e : shape_entries())
        if (e->inflated && (!e->owner || !e->owner->disabled()))
            m.parts.push_back({e->inflated.get(), bullet::to_bt(e->offset)});
    if (!w || m.parts.empty() || !in_world()) {
        // No world or no shape: nothing to collide with.
        set_global_position(start + motion);
        write_transform();
        real_velocity_ = dt > 0 ? motion / float(dt) : glm::vec3(0.f);
        on_floor_ = on_wall_ = on_ceiling_ = false;
        return false;
    }
    m.basis = bullet::to_bt(global_transform()).getBasis();
    m.near = &w->scratch();

    // Everything the move can reach: the motion, the snap and the margins around the shapes.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    // The box starts inside out, so the first part's bounds replace both corners.
    for (auto& p : m.parts) {
        btVector3 a, b;
        p.shape->getAabb(m.at(p), a, b);
        lo.setMin(a);
        hi.setMax(b);
    }
    // With 0.1 of motion, 0.2 of snap and a margin of 0.01 this is 0.42 on every side. The shapes
    // are gathered once, so the sweeps and the snap see nothing beyond it.
    float reach = glm::length(motion) + floor_snap_length_ + 2 * safe_margin_ + 0.1f;
    btVector3 grow(reach, reach, reach);
    m.near->gather(*w->collision_world(), lo - grow, hi + grow, query_filter{collision_mask(), {}}, bullet_object());

    recover(m);

    // Kept before the flags are cleared: the wall rule and the snap below both depend on the last
    // move's floor.
    bool was_on_floor = on_floor_;
    on_floor_ = on_wall_ = on_ceiling_ = false;
    wall_normal_ = glm::vec3(0.f);
    // velocity_ is cut down in the loop, so direction tests use the speed asked for.
    const glm::vec3 wanted = velocity_;
    glm::vec3 planes[8];
    int plane_count = 0;

    for (int i = 0; i < max_slides_; ++i) {
        if (glm::dot(motion, motion) < 1e-12f) break;
        physics_hit hit;
        glm::vec3 travel;
        if (!sweep(m, motion, hit, travel)) {
            m.pos += motion;
            break;
        }
        m.pos += travel;
        collisions_.push_back(hit);
        const glm::vec3 n = hit.normal;
        glm::vec3 remainder = motion - travel;
        glm::vec3 plane = n;
        if (is_floor(n)) {
            on_floor_ = true;
            floor_normal_ = n;
            glm::vec3 across = wanted - up_ * glm::dot(wanted, up_);
            // Pressed down with no sideways wish, the body rests here; sliding on would carry it
            // down the slope.
            if (stop_on_slope_ && glm::dot(wanted, up_) < 0 && glm::length(across) < 1e-3f) break;
        } else if (is_ceiling(n)) {
            on_ceiling_ = true;
        } else {
            on_wall_ = true;
            wall_normal_ = n;
            // A walker does not climb what is too steep: it meets the wall as if it stood upright.
            if ((was_on_floor || on_floor_) && glm::dot(wanted, up_) <= 0) {
                // With up along y, a normal of (0.8, 0.6, 0) becomes the upright plane (1, 0, 0),
                // so the slide gains no height.
                glm::vec3 flat = n - up_ * glm::dot(n, up_);
                if (glm::length(flat) > 1e-4f) plane = glm::normalize(flat);
                // It stands, so the floor takes the downward part (the snap finds that floor).
                remainder -= up_ * glm::dot(remainder, up_);
            }
        }
        // On a floor (0, 1, 0) a remainder of (0.1, -0.1, 0) becomes (0.1, 0.0001, 0): along the
        // floor and a touch off it.
        glm::vec3 slide = remainder - plane * (glm::dot(remainder, plane) * OVERCLIP);
        // Against two planes: follow their crease; against three, or a crease going back: stop.
        for (int k = 0; k < plane_count; ++k) {
            // The slide does not run into this earlier plane, so it needs no correction.
            if (glm::dot(slide, planes[k]) >= -1e-6f) continue;
            glm::vec3 crease = glm::cross(planes[k], plane);
            // Parallel planes have no crease to follow.
            if (glm::length(crease) < 1e-6f) {
                slide = glm::vec3(0.f);
                break;
            }
            crease = glm::normalize(crease);
            slide = crease * glm::dot(crease, remainder);
            for (int j = 0; j < plane_count; ++j)
                if (j != k && glm::dot(slide, planes[j]) < -1e-6f) slide = glm::vec3(0.f);
            // The loop over j has already checked the new direction against the other planes.
            break;
        }
        if (plane_count < 8) planes[plane_count++] = plane;
        // Takes away just the part going into the plane: (3, 0, 2) against (-1, 0, 0) leaves (0,
        // 0, 2). Floors are left out, since the downward part is dropped after the loop.
        if (!is_floor(n)) {
            float into = glm::dot(velocity_, plane);
            if (into < 0) velocity_ -= plane * into;
        }
        // A slide that no longer goes the wanted way ends the move, which avoids trembling back
        // and forth in a corner.
        if (glm::dot(slide, wanted) <= 0) break;
        motion = slide;
    }

    // Also with no snap length: a body walking without gravity keeps the floor it stands on.
    if (was_on_floor && !on_floor_ && glm::dot(velocity_, up_) <= 0) snap_to_floor(m);
    // Standing: gravity does not build up.
    if (on_floor_ && glm::dot(velocity_, up_) < 0) velocity_ -= up_ * glm::dot(velocity_, up_);

    set_global_position(m.pos);
    write_transform();
    // Measured from the distance covered, including push-out and snap, so it can differ from
    // velocity_.
    real_velocity_ = dt > 0 ? (m.pos - start) / float(dt) : glm::vec3(0.f);
    // Counts hits of the slide loop; a floor found by the snap alone does not make this true.
    return !collisions_.empty();
}

void character_body::enter_tree() {
    collision_object::enter_tree();
    draw_interpolation::follow(this);
}

// Untracks before the base class leaves the tree, the reverse order of enter_tree.
void character_body::exit_tree() {
    if (tree())
        if (auto* d = tree()->service<draw_interpolation>()) d->untrack(this);
    collision_object::exit_tree();
}

void character_body::teleport(const glm::vec3& p) {
    set_global_position(p);
    draw_interpolation::reset(this);
    if (world()) world()->flush();
    write_transform();
    // Both ends of the blend are now the same point, so the body is not drawn gliding from its old
    // place. velocity_ and the floor flags stay as they were.
    previous_position_ = global_position();
    real_velocity_ = glm::vec3(0.f);
    collisions_.clear();
}

// Going from x = 0 to x = 2, a fraction of 0.25 gives 0.5; values outside 0 to 1 are clamped, so
// it never runs past the current position.
glm::vec3 character_body::interpolated_position(float fraction) const {
    return glm::mix(previous_position_, global_position(), std::clamp(fraction, 0.f, 1.f));
}

}  // namespace engine
