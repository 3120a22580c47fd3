/*
 * Splits a material's GLSL text into hook functions, uniform declarations and a shared remainder,
 * and turns them into a shader request, a program key and uniform uploads. set_code() fills what
 * the other methods read; set() changes only values. Bool uniforms take a path of their own: their
 * values are compiled in as constants and enter the key, while apply() uploads the other types.
 * shader_key() and describe_shader() have to stay in step, because materials with equal keys can
 * share one program.
 */
#include "engine/render/shader_material.hpp"

#include <optional>
#include <regex>
#include <sstream>

#include "engine/render/shader_program.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {

uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::vector<float> numbers(const std::string& s) {
    std::vector<float> out;
    std::regex num(R"([-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), num); it != std::sregex_iterator(); ++it)
        out.push_back(std::stof(it->str()));
    return out;
}

std::optional<uniform_value> parse_default(const std::string& type, const std::string& text) {
    // "vec3(0.75, 0.85, 1.0)": the digits of the type name are not part of the value.
    size_t paren = text.find('(');
    auto n = numbers(paren == std::string::npos ? text : text.substr(paren + 1));
    // Missing components repeat the last number: "vec3(0.5)" gives n = {0.5} and so (0.5, 0.5,
    // 0.5), matching the GLSL constructor.
    auto at = [&](size_t i) { return i < n.size() ? n[i] : (n.empty() ? 0.f : n.back()); };
    // Tested before the empty check, since "true" and "false" contain no digits and would
    // otherwise yield no default.
    if (type == "bool") return uniform_value(text.find("true") != std::string::npos);
    if (n.empty()) return std::nullopt;
    if (type == "float") return uniform_value(at(0));
    if (type == "int") return uniform_value(int(at(0)));
    if (type == "vec2") return uniform_value(glm::vec2(at(0), at(1)));
    if (type == "vec3") return uniform_value(glm::vec3(at(0), at(1), at(2)));
    if (type == "vec4") return uniform_value(glm::vec4(at(0), at(1), at(2), at(3)));
    return std::nullopt;
}

// Cuts `void name(...) { ... }` out of code, braces matched.
std::string take_function(std::string& code, const std::string& name) {
    std::regex head("void\\s+" + name + "\\s*\\(\\s*\\)\\s*\\{");
    std::smatch m;
    if (!std::regex_search(code, m, head)) return {};
    size_t start = size_t(m.position(0));
    // The match ends just past the opening brace, so depth starts at 1 and i stops one past the
    // closing brace: for "{ if (a) { b; } }" depth runs 1, 2, 1, 0. Without a closing brace the
    // cut reaches the end of the text.
    size_t i = start + size_t(m.length(0));
    int depth = 1;
    while (i < code.size() && depth > 0) {
        if (code[i] == '{')
            ++depth;
        else if (code[i] == '}')
            --depth;
        ++i;
    }
    std::string fn = code.substr(start, i - start);
    code.erase(start, i - start);
    return fn;
}

}  // namespace

void shader_material::set_code(std::string code) {
    code_ = code;
    declared_.clear();
    values_.clear();
    // The hooks are cut from the local copy first, so the uniform scan and shared_ see only what
    // lies outside them. code_ keeps the full text, and the hash is taken from that, so an edit
    // inside a hook changes the key as well.
    vertex_ = take_function(code, "vertex");
    fragment_ = take_function(code, "fragment");
    // Uniform lines: defaults are ours to keep (GLSL ES has no uniform initialisers).
    std::regex uni(R"(uniform\s+(?:(?:lowp|mediump|highp)\s+)?(\w+)\s+(\w+)\s*(?:=\s*([^;]*))?;)");
    std::string rest;
    order_.clear();
    auto begin = code.cbegin();
    for (std::sregex_iterator it(code.begin(), code.end(), uni), end; it != end; ++it) {
        const std::smatch& m = *it;
        // Only the text between declarations is kept; describe_shader() writes the declarations
        // anew from order_ and declared_, without their defaults.
        rest.append(begin, code.cbegin() + m.position(0));
        begin = code.cbegin() + m.position(0) + m.length(0);
        std::string type = m[1].str(), uname = m[2].str();
        declared_[uname] = type;
        order_.push_back(uname);
        if (m[3].matched)
            if (auto v = parse_default(type, m[3].str())) values_[uname] = *v;
    }
    rest.append(begin, code.cend());
    shared_ = rest;
    code_hash_ = fnv1a(code_);
}

bool shader_material::set(const std::string& uniform, uniform_value v) {
    auto it = declared_.find(uniform);
    if (it == declared_.end()) return false;
    // Numbers follow the declared type, so set("staerke", 2) fills a float uniform.
    if (it->second == "float") {
        if (auto* i = std::get_if<int>(&v))
            v = float(*i);
        else if (auto* b = std::get_if<bool>(&v))
            v = *b ? 1.f : 0.f;
    } else if (it->second == "int" || it->second == "bool") {
        // A bool uniform then holds an int, which bool_value() reads as on when it is not zero:
        // 2.0 turns it on, 0.5 truncates to 0 and turns it off.
        if (auto* f = std::get_if<float>(&v)) v = int(*f);
    }
    values_[uniform] = std::move(v);
    return true;
}

const uniform_value* shader_material::get(const std::string& uniform) const {
    auto it = values_.find(uniform);
    return it == values_.end() ? nullptr : &it->second;
}

bool shader_material::bool_value(const std::string& uniform) const {
    const uniform_value* v = get(uniform);
    if (!v) return false;
    if (auto* b = std::get_if<bool>(v)) return *b;
    if (auto* i = std::get_if<int>(v)) return *i != 0;
    return false;
}

uint64_t shader_material::shader_key() const {
    // Only settings that change the generated source belong here. Culling, depth test and depth
    // write go through flags() instead, so materials differing in those alone keep the same key.
    uint64_t flags = (mode.unshaded ? 1u : 0u) | (mode.fog ? 0u : 2u) | (mode.shadows ? 0u : 4u) |
                     (mode.blend == blend_mode::add ? 8u : 0u) | (mode.screen_texture ? 16u : 0u);
    // Each setting of the switches is its own program.
    uint64_t switches = 0, bit = 1;
    // Bits follow declaration order: of two switches, the first on and the second off gives 1, the
    // reverse gives 2. With all off the code hash is used unchanged.
    for (const std::string& u : order_)
        if (declared_.at(u) == "bool") {
            if (bool_value(u)) switches |= bit;
            bit <<= 1;
        }
    const uint64_t code = switches ? code_hash_ ^ ((switches + 1) * 0x9E3779B97F4A7C15ull) : code_hash_;
    // The low byte is cleared to hold the flags: unshaded with fog off is 3, shifted to 24, and
    // all five together are 31, shifted to 248. A sixth flag would spill into the hash bits.
    return (code & ~uint64_t(0xff)) ^ (flags << 3) ^ 2;
}

void shader_material::describe_shader(shader_request& r) const {
    // Bool uniforms are switches (a feature on or off): compiled in as constants, so the compiler
    // drops the side not taken. A software rasteriser would run both sides of a branch on them.
    r.uniforms.clear();
    for (const std::string& u : order_) {
        const std::string& type = declared_.at(u);
        if (type == "bool")
            r.uniforms += "const bool " + u + (bool_value(u) ? " = true;\n" : " = false;\n");
        else
            r.uniforms += "uniform " + type + " " + u + ";\n";
    }
    r.shared = shared_;
    r.vertex = vertex_;
    r.fragment = fragment_;
    // Defines are appended to whatever the request already holds, while uniforms is rebuilt from
    // scratch. The two hook defines need no bit in the key because the code hash covers them; each
    // mode define below has one.
    if (!vertex_.empty()) r.defines.push_back("USER_VERTEX");
    if (!fragment_.empty()) r.defines.push_back("USER_FRAGMENT");
    if (mode.unshaded) r.defines.push_back("UNSHADED");
    if (!mode.fog) r.defines.push_back("NO_FOG");
    if (!mode.shadows) r.defines.push_back("NO_RECEIVE_SHADOW");
    if (mode.blend == blend_mode::add) r.defines.push_back("BLEND_ADD");
    if (mode.screen_texture) r.defines.push_back("SCREEN_TEXTURE");
}

pipeline_flags shader_material::flags() const {
    pipeline_flags f;
    f.blend = mode.blend;
    f.cull = mode.cull_off ? cull_mode::none : cull_mode::back;
    f.depth_test = mode.depth_test;
    // Transparent surfaces neither write depth nor cast shadows, whatever the mode asks for. The
    // blend mode is filled in before transparent() is asked.
    f.depth_write = mode.depth_write && !f.transparent();
    f.cast_shadow = mode.shadows && !f.transparent();
    f.screen_texture = mode.screen_texture;
    return f;
}

void shader_material::apply(const shader_program& p, texture_binder& tex) const {
    for (auto& entry : values_) {
        // A named reference, not a structured binding: lambdas cannot capture those everywhere.
        const auto& uname = entry.first;
        const auto& v = entry.second;
        std::visit(
            [&](auto&& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::shared_ptr<texture>>) {
                    p.set_sampler(uname, tex.bind(x.get()));
                } else if constexpr (std::is_same_v<T, bool>) {
                    (void)x;  // compiled in
                } else {
                    p.set(uname, x);
                }
            },
            v);
    }
    // Uniforms without a value: white textures and zeros, not what another material sharing
    // this program left behind.
    for (auto& [uname, type] : declared_) {
        // Reached for a uniform declared without a usable default and never set. Bools match none
        // of the types below and need no upload, since describe_shader() has already written them
        // as constants, false when they have no value.
        if (values_.count(uname)) continue;
        if (type == "sampler2D")
            p.set_sampler(uname, tex.bind(nullptr));
        else if (type == "float")
            p.set(uname, 0.f);
        else if (type == "int")
            p.set(uname, 0);
        else if (type == "vec2")
            p.set(uname, glm::vec2(0.f));
        else if (type == "vec3")
            p.set(uname, glm::vec3(0.f));
        else if (type == "vec4")
            p.set(uname, glm::vec4(0.f));
    }
}

}  // namespace engine
