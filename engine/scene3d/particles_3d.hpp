// CPU particles drawn as instanced quads (one batch per emitter).
//   auto* p = fass->make_child<engine::particles_3d>("Flammen");
//   auto& s = p->settings();
//   s.amount = 24;  s.lifetime = 0.8f;  s.shape = engine::emission_shape::sphere;  s.sphere_radius = 0.2f;
//   s.direction = {0, 1, 0};  s.spread_degrees = 15;  s.speed_min = 1;  s.speed_max = 2;
//   s.gravity = {0, 1.5f, 0};  s.scale_curve = {{0, 0.6f}, {0.3f, 1}, {1, 0.1f}};
//   s.color_ramp = {{0, {1, 0.6f, 0.2f, 1}}, {1, {0.3f, 0.1f, 0, 0}}};
//   s.blend = engine::particle_blend::additive;  s.quad_size = {0.5f, 0.6f};
//   p->restart();                      // old particles vanish, emission starts over
//   p->set_emitting(false);            // live particles finish their lives
// Particles are in world space unless settings().local_coords; pre-run simulates ahead on entry.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/pcg32.hpp"
#include "engine/render/render_item.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class renderer;
class material;
class standard_material;
class texture;

enum class emission_shape { point, sphere, box };
enum class particle_blend { alpha, additive };
enum class particle_billboard { off, full, y_axis };

struct particle_settings {
    int amount = 16;
    float lifetime = 1.f;
    bool one_shot = false;
    float explosiveness = 0.f;  // 0 spreads births over the lifetime, 1 bursts them all at once
    float preprocess = 0.f;     // seconds simulated ahead when entering the tree
    float speed_scale = 1.f;
    bool local_coords = false;

    emission_shape shape = emission_shape::point;
    float sphere_radius = 1.f;
    glm::vec3 box_extents{1.f};  // half sizes

    glm::vec3 direction{0, 1, 0};
    float spread_degrees = 45.f;
    float speed_min = 1.f, speed_max = 1.f;
    glm::vec3 gravity{0, -9.8f, 0};
    float scale_min = 1.f, scale_max = 1.f;
    std::vector<std::pair<float, float>> scale_curve;  // life fraction -> factor
    glm::vec4 color{1.f};
    glm::vec4 color_alt{1.f};  // birth colour random between the two
    bool random_color = false;
    std::vector<std::pair<float, glm::vec4>> color_ramp;           // life fraction -> multiplier
    float angle_min = 0.f, angle_max = 0.f;                        // degrees about the vertical at birth
    float angular_velocity_min = 0.f, angular_velocity_max = 0.f;  // degrees per second
    float orbit_velocity = 0.f;                                    // turns per second about the emitter's y

    glm::vec2 quad_size{0.1f, 0.1f};
    particle_blend blend = particle_blend::alpha;
    particle_billboard billboard = particle_billboard::full;
    bool lit = false;                // lit two-sided sheets (paper) instead of glowing billboards
    std::shared_ptr<texture> image;  // a soft disc when null
    float visibility_range_end = 0.f;
    uint64_t seed = 0;  // 0: from the global random source; used on entering the tree and by restart()
};

class particles_3d : public node_3d {
public:
    explicit particles_3d(std::string name = "");
    ~particles_3d() override;

    particle_settings& settings() { return settings_; }
    // Applies changed drawing settings (blend, billboard, texture, quad size, lit).
    void settings_changed();
    void set_emitting(bool on);
    bool emitting() const { return emitting_; }
    void restart();
    // Seeds the particle randomness now (tests, replays).
    void set_seed(uint64_t seed) { rng_.seed(seed); }
    size_t alive_count() const;
    // Steps the simulation by hand (tests); the tree calls it every frame.
    void advance(double dt);
    // Replaces the drawing material (a custom shader); null goes back to the built-in one.
    void set_material_override(std::shared_ptr<material> m);

    const render_item& item() const { return item_; }

protected:
    void enter_tree() override;
    void exit_tree() override;
    void ready() override;
    void process(double dt) override { advance(dt); }

private:
    struct particle {
        glm::vec3 pos{0.f}, vel{0.f};
        glm::vec4 color{1.f};
        float age = 0, life = 1, scale = 1, angle = 0, spin = 0;
        bool alive = false;
    };
    void spawn(particle& p);
    void rebuild_instances();

    particle_settings settings_;
    std::vector<particle> particles_;
    pcg32 rng_;
    double emit_accum_ = 0, cycle_time_ = 0;
    bool emitting_ = true, burst_done_ = false, prerun_done_ = false;
    render_item item_;
    std::shared_ptr<standard_material> material_;
    std::shared_ptr<material> override_;
    renderer* renderer_ = nullptr;
};

}  // namespace engine
