/*
 * Runs a CPU emitter whose particles live in slots that are flagged dead and reused. advance()
 * handles births, then motion, and ends in rebuild_instances(), which turns the living slots into
 * instances for the renderer. Simulation settings are read live at each step, but drawing settings
 * reach the item and material only through settings_changed(). With local_coords off, spawn()
 * converts each particle to world space at birth, so later moves of the node leave its position
 * alone unless it orbits.
 */
#include "engine/scene3d/particles_3d.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {

// Interpolates linearly between keys, which must be sorted by time, and holds the end values
// outside them. An empty curve gives the neutral factor 1. With keys (0, 0.6), (0.3, 1) and (1,
// 0.1), t = 0.15 lies halfway through the first span and gives 0.8.
float curve_at(const std::vector<std::pair<float, float>>& c, float t) {
    if (c.empty()) return 1.f;
    if (t <= c.front().first) return c.front().second;
    for (size_t i = 1; i < c.size(); ++i)
        if (t <= c[i].first) {
            float span = c[i].first - c[i - 1].first;
            float k = span > 0.f ? (t - c[i - 1].first) / span : 1.f;
            return c[i - 1].second + (c[i].second - c[i - 1].second) * k;
        }
    return c.back().second;
}

// Works like curve_at() for colours; an empty ramp gives opaque white, which leaves the particle
// colour unchanged.
glm::vec4 ramp_at(const std::vector<std::pair<float, glm::vec4>>& c, float t) {
    if (c.empty()) return glm::vec4(1.f);
    if (t <= c.front().first) return c.front().second;
    for (size_t i = 1; i < c.size(); ++i)
        if (t <= c[i].first) {
            float span = c[i].first - c[i - 1].first;
            float k = span > 0.f ? (t - c[i - 1].first) / span : 1.f;
            return glm::mix(c[i - 1].second, c[i].second, k);
        }
    return c.back().second;
}

// The weak pointer lets emitters share one texture without keeping it alive: it goes with its last
// user and is built again on the next request.
std::shared_ptr<texture> soft_disc() {
    static std::weak_ptr<texture> shared;
    auto t = shared.lock();
    if (!t) {
        t = texture::radial_gradient(64);
        shared = t;
    }
    return t;
}

}  // namespace

// The material must exist before settings_changed() writes to it; that call makes a default
// emitter drawable at once.
particles_3d::particles_3d(std::string name) : node_3d(std::move(name)) {
    material_ = std::make_shared<standard_material>();
    item_.cast_shadow = false;
    settings_changed();
}

particles_3d::~particles_3d() {
    if (renderer_) renderer_->remove_item(&item_);
}

void particles_3d::settings_changed() {
    const particle_settings& s = settings_;
    item_.geometry = primitives::quad(s.quad_size);
    standard_material& m = *material_;
    m.use_instance_color = true;
    m.unshaded = !s.lit;
    m.double_sided = true;
    m.roughness = 0.9f;
    // Without an image, unlit particles get the soft disc, while lit ones stay untextured and show
    // the full quad.
    m.albedo_texture = s.image ? s.image : (s.lit ? nullptr : soft_disc());
    m.transparency = s.blend == particle_blend::additive ? transparency_mode::additive : transparency_mode::alpha_blend;
    m.billboard = s.billboard == particle_billboard::full     ? billboard_mode::full
                  : s.billboard == particle_billboard::y_axis ? billboard_mode::y_axis
                                                              : billboard_mode::off;
    item_.material_override = override_ ? override_ : material_;
    item_.visibility_end = s.visibility_range_end;
    // World-space instances already contain the node's transform, so they get no owner. The
    // simulation reads local_coords live but the owner changes only here, so switching it needs
    // this call.
    item_.owner = s.local_coords ? this : nullptr;
    item_.changed();
}

// The override is kept apart from the built-in material, so settings_changed() preserves it and
// null can restore the built-in one.
void particles_3d::set_material_override(std::shared_ptr<material> m) {
    override_ = std::move(m);
    item_.material_override = override_ ? override_ : material_;
}

void particles_3d::enter_tree() {
    renderer_ = tree() ? tree()->service<renderer>() : nullptr;
    if (renderer_) renderer_->add_item(&item_);
}

void particles_3d::exit_tree() {
    if (renderer_) renderer_->remove_item(&item_);
    renderer_ = nullptr;
}

// Seeds and pre-runs once, even if called again. The seeding here replaces one made earlier
// through set_seed(). The pre-run goes through advance(), so speed_scale applies to it as well.
void particles_3d::ready() {
    if (prerun_done_) return;
    prerun_done_ = true;
    if (settings_.seed)
        rng_.seed(settings_.seed);
    else
        rng_.seed(global_random().next_u32());
    // Pre-run in steps of 1/30 s so paper and dust are already in the air.
    for (float t = 0.f; t < settings_.preprocess; t += 1.f / 30.f) advance(1.0 / 30.0);
}

void particles_3d::set_emitting(bool on) {
    // Only a change from off to on rearms the burst and its clock; repeating true while emitting
    // changes nothing.
    if (on && !emitting_) {
        burst_done_ = false;
        cycle_time_ = 0;
    }
    emitting_ = on;
}

// A nonzero seed replays the same random sequence, while zero continues the current one. The
// pre-run is not repeated, and the rebuild removes the old particles from the batch immediately.
void particles_3d::restart() {
    for (particle& p : particles_) p.alive = false;
    if (settings_.seed) rng_.seed(settings_.seed);
    emit_accum_ = 0;
    cycle_time_ = 0;
    burst_done_ = false;
    emitting_ = true;
    rebuild_instances();
}

size_t particles_3d::alive_count() const {
    return size_t(std::count_if(particles_.begin(), particles_.end(), [](const particle& p) { return p.alive; }));
}

void particles_3d::spawn(particle& p) {
    const particle_settings& s = settings_;
    glm::vec3 local(0.f);
    switch (s.shape) {
    case emission_shape::point: break;
    case emission_shape::sphere: {
        // Uniform in the ball: a direction and a cube-root radius.
        float z = rng_.randf_range(-1.f, 1.f), a = rng_.randf() * 6.2831853f;
        float r = std::sqrt(std::max(0.f, 1.f - z * z));
        // Half the radius encloses an eighth of the volume, so the cube root maps 0.125 to 0.5.
        // Without it, births would crowd around the centre.
        local = glm::vec3(r * std::cos(a), z, r * std::sin(a)) * (s.sphere_radius * std::cbrt(rng_.randf()));
        break;
    }
    case emission_shape::box:
        local = glm::vec3(rng_.randf_range(-1, 1), rng_.randf_range(-1, 1), rng_.randf_range(-1, 1)) * s.box_extents;
        break;
    }
    // Direction within the spread cone around s.direction.
    glm::vec3 d = glm::length(s.direction) > 0.f ? glm::normalize(s.direction) : glm::vec3(0, 1, 0);
    float spread = glm::radians(std::clamp(s.spread_degrees, 0.f, 180.f));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
    // instead of bunching them at its axis.
    float cos_t = 1.f - rng_.randf() * (1.f - std::cos(spread));
    float sin_t = std::sqrt(std::max(0.f, 1.f - cos_t * cos_t));
    float phi = rng_.randf() * 6.2831853f;
    glm::vec3 t1 = std::abs(d.y) < 0.99f ? glm::normalize(glm::cross(d, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    glm::vec3 t2 = glm::cross(d, t1);
    glm::vec3 dir = d * cos_t + (t1 * std::cos(phi) + t2 * std::sin(phi)) * sin_t;
    glm::vec3 vel = dir * rng_.randf_range(s.speed_min, s.speed_max);
    // The point takes the full transform, but the velocity only its 3x3 part, since translation
    // must not add speed. A scaled node therefore also scales its particles' speed.
    if (!s.local_coords) {
        const glm::mat4& g = global_transform();
        local = glm::vec3(g * glm::vec4(local, 1.f));
        vel = glm::mat3(g) * vel;
    }
    p.pos = local;
    p.vel = vel;
    p.age = 0;
    // The floor keeps the age fraction in rebuild_instances() from dividing by zero.
    p.life = std::max(s.lifetime, 1e-3f);
    p.scale = rng_.randf_range(s.scale_min, s.scale_max);
    p.angle = glm::radians(rng_.randf_range(s.angle_min, s.angle_max));
    p.spin = glm::radians(rng_.randf_range(s.angular_velocity_min, s.angular_velocity_max));
    // The extra random number is drawn only with random_color on, so toggling it shifts the
    // sequence for later births.
    p.color = s.random_color ? glm::mix(s.color, s.color_alt, rng_.randf()) : s.color;
    p.alive = true;
}

void particles_3d::advance(double dt_in) {
    const particle_settings& s = settings_;
    // The pool follows amount at each step: growing adds dead slots, shrinking drops the tail,
    // including any living particles there.
    if (int(particles_.size()) != std::max(s.amount, 0)) particles_.resize(size_t(std::max(s.amount, 0)));
    const float dt = float(dt_in) * s.speed_scale;
    if (dt <= 0.f || particles_.empty()) {
        rebuild_instances();
        return;
    }
    // Births.
    if (emitting_) {
        int births = 0;
        // Any value below 1 emits continuously; there is no partial burst.
        if (s.explosiveness >= 1.f) {
            if (!burst_done_) births = s.amount;
            burst_done_ = true;
        } else {
            // With 16 particles per second, a step of 1/60 s adds about 0.27, so the first birth
            // comes on the fourth step. The fraction carries over.
            emit_accum_ += double(dt) * double(s.amount) / double(std::max(s.lifetime, 1e-3f));
            births = int(emit_accum_);
            emit_accum_ -= births;
        }
        // Births fill free slots in order. Those that find none are dropped, so a burst does not
        // replace particles still alive.
        for (particle& p : particles_) {
            if (births <= 0) break;
            if (!p.alive) {
                spawn(p);
                --births;
            }
        }
        cycle_time_ += dt;
        // Stops births only; living particles finish their lives. A burst without one_shot is
        // rearmed after each lifetime instead.
        if (s.one_shot && cycle_time_ >= s.lifetime) emitting_ = false;
        if (!s.one_shot && s.explosiveness >= 1.f && cycle_time_ >= s.lifetime) {
            burst_done_ = false;
            cycle_time_ = 0;
        }
    }
    // Motion.
    glm::vec3 centre = s.local_coords ? glm::vec3(0.f) : global_position();
    // Newborns are aged and moved in this same step, so a step as long as the lifetime ends them
    // before they are drawn.
    for (particle& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        if (p.age >= p.life) {
            p.alive = false;
            continue;
        }
        p.vel += s.gravity * dt;
        p.pos += p.vel * dt;
        p.angle += p.spin * dt;
        // Turns the position about the vertical through the centre and leaves the velocity alone.
        // At 0.5 turns per second, a 1/60 s step turns it by 3 degrees.
        if (s.orbit_velocity != 0.f) {
            float a = s.orbit_velocity * 6.2831853f * dt;
            glm::vec3 r = p.pos - centre;
            float c = std::cos(a), sn = std::sin(a);
            p.pos = centre + glm::vec3(r.x * c - r.z * sn, r.y, r.x * sn + r.z * c);
        }
    }
    rebuild_instances();
}

void particles_3d::rebuild_instances() {
    const particle_settings& s = settings_;
    // World-space particles have no owner for the renderer to ask, so hiding is passed on here.
    item_.visible = is_visible_in_tree();
    item_.instances.clear();
    for (const particle& p : particles_) {
        if (!p.alive) continue;
        // Dead slots were skipped, so age is below life and t stays under 1.
        float t = p.age / p.life;
        float sc = p.scale * curve_at(s.scale_curve, t);
        // The matrix scales first, then turns about y, then translates, so neither scale nor angle
        // shifts the particle's position.
        glm::mat4 m = glm::translate(glm::mat4(1.f), p.pos);
        if (p.angle != 0.f) m = glm::rotate(m, p.angle, glm::vec3(0, 1, 0));
        m = glm::scale(m, glm::vec3(sc));
        item_.instances.push_back(instance_data::from(m, p.color * ramp_at(s.color_ramp, t)));
    }
    item_.changed();
}

}  // namespace engine
