// The everyday lit material. Fields are plain members: change them at any time (a change is
// seen on the next frame); copy the material to vary one instance of it.
//   auto m = std::make_shared<engine::standard_material>();
//   m->albedo = {0.8f, 0.2f, 0.2f, 1};  m->roughness = 0.8f;
//   m->emission = {1, 0.6f, 0.2f};  m->emission_energy = 4;      // HDR, feeds the glow
//   m->transparency = engine::transparency_mode::alpha_blend;  m->albedo.a = 0.25f;
//   m->use_instance_color = true;      // white material coloured per instance
//   m->clearcoat_enabled = true;  m->clearcoat_roughness = 0.12f;  // car paint
//   m->billboard = engine::billboard_mode::y_axis;
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.hpp"

namespace engine {

enum class transparency_mode : uint8_t { opaque, alpha_blend, alpha_scissor, additive };
enum class billboard_mode : uint8_t { off, full, y_axis };

class standard_material : public material {
public:
    glm::vec4 albedo{1.f};
    std::shared_ptr<texture> albedo_texture;
    glm::vec2 uv_scale{1.f};
    glm::vec2 uv_offset{0.f};
    float roughness = 1.f;
    float metallic = 0.f;
    float specular = 0.5f;
    glm::vec3 emission{0.f};
    float emission_energy = 1.f;
    std::shared_ptr<texture> normal_texture;
    float normal_scale = 1.f;
    float rim = 0.f;
    float rim_tint = 0.5f;
    // A clear lacquer over the surface: its own sharp reflection of the sky and the lights.
    bool clearcoat_enabled = false;
    float clearcoat = 1.f;
    float clearcoat_roughness = 0.5f;
    transparency_mode transparency = transparency_mode::opaque;
    float alpha_scissor_threshold = 0.5f;
    bool unshaded = false;
    bool double_sided = false;
    bool no_depth_test = false;
    bool depth_write = true;  // transparent surfaces never write depth
    bool no_fog = false;
    bool receive_shadows = true;
    bool cast_shadows = true;
    billboard_mode billboard = billboard_mode::off;
    bool use_instance_color = false;

    uint64_t shader_key() const override;
    void describe_shader(shader_request& r) const override;
    pipeline_flags flags() const override;
    void apply(const shader_program& p, texture_binder& tex) const override;
};

}  // namespace engine
