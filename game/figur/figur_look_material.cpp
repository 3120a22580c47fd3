#include "game/figur/figur_look_material.hpp"

#include "engine/render/shader_program.hpp"

namespace spiel {

namespace {

// The standard fragment() is kept under another name and called first; the detail layer then
// darkens the albedo it wrote.
constexpr const char* DETAIL_CODE = R"(
uniform sampler2D m_detail_tex;
uniform vec4 m_detail_scale;
#ifdef STAGE_FRAGMENT
void fragment() {
    standard_fragment();
    albedo *= texture(m_detail_tex, uv * m_detail_scale.xy).rgb;
}
#endif
)";

}  // namespace

uint64_t figur_look_material::shader_key() const {
    uint64_t k = standard_material::shader_key();
    if (detail_texture) k |= uint64_t(1) << 40;
    if (diffuse_lambert_wrap) k |= uint64_t(1) << 41;
    if (diffuse_burley) k |= uint64_t(1) << 42;
    return k;
}

void figur_look_material::describe_shader(engine::shader_request& r) const {
    standard_material::describe_shader(r);
    if (diffuse_lambert_wrap) r.defines.push_back("DIFFUSE_WRAP");
    if (diffuse_burley) r.defines.push_back("DIFFUSE_BURLEY");
    if (!detail_texture) return;
    const std::string head = "void fragment()";
    size_t at = r.uniforms.find(head);
    if (at == std::string::npos) return;  // an unexpected standard shader: draw it without the layer
    r.uniforms.replace(at, head.size(), "void standard_fragment()");
    r.uniforms += DETAIL_CODE;
}

void figur_look_material::apply(const engine::shader_program& p, engine::texture_binder& tex) const {
    standard_material::apply(p, tex);
    if (!detail_texture) return;
    p.set("m_detail_scale", glm::vec4(detail_uv_scale, 0.f, 0.f));
    p.set_sampler("m_detail_tex", tex.bind(detail_texture.get()));
}

}  // namespace spiel
