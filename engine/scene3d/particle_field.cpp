/*
 * Simulates a fixed pool of particles in world space and writes the living ones into one instanced
 * quad batch. set_up() sizes the arrays and derives the emission cone, so it must run before
 * advance() can produce anything. Each step then ages and moves the living, adds births and
 * rewrites the instances. The first alive_ entries of the parallel arrays are the living ones, and
 * every step relies on that packing.
 */
#include "engine/scene3d/particle_field.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

particle_field::particle_field(std::string name) : node_3d(std::move(name)) {
    material_ = std::make_shared<standard_material>();
    item_.cast_shadow = false;
    item_.material_override = material_;
    rng_.seed(global_random().next_u32());
}

// The renderer was handed a pointer to a member, so the item must be withdrawn before it dies.
// After exit_tree() renderer_ is null and nothing is removed twice.
particle_field::~particle_field() {
    if (renderer_) renderer_->remove_item(&item_);
}

// Calling it again empties the field. Amount, direction, spread, quad size and billboard mode take
// effect only here, while lifetime, gravity, speeds and colour are read live. The reserve lets
// advance() resize up to the pool size without allocating.
void particle_field::set_up() {
    const particle_field_settings& s = settings_;
    const size_t n = size_t(std::max(s.amount, 0));
    pos_.assign(n, glm::vec3(0.f));
    vel_.assign(n, glm::vec3(0.f));
    age_.assign(n, 0.f);
    scale_.assign(n, 1.f);
    item_.instances.reserve(n);
    item_.instances.clear();
    alive_ = 0;
    births_ = 0.0;

    dir_ = glm::length(s.direction) > 0.f ? glm::normalize(s.direction) : glm::vec3(0, -1, 0);
    // The cross product with the vertical vanishes for a vertical heading, so x stands in. The
    // default heading (0, -1, 0) gives u = (1, 0, 0) and v = (0, 0, 1).
    axis_u_ = std::abs(dir_.y) < 0.99f ? glm::normalize(glm::cross(dir_, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    axis_v_ = glm::cross(dir_, axis_u_);
    cos_spread_ = std::cos(glm::radians(std::clamp(s.spread_degrees, 0.f, 180.f)));

    item_.geometry = primitives::quad(s.quad_size);
    standard_material& m = *material_;
    m.unshaded = true;
    m.double_sided = true;
    m.use_instance_color = true;
    m.transparency = transparency_mode::alpha_blend;
    m.depth_write = false;
    m.cast_shadows = false;
    m.receive_shadows = false;
    m.billboard = s.billboard;
    item_.changed();
}

void particle_field::enter_tree() {
    renderer_ = tree() ? tree()->service<renderer>() : nullptr;
    if (renderer_) renderer_->add_item(&item_);
}

void particle_field::exit_tree() {
    if (renderer_) renderer_->remove_item(&item_);
    renderer_ = nullptr;
}

void particle_field::spawn(size_t i, const glm::vec3& centre) {
    const particle_field_settings& s = settings_;
    pos_[i] =
        centre +
        glm::vec3(rng_.randf_range(-1.f, 1.f), rng_.randf_range(-1.f, 1.f), rng_.randf_range(-1.f, 1.f)) * s.box_half;
    // Uniform over the spherical cap of the spread around the heading.
    const float c = 1.f - rng_.randf() * (1.f - cos_spread_);
    // The cosine c is drawn evenly because equal steps of cosine cover equal areas of a sphere; a
    // 60 degree spread draws it between 0.5 and 1. The max keeps rounding from feeding sqrt a
    // negative number.
    const float sn = std::sqrt(std::max(0.f, 1.f - c * c));
    const float phi = rng_.randf() * 6.2831853f;
    const glm::vec3 d = dir_ * c + (axis_u_ * std::cos(phi) + axis_v_ * std::sin(phi)) * sn;
    vel_[i] = d * rng_.randf_range(s.speed_min, s.speed_max);
    age_[i] = 0.f;
    scale_[i] = rng_.randf_range(s.scale_min, s.scale_max);
}

void particle_field::advance(double dt_in) {
    const particle_field_settings& s = settings_;
    const size_t cap = pos_.size();
    const float dt = float(dt_in);
    // Set before the early return, so hiding the node works even on a zero step.
    item_.visible = is_visible_in_tree();
    if (cap == 0 || dt <= 0.f) return;

    // Ageing and motion; the dead are swapped out so the living stay packed.
    const float life = std::max(s.lifetime, 1e-3f);
    for (size_t i = 0; i < alive_;) {
        age_[i] += dt;
        if (age_[i] >= life) {
            // The last living particle moves into the gap and i stays put, because that particle
            // has not been aged yet in this step.
            --alive_;
            pos_[i] = pos_[alive_], vel_[i] = vel_[alive_], age_[i] = age_[alive_], scale_[i] = scale_[alive_];
            continue;
        }
        vel_[i] += s.gravity * dt;
        pos_[i] += vel_[i] * dt;
        ++i;
    }
    // Births at the rate that keeps the whole pool alive.
    if (emitting_) {
        // With 450 particles living 1.1 s, a step of 1/60 s adds about 6.8; six are born and 0.8
        // carries over.
        births_ += double(dt) * double(cap) / double(life);
        const glm::vec3 centre = global_position();
        while (births_ >= 1.0 && alive_ < cap) {
            spawn(alive_++, centre);
            births_ -= 1.0;
        }
        // A full pool keeps at most one birth pending, so no backlog bursts out later.
        if (alive_ == cap) births_ = std::min(births_, 1.0);
    } else {
        births_ = 0.0;
    }

    // The instances, written in place: scale on the diagonal, the position as translation.
    item_.instances.resize(alive_);
    const glm::vec4 farbe(s.color, s.opacity);
    glm::vec3 lo(0.f), hi(0.f);
    for (size_t i = 0; i < alive_; ++i) {
        instance_data& d = item_.instances[i];
        const float k = scale_[i];
        const glm::vec3& p = pos_[i];
        d.row0 = {k, 0.f, 0.f, p.x};
        d.row1 = {0.f, k, 0.f, p.y};
        d.row2 = {0.f, 0.f, k, p.z};
        d.color = farbe;
        // Starting from the first particle keeps the world origin out of the box.
        if (i == 0) lo = hi = p;
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    // One box for the batch, so the renderer need not bound every quad.
    const float r = 0.5f * std::max(s.quad_size.x, s.quad_size.y) * std::max(s.scale_max, s.scale_min);
    item_.custom_aabb = aabb{lo - glm::vec3(r), hi + glm::vec3(r)};
    item_.changed();
}

}  // namespace engine
