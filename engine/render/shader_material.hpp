// A material with its own GLSL ES code: uniform declarations (with optional defaults), helper
// functions and `void vertex()` / `void fragment()` hooks. Lighting, shadows and fog of the
// scene run after fragment() unless the render mode says unshaded / fog off.
//   auto m = std::make_shared<engine::shader_material>();
//   m->set_code(R"(
//       uniform vec3 farbe = vec3(0.75, 0.85, 1.0);
//       uniform float staerke = 2.3;
//       void fragment() { emission = farbe * staerke; alpha = 0.5; }
//   )");
//   m->mode.blend = engine::blend_mode::add;  m->mode.depth_write = false;
//   m->set("staerke", 4.f);        // a name the code lacks is ignored
// A bool uniform is a switch: compiled in as a constant, so each setting builds its own program
// once (set them at load, not every frame).
// Vertex hook sees: local_pos, local_normal, uv, instance_color, instance_custom, instance_id,
//   model_matrix, time, camera_position, the u_view / u_projection matrices and inverses; it may
//   set world_pos / world_normal and world_set = true to place the vertex itself.
// Fragment hook sees: world_pos, world_normal, view_dir, uv, screen_uv, instance_color,
//   instance_custom, instance_id, time, camera_position (and u_screen_texture when
//   mode.screen_texture); it writes albedo, alpha, roughness, metallic, specular, emission,
//   normal_map (+ normal_map_strength), rim, rim_tint, alpha_scissor, receive_shadow.
// Both stages see the frame uniforms: u_view, u_projection, u_view_projection, their inverses
// (u_inv_view, ...), u_camera (xyz position, w time) and u_screen (size of the 3D target).
// instance_id counts within one draw; batches sharing mesh and material are merged into one
// draw, so a batch whose shader needs its own ids gets a material of its own.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.hpp"

namespace engine {

struct shader_render_mode {
    bool unshaded = false;
    bool cull_off = false;
    blend_mode blend = blend_mode::none;  // mix or add for transparent surfaces
    bool depth_write = true;
    bool depth_test = true;
    bool fog = true;
    bool shadows = true;          // casts and receives
    bool screen_texture = false;  // wants the copy of the opaque scene colour
};

using uniform_value =
    std::variant<float, int, bool, glm::vec2, glm::vec3, glm::vec4, glm::mat4, std::shared_ptr<texture>>;

class shader_material : public material {
public:
    shader_render_mode mode;

    // Parses the uniforms; their defaults become the current values.
    void set_code(std::string code);
    const std::string& code() const { return code_; }
    // False (and nothing stored) when the code declares no such uniform.
    bool set(const std::string& uniform, uniform_value v);
    bool has_uniform(const std::string& uniform) const { return declared_.count(uniform) != 0; }
    const uniform_value* get(const std::string& uniform) const;

    uint64_t shader_key() const override;
    void describe_shader(shader_request& r) const override;
    pipeline_flags flags() const override;
    void apply(const shader_program& p, texture_binder& tex) const override;

private:
    bool bool_value(const std::string& uniform) const;

    std::string code_, shared_, vertex_, fragment_;
    std::vector<std::string> order_;  // uniforms as declared
    uint64_t code_hash_ = 0;
    std::map<std::string, std::string> declared_;  // name -> GLSL type
    std::map<std::string, uniform_value> values_;
};

}  // namespace engine
