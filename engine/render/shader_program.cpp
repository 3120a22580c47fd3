/*
 * Turns GLSL text into a linked program and sends uniform values to it. build compiles both
 * stages, links them and stores the program only on success; on failure it stores a message in
 * which describe has added source lines to a compile log. The set overloads find their target
 * through location, which remembers the driver's answers in a cache tied to the current program.
 * Release clears program and cache together, because uniform locations mean nothing in another
 * program. with_header prepares source text and touches neither GL nor an object.
 */
#include "engine/render/shader_program.hpp"

#include <sstream>

namespace engine {

namespace {

// The driver's log plus the source lines it names ("0:12(3): error ..."), numbered.
std::string describe(const std::string& log, const std::string& src) {
    // Lines are stored from index 0 while the driver counts from 1, hence the line - 1 below.
    std::vector<std::string> lines;
    std::istringstream in(src);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out = log;
    std::istringstream msgs(log);
    for (std::string m; std::getline(msgs, m);) {
        // Mesa writes "0:LINE(COL)", others "ERROR: 0:LINE:".
        size_t colon = m.find("0:");
        if (colon == std::string::npos) continue;
        // atoi stops at the first character that is not a digit, so "0:12(3): error" and "ERROR:
        // 0:12:" both give 12, which quotes lines[11].
        int line = std::atoi(m.c_str() + colon + 2);
        // atoi gives 0 when no number follows, and a number past the end has no line to show; both
        // leave the message without a quote.
        if (line <= 0 || line > int(lines.size())) continue;
        out += "\n  " + std::to_string(line) + " | " + lines[size_t(line - 1)];
    }
    return out;
}

// Returns a shader the caller must delete, or 0 with the reason in error. On success error is left
// untouched.
GLuint compile(GLenum stage, const std::string& src, std::string& error) {
    GLuint s = gl.CreateShader(stage);
    const char* p = src.c_str();
    gl.ShaderSource(s, 1, &p, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl.GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length counts the closing NUL. At least one byte is kept even for an empty
        // log, and the loop below trims the NULs and newlines from the end.
        std::string log(size_t(len > 1 ? len : 1), '\0');
        gl.GetShaderInfoLog(s, len, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
        error = describe(log, src);
        gl.DeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

shader_program::~shader_program() { release(); }

shader_program::shader_program(shader_program&& o) noexcept
    : id_(o.id_), name_(std::move(o.name_)), error_(std::move(o.error_)), locations_(std::move(o.locations_)) {
    // Ownership moves with the id; left in place, both destructors would delete the same program.
    o.id_ = 0;
}

shader_program& shader_program::operator=(shader_program&& o) noexcept {
    if (this != &o) {
        // The program held so far is deleted before its id is overwritten, or it would leak. The
        // self check keeps this from destroying the very program being moved.
        release();
        id_ = o.id_;
        o.id_ = 0;
        name_ = std::move(o.name_);
        error_ = std::move(o.error_);
        locations_ = std::move(o.locations_);
    }
    return *this;
}

void shader_program::release() {
    // Without loaded GL functions there is nothing to call, so the id is only forgotten.
    if (id_ && gl.loaded) gl.DeleteProgram(id_);
    id_ = 0;
    locations_.clear();
}

// The old program goes first, so after a failed build the object is invalid rather than still
// holding the earlier program. The name is kept either way.
bool shader_program::build(const std::string& name, const std::string& vertex_src, const std::string& fragment_src,
                           const std::vector<std::pair<std::string, int>>& attributes) {
    release();
    name_ = name;
    error_.clear();
    std::string err;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_src, err);
    if (!vs) {
        error_ = "shader '" + name + "', vertex stage:\n" + err;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_src, err);
    if (!fs) {
        // The vertex shader already compiled and no program holds it yet, so it has to be deleted
        // here.
        gl.DeleteShader(vs);
        error_ = "shader '" + name + "', fragment stage:\n" + err;
        return false;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, vs);
    gl.AttachShader(p, fs);
    // Bindings take effect only at link time, so they must come before LinkProgram.
    for (auto& [attr, loc] : attributes) gl.BindAttribLocation(p, GLuint(loc), attr.c_str());
    gl.LinkProgram(p);
    // An attached shader is only marked for deletion and goes away with the program, so this is
    // right for both link results.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl.GetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::string log(size_t(len > 1 ? len : 1), '\0');
        gl.GetProgramInfoLog(p, len, nullptr, log.data());
        while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
        error_ = "shader '" + name + "', link:\n" + log;
        gl.DeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

// A missing uniform is cached as -1 too, so a name the shader does not use costs one driver query
// per build, not one per call. The cache is mutable so that the const setters can fill it.
int shader_program::location(std::string_view uniform) const {
    if (!id_) return -1;
    auto it = locations_.find(std::string(uniform));
    if (it != locations_.end()) return it->second;
    std::string key(uniform);
    int loc = gl.GetUniformLocation(id_, key.c_str());
    locations_.emplace(std::move(key), loc);
    return loc;
}

void shader_program::set(std::string_view u, float v) const {
    if (int l = location(u); l >= 0) gl.Uniform1f(l, v);
}
// Also the path for samplers, whose value is the texture unit number and must be set as an
// integer.
void shader_program::set(std::string_view u, int v) const {
    if (int l = location(u); l >= 0) gl.Uniform1i(l, v);
}
void shader_program::set(std::string_view u, const glm::vec2& v) const {
    if (int l = location(u); l >= 0) gl.Uniform2f(l, v.x, v.y);
}
void shader_program::set(std::string_view u, const glm::vec3& v) const {
    if (int l = location(u); l >= 0) gl.Uniform3f(l, v.x, v.y, v.z);
}
void shader_program::set(std::string_view u, const glm::vec4& v) const {
    if (int l = location(u); l >= 0) gl.Uniform4f(l, v.x, v.y, v.z, v.w);
}
void shader_program::set(std::string_view u, const glm::mat3& v) const {
    // glm stores columns one after another, as GL expects, so the matrix goes up without
    // transposing.
    if (int l = location(u); l >= 0) gl.UniformMatrix3fv(l, 1, GL_FALSE, &v[0][0]);
}
void shader_program::set(std::string_view u, const glm::mat4& v) const {
    if (int l = location(u); l >= 0) gl.UniformMatrix4fv(l, 1, GL_FALSE, &v[0][0]);
}

std::string shader_program::with_header(std::string_view body, const std::vector<std::string>& defines, bool fragment) {
    std::string s = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // Same sampler precision in both stages, or uniforms seen by both fail to link.
    s += "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    (void)fragment;
    // An entry is the text after #define, so "COUNT 4" gives a name with a value and "MAT_RIM" a
    // bare switch.
    for (auto& d : defines) s += "#define " + d + "\n";
    s += body;
    return s;
}

}  // namespace engine
