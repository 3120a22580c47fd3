/*
 * Turns a draw list into GL calls. init() builds the default program and records the vertex layout
 * in a vertex array; until it succeeds, render() draws nothing. render() refreshes the atlas
 * texture, uploads vertices and indices, then walks the batches in order and picks program,
 * texture, scissor and uniforms for each. Pictures and custom programs are built on first use and
 * cached; pictures that go undrawn are dropped again, while programs stay as long as the renderer.
 */
#include "engine/ui/ui_renderer.hpp"

#include <cstddef>

#include "engine/core/log.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/ui_shader.hpp"
#include "engine/ui/ui_texture.hpp"

namespace engine {

namespace {

// Window pixels with a top-left origin become clip space with y flipped: on an 800x600 screen
// (400, 150) gives p = (0, -0.5) and lands at (0, 0.5). Custom programs use this vertex shader
// too, so its outputs must match the inputs in CUSTOM_PREFIX.
const char* VERTEX = R"(
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_color;
in vec2 a_sdf;
uniform vec2 u_screen;
uniform vec2 u_uv_scale;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_sdf;
void main() {
    v_uv = a_uv * u_uv_scale;
    v_color = a_color;
    v_sdf = a_sdf;
    vec2 p = a_pos / u_screen * 2.0 - 1.0;
    gl_Position = vec4(p.x, -p.y, 0.0, 1.0);
}
)";

// Atlas samples are distances (0.5 = the edge, smoothed over one screen pixel); everything else
// is a picture times the vertex colour. A rounded clip fades the last pixel at its edge.
const char* FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_sdf;
uniform sampler2D u_tex;
uniform vec2 u_screen;
uniform vec4 u_clip;         // x0, y0, x1, y1 in window pixels, top-left origin
uniform float u_clip_radius; // 0: no rounding
out vec4 frag;
void main() {
    vec4 t = texture(u_tex, v_uv);
    if (v_sdf.x < 0.0) {
        frag = t * v_color;
    } else {
        float d = t.r;
        float w = max(fwidth(d) * 0.7, 1.0 / 255.0) + v_sdf.y;
        frag = vec4(v_color.rgb, v_color.a * smoothstep(v_sdf.x - w, v_sdf.x + w, d));
    }
    if (u_clip_radius > 0.0) {
        vec2 p = vec2(gl_FragCoord.x, u_screen.y - gl_FragCoord.y);
        vec2 h = (u_clip.zw - u_clip.xy) * 0.5;
        float r = min(u_clip_radius, min(h.x, h.y));
        vec2 q = abs(p - (u_clip.xy + u_clip.zw) * 0.5) - h + r;
        float e = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        frag.a *= clamp(0.5 - e, 0.0, 1.0);
    }
}
)";

const char* CUSTOM_PREFIX = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_sdf;
uniform vec2 u_resolution;
uniform float u_time;
uniform vec4 u_params[4];
uniform sampler2D u_tex;
out vec4 frag;
)";

// Fixed locations let one vertex array serve the default and the custom programs; the numbers must
// match the attribute pointers set in init().
const std::vector<std::pair<std::string, int>> ATTRIBUTES = {{"a_pos", 0}, {"a_uv", 1}, {"a_color", 2}, {"a_sdf", 3}};

}  // namespace

ui_renderer::ui_renderer(gl_device& dev) : dev_(dev) {}

ui_renderer::~ui_renderer() {
    if (!gl.loaded) return;
    for (auto& [k, e] : textures_)
        if (e.name) gl.DeleteTextures(1, &e.name);
    if (atlas_tex_) gl.DeleteTextures(1, &atlas_tex_);
    if (vbo_) gl.DeleteBuffers(1, &vbo_);
    if (ibo_) gl.DeleteBuffers(1, &ibo_);
    if (vao_) gl.DeleteVertexArrays(1, &vao_);
}

bool ui_renderer::init() {
    if (!base_.build("ui", shader_program::with_header(VERTEX), shader_program::with_header(FRAGMENT, {}, true),
                     ATTRIBUTES)) {
        error_ = base_.error();
        return false;
    }
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    dev_.bind_vertex_array(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers its index buffer, so this must happen while vao_ is bound;
    // render() then uploads indices without binding ibo_ again.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(ui_vertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui_vertex, pos)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui_vertex, uv)));
    gl.EnableVertexAttribArray(2);
    // Normalised: bytes 0..255 reach the shader as 0..1.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(ui_vertex, rgba)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ui_vertex, sdf)));
    dev_.bind_vertex_array(0);
    return true;
}

void ui_renderer::upload_atlas(glyph_atlas& a) {
    // Atlas rows are one byte per texel and tightly packed; with the default alignment of 4, a
    // width that is not a multiple of four would be read with padding that is not there.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new generation or height replaces the whole texture. Otherwise just the dirty rows go up,
    // with dirty_y1 exclusive: rows 10 to 13 at width 512 start at byte 5120 and are 4 rows high.
    if (!atlas_tex_ || a.generation() != atlas_gen_ || a.height() != atlas_h_) {
        if (atlas_tex_) dev_.destroy_texture(atlas_tex_);
        atlas_tex_ = dev_.create_texture(a.width(), a.height(), GL_R8, GL_RED, GL_UNSIGNED_BYTE, a.pixels().data());
        atlas_gen_ = a.generation();
        atlas_h_ = a.height();
    } else if (a.dirty()) {
        dev_.bind_texture(0, atlas_tex_);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, a.dirty_y0(), a.width(), a.dirty_y1() - a.dirty_y0(), GL_RED,
                         GL_UNSIGNED_BYTE, a.pixels().data() + size_t(a.dirty_y0()) * size_t(a.width()));
    }
    a.clear_dirty();
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);  // the GL default, which other uploads expect
}

GLuint ui_renderer::texture_for(const ui_texture* t) {
    // External names bypass the cache, so they are neither uploaded nor deleted here.
    if (t->external_name) return t->external_name;
    auto& e = textures_[t];
    e.last_frame = frame_;
    // The map key is an address, which a later texture may reuse: the serial catches that, the
    // version catches changed pixels.
    if (e.name && e.serial == t->serial && e.version == t->version) return e.name;
    if (e.name) dev_.destroy_texture(e.name);
    if (t->width <= 0 || t->height <= 0 || t->pixels.size() < size_t(t->width) * size_t(t->height) * 4) return 0;
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    e.name = dev_.create_texture(t->width, t->height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    e.serial = t->serial;
    e.version = t->version;
    return e.name;
}

shader_program* ui_renderer::program_for(const ui_shader* s) {
    // Keyed by serial, so a shader's program outlives the ui_shader object. A failure is
    // remembered too, so a broken body is compiled and logged once, not every frame.
    auto& e = shaders_[s->serial];
    if (e.program) return e.program.get();
    if (e.failed) return nullptr;
    auto p = std::make_unique<shader_program>();
    std::string fs = shader_program::with_header(std::string(CUSTOM_PREFIX) + s->fragment_body, {}, true);
    if (!p->build("ui custom", shader_program::with_header(VERTEX), fs, ATTRIBUTES)) {
        // A broken effect shader draws nothing rather than taking the HUD down with it.
        log_error(p->error());
        e.failed = true;
        return nullptr;
    }
    e.program = std::move(p);
    return e.program.get();
}

void ui_renderer::drop_stale_textures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Ages count render() calls, not seconds. The key is never dereferenced here, so the
        // picture itself may already be gone.
        if (frame_ - it->second.last_frame > 120) {
            if (it->second.name) dev_.destroy_texture(it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void ui_renderer::render(const draw_list& dl, glyph_atlas* atlas, glm::ivec2 fb, float time) {
    ++frame_;
    draws_ = triangles_ = 0;
    if (!base_.valid() || dl.indices.empty()) return;
    if (atlas) upload_atlas(*atlas);
    dev_.bind_vertex_array(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Both uploads replace the whole buffer, so nothing from the previous frame is left to draw.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(dl.vertices.size() * sizeof(ui_vertex)), dl.vertices.data(),
                  GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(dl.indices.size() * sizeof(uint32_t)), dl.indices.data(),
                  GL_STREAM_DRAW);
    dev_.viewport(0, 0, fb.x, fb.y);
    render_state st;
    st.blend = blend_mode::mix;
    st.cull = cull_mode::none;
    st.depth_test = false;
    st.depth_write = false;
    for (const draw_batch& b : dl.batches) {
        if (b.index_count == 0) continue;
        shader_program* prog = b.shader ? program_for(b.shader) : &base_;
        if (!prog) continue;
        GLuint tex = 0;
        glm::vec2 uv_scale{1, 1};
        if (b.texture) {
            tex = texture_for(b.texture);
        } else if (atlas) {
            tex = atlas_tex_;
            // Atlas batches carry uv in texels, which this scales to 0..1. Custom shaders get
            // their uv unscaled even when the atlas is the bound texture.
            if (!b.shader) uv_scale = {1.f / float(atlas->width()), 1.f / float(atlas->height())};
        }
        // A custom shader may draw without a texture; the default one has nothing to sample.
        if (!tex && !b.shader) continue;
        st.scissor = b.clip.has_value();
        dev_.set_state(st);
        if (b.clip) {
            // Rounded outwards so that partly covered pixels stay in, then flipped, as GL counts
            // the scissor from the bottom. A clip from y 10.4 to 50.2 in a framebuffer 600 high
            // gives y = 10, h = 41 and a GL y of 549.
            int x = int(std::floor(b.clip->pos.x)), y = int(std::floor(b.clip->pos.y));
            int w = int(std::ceil(b.clip->end().x)) - x, h = int(std::ceil(b.clip->end().y)) - y;
            dev_.scissor_rect(x, fb.y - (y + h), std::max(w, 0), std::max(h, 0));
        }
        dev_.use_program(prog->id());
        prog->set("u_screen", glm::vec2(fb));
        prog->set("u_uv_scale", uv_scale);
        if (!b.shader) {
            const bool rund = b.clip && b.clip_radius > 0;
            // Set even when 0, because a program keeps its uniforms between draws and an earlier
            // round clip would otherwise carry over.
            prog->set("u_clip_radius", rund ? b.clip_radius : 0.f);
            if (rund) prog->set("u_clip", glm::vec4(b.clip->pos, b.clip->end()));
        }
        if (tex) dev_.bind_texture(0, tex);
        prog->set_sampler("u_tex", 0);
        if (b.shader) {
            prog->set("u_resolution", glm::vec2(fb));
            prog->set("u_time", b.shader->time != 0 ? b.shader->time : time);
            for (int i = 0; i < 4; ++i) prog->set("u_params[" + std::to_string(i) + "]", b.shader->params[size_t(i)]);
        }
        // GL takes a byte offset here: first_index 6 becomes 24.
        dev_.draw_elements(GL_TRIANGLES, int(b.index_count), GL_UNSIGNED_INT, size_t(b.first_index) * sizeof(uint32_t));
        ++draws_;
        triangles_ += int(b.index_count / 3);
    }
    dev_.bind_vertex_array(0);
    if (frame_ % 60 == 0) drop_stale_textures();
}

}  // namespace engine
