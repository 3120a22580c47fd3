// A custom fragment shader for full-screen (or any) rects: the vignette, rain on the lens.
// The body is GLSL ES 3.00 without the version line; it gets
//   in vec2 v_uv; in vec4 v_color; out vec4 frag;
//   uniform vec2 u_resolution; uniform float u_time; uniform vec4 u_params[4];
//   uniform sampler2D u_tex;   (the texture given to draw_shader_rect, if any)
//   engine::ui_shader vignette{"void main(){ float d = length(v_uv - 0.5); frag = vec4(0,0,0,d*v_color.a); }"};
//   vignette.params[0] = {0.6f, 0, 0, 0};
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

class ui_shader {
public:
    explicit ui_shader(std::string body) : fragment_body(std::move(body)), serial(next_serial()) {}
    std::string fragment_body;
    std::array<glm::vec4, 4> params{};
    float time = 0;
    uint64_t serial;  // the renderer compiles once per serial

private:
    static uint64_t next_serial() {
        static uint64_t n = 0;
        return ++n;
    }
};

}  // namespace engine
