// A character's refined standard material: everything of the standard material plus the
// values the character look sets on top (a multiplied detail layer, skin scattering, the
// diffuse model, hair anisotropy, alpha-to-coverage, texture filtering).
//   auto m = std::make_shared<spiel::figur_look_material>(*imported);   // copies the base values
//   m->detail_texture = grain;                                         // drawn multiplied
#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/standard_material.hpp"

namespace spiel {

class figur_look_material : public engine::standard_material {
public:
    figur_look_material() = default;
    explicit figur_look_material(const engine::standard_material& base) : engine::standard_material(base) {}

    // The detail layer multiplies the albedo, read on the first UV set at detail_uv_scale.
    std::shared_ptr<engine::texture> detail_texture;
    glm::vec2 detail_uv_scale{1.f};
    int detail_uv_layer = 0;

    bool normal_enabled = false;
    bool subsurface_scattering = false;  // skin mode
    float subsurface_strength = 0.f;
    bool diffuse_burley = false;
    bool diffuse_lambert_wrap = false;  // light wraps past the terminator (faces of the street's people)
    bool anisotropy_enabled = false;
    float anisotropy = 0.f;
    bool alpha_to_coverage = false;
    bool anisotropic_filtering = false;

    uint64_t shader_key() const override;
    void describe_shader(engine::shader_request& r) const override;
    void apply(const engine::shader_program& p, engine::texture_binder& tex) const override;
};

}  // namespace spiel
