// A linked GL program built from GLSL ES 3.00 sources, with readable errors (stage, program
// name, the driver's message and the numbered source lines it points at) and a uniform cache.
//   engine::shader_program p;
//   if (!p.build("blur", vs, fs)) log_error(p.error());
//   device.use_program(p.id());
//   p.set("strength", 0.5f);            // unknown names are ignored
//   p.set_sampler("tex", 0);
// Sources start with "#version 300 es"; shader_program::with_header adds it and the defines.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.hpp"

namespace engine {

class shader_program {
public:
    shader_program() = default;
    ~shader_program();
    shader_program(const shader_program&) = delete;
    shader_program& operator=(const shader_program&) = delete;
    shader_program(shader_program&& o) noexcept;
    shader_program& operator=(shader_program&& o) noexcept;

    // Attribute locations are bound by name before linking, so meshes can rely on them.
    bool build(const std::string& name, const std::string& vertex_src, const std::string& fragment_src,
               const std::vector<std::pair<std::string, int>>& attributes = {});
    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    const std::string& error() const { return error_; }
    const std::string& name() const { return name_; }

    // -1 when the program has no such (active) uniform.
    int location(std::string_view uniform) const;
    bool has(std::string_view uniform) const { return location(uniform) >= 0; }
    // The program must be in use (gl_device::use_program) when these are called.
    void set(std::string_view u, float v) const;
    void set(std::string_view u, int v) const;
    void set(std::string_view u, const glm::vec2& v) const;
    void set(std::string_view u, const glm::vec3& v) const;
    void set(std::string_view u, const glm::vec4& v) const;
    void set(std::string_view u, const glm::mat3& v) const;
    void set(std::string_view u, const glm::mat4& v) const;
    void set_sampler(std::string_view u, int unit) const { set(u, unit); }

    // "#version 300 es", precision lines and one #define per entry, then the body.
    static std::string with_header(std::string_view body, const std::vector<std::string>& defines = {},
                                   bool fragment = false);

private:
    void release();
    GLuint id_ = 0;
    std::string name_, error_;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
