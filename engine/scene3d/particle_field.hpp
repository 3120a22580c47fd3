// A cheap world-space particle field for many small, short-lived, identical bits (rain drops,
// splashes): a fixed pool, born evenly over their lifetime in a box around the node, moving
// under gravity, drawn as one instanced, camera-facing quad batch. Nothing is allocated after
// set_up(); the instances are written in place every step.
//   auto* f = parent->make_child<engine::particle_field>("Tropfen");
//   auto& s = f->settings();
//   s.amount = 450;  s.lifetime = 1.1f;  s.box_half = {16, 1, 16};
//   s.direction = {0.08f, -1, 0.03f};  s.spread_degrees = 2;  s.speed_min = 17;  s.speed_max = 21;
//   s.quad_size = {0.025f, 0.55f};  s.billboard = engine::billboard_mode::y_axis;
//   f->set_up();                  // applies the settings: pool, mesh, material
//   f->set_emitting(true);        // births follow the node; born bits no longer do
//   f->set_opacity(0.35f);        // every bit, from the next step on
#pragma once
#include <memory>
#include <vector>

#include "engine/core/pcg32.hpp"
#include "engine/render/render_item.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class renderer;

struct particle_field_settings {
    int amount = 100;
    float lifetime = 1.f;
    glm::vec3 box_half{1.f};  // births anywhere in this box around the node
    glm::vec3 direction{0, -1, 0};
    float spread_degrees = 0.f;
    float speed_min = 1.f, speed_max = 1.f;
    glm::vec3 gravity{0, -9.8f, 0};
    float scale_min = 1.f, scale_max = 1.f;
    glm::vec2 quad_size{0.1f, 0.1f};
    glm::vec3 color{1.f};
    float opacity = 1.f;
    billboard_mode billboard = billboard_mode::full;
};

class particle_field : public node_3d {
public:
    explicit particle_field(std::string name = "");
    ~particle_field() override;

    particle_field_settings& settings() { return settings_; }
    // Takes the settings: sizes the pool, makes the quad and the unlit, blended material.
    void set_up();
    void set_emitting(bool on) { emitting_ = on; }
    bool emitting() const { return emitting_; }
    void set_opacity(float a) { settings_.opacity = a; }
    void seed(uint64_t s) { rng_.seed(s); }
    size_t alive_count() const { return alive_; }
    // Steps by hand (tests, benchmarks); the tree calls it every frame.
    void advance(double dt);

    const render_item& item() const { return item_; }
    const std::shared_ptr<standard_material>& material() const { return material_; }

protected:
    void enter_tree() override;
    void exit_tree() override;
    void process(double dt) override { advance(dt); }

private:
    void spawn(size_t i, const glm::vec3& centre);

    particle_field_settings settings_;
    // Structure of arrays; the living ones are kept packed at the front.
    std::vector<glm::vec3> pos_, vel_;
    std::vector<float> age_, scale_;
    size_t alive_ = 0;
    double births_ = 0.0;
    bool emitting_ = false;
    pcg32 rng_;
    glm::vec3 axis_u_{1, 0, 0}, axis_v_{0, 0, 1}, dir_{0, -1, 0};
    float cos_spread_ = 1.f;
    render_item item_;
    std::shared_ptr<standard_material> material_;
    renderer* renderer_ = nullptr;
};

}  // namespace engine
