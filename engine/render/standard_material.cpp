/*
 * Translates the material's fields into what drawing needs: a key and defines that select a shader
 * variant, flags for the fixed pipeline state, and uniform values. shader_key and describe_shader
 * must test the same conditions, otherwise one key would stand for two different sources. apply
 * expects the program built for the present settings, already in use.
 */
#include "engine/render/standard_material.hpp"

#include "engine/render/shader_files.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/texture.hpp"

namespace engine {

uint64_t standard_material::shader_key() const {
    // The kind sits in the low eight bits and the switches start at bit 8.
    uint64_t k = 1;  // kind: standard
    int bit = 8;
    auto flag = [&](bool b) {
        if (b) k |= uint64_t(1) << bit;
        // The position advances for false as well, so each switch keeps its own bit. Only an
        // albedo texture gives 1 + 256 = 257; only alpha scissor, the third switch, gives 1 + 1024
        // = 1025.
        ++bit;
    };
    flag(albedo_texture != nullptr);
    flag(normal_texture != nullptr);
    flag(transparency == transparency_mode::alpha_scissor);
    flag(transparency == transparency_mode::additive);
    flag(unshaded);
    flag(no_fog);
    flag(!receive_shadows);
    flag(billboard == billboard_mode::full);
    flag(billboard == billboard_mode::y_axis);
    flag(use_instance_color);
    flag(uv_scale != glm::vec2(1.f) || uv_offset != glm::vec2(0.f));
    flag(clearcoat_enabled);
    // Only whether rim is above zero selects a variant; its strength is a uniform, so changing 0.2
    // to 0.3 keeps the key.
    flag(rim > 0.f);
    return k;
}

void standard_material::describe_shader(shader_request& r) const {
    r.uniforms = shader_files::get("standard_material.glsl");
    r.defines.push_back("USER_FRAGMENT");
    if (albedo_texture) r.defines.push_back("MAT_ALBEDO_TEX");
    if (normal_texture) r.defines.push_back("MAT_NORMAL_TEX");
    if (transparency == transparency_mode::alpha_scissor) r.defines.push_back("MAT_ALPHA_SCISSOR");
    if (transparency == transparency_mode::additive) r.defines.push_back("BLEND_ADD");
    if (unshaded) r.defines.push_back("UNSHADED");
    if (no_fog) r.defines.push_back("NO_FOG");
    if (!receive_shadows) r.defines.push_back("NO_RECEIVE_SHADOW");
    if (billboard == billboard_mode::full) r.defines.push_back("BILLBOARD_FULL");
    if (billboard == billboard_mode::y_axis) r.defines.push_back("BILLBOARD_Y");
    if (use_instance_color) r.defines.push_back("MAT_INSTANCE_COLOR");
    if (uv_scale != glm::vec2(1.f) || uv_offset != glm::vec2(0.f)) r.defines.push_back("MAT_UV_TRANSFORM");
    if (clearcoat_enabled) r.defines.push_back("MAT_CLEARCOAT");
    // Without rim light the shader leaves its terms out: a constant 0 folds them away.
    if (rim > 0.f) r.defines.push_back("MAT_RIM");
}

// Plain alpha blending shows up here and not in the shader key, since it changes the blend state
// and no define. Alpha scissor leaves the blend mode at its default.
pipeline_flags standard_material::flags() const {
    pipeline_flags f;
    switch (transparency) {
    case transparency_mode::alpha_blend: f.blend = blend_mode::mix; break;
    case transparency_mode::additive: f.blend = blend_mode::add; break;
    default: break;
    }
    f.cull = double_sided ? cull_mode::none : cull_mode::back;
    f.depth_test = !no_depth_test;
    // transparent() is asked of f itself, so the blend mode has to be set before this.
    f.depth_write = depth_write && !f.transparent();
    f.cast_shadow = cast_shadows && !f.transparent();
    return f;
}

void standard_material::apply(const shader_program& p, texture_binder& tex) const {
    p.set("m_albedo", albedo);
    // Scale goes in xy and offset in zw. The vectors below pack separate settings the same way, so
    // their order must match what the shader reads.
    p.set("m_uv_scale", glm::vec4(uv_scale, uv_offset));
    p.set("m_surface", glm::vec4(roughness, metallic, specular, normal_scale));
    // Colour times energy may exceed 1: (1, 0.6, 0.2) at energy 4 is sent as (4, 2.4, 0.8).
    p.set("m_emission", glm::vec4(emission * emission_energy, 0.f));
    // The scissor threshold travels in z beside the rim values. Names the variant does not use are
    // ignored by set.
    p.set("m_rim", glm::vec4(rim, rim_tint, alpha_scissor_threshold, 0.f));
    if (clearcoat_enabled) p.set("m_clearcoat", glm::vec4(clearcoat, clearcoat_roughness, 0.f, 0.f));
    // bind supplies the unit number that the sampler is then pointed at.
    if (albedo_texture) p.set_sampler("m_albedo_tex", tex.bind(albedo_texture.get()));
    if (normal_texture) p.set_sampler("m_normal_tex", tex.bind(normal_texture.get()));
}

}  // namespace engine
