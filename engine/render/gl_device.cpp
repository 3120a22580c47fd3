/*
 * Wraps the GL calls that set state, draw, clear and copy, and remembers the state, program,
 * bindings and viewport last set, so that setting the same again costs no GL call. init must
 * succeed first: it reads the capabilities, makes the empty vertex array and forces a full known
 * state onto the context. Draws, clears and blits end in add_driver_time, which feeds the counters
 * and the optional pass records. In the cache ~0u and -1 stand for unknown, so the next bind
 * reaches GL.
 */
#include "engine/render/gl_device.hpp"

#include <chrono>
#include <cstring>
#include <ctime>

#include "engine/core/log.hpp"

namespace engine {

namespace {

double process_cpu_ms() { return double(std::clock()) * 1000.0 / double(CLOCKS_PER_SEC); }

#ifndef __EMSCRIPTEN__
// Output is synchronous, so GL runs this inside the call that raised the message, on the same
// thread.
void APIENTRY debug_callback(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message,
                             const void*) {
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION) return;
    std::string text = std::string("GL: ") + message;
    if (type == GL_DEBUG_TYPE_ERROR)
        log_error(text);
    else
        log_warn(text);
}
#endif

// Core contexts have no single extension string, so the names are fetched one by one and compared
// whole; a shared prefix is no match.
bool has_extension(const char* name) {
    GLint n = 0;
    gl.GetIntegerv(GL_NUM_EXTENSIONS, &n);
    for (GLint i = 0; i < n; ++i) {
        const char* e = reinterpret_cast<const char*>(gl.GetStringi(GL_EXTENSIONS, GLuint(i)));
        if (e && std::strcmp(e, name) == 0) return true;
    }
    return false;
}

}  // namespace

// The GL context must still be current here. If init returned early, ready_ is false and nothing
// is deleted.
gl_device::~gl_device() {
    if (ready_ && gl.loaded && empty_vao_) gl.DeleteVertexArrays(1, &empty_vao_);
}

bool gl_device::init(bool debug_output) {
    if (!gl.loaded) return false;
    const char* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
    // GetString can return null, which a std::string must not be built from. An empty version then
    // counts as desktop GL.
    caps_.version = version ? version : "";
    caps_.renderer = renderer ? renderer : "";
    caps_.es = caps_.version.find("OpenGL ES") != std::string::npos;
    // Desktop 3.3 core always renders to float targets; ES and WebGL2 need the extension.
    caps_.float_color_buffer =
        !caps_.es || has_extension("GL_EXT_color_buffer_float") || has_extension("EXT_color_buffer_float");
    gl.GetIntegerv(GL_MAX_SAMPLES, &caps_.max_samples);
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &caps_.max_texture_size);
    gl.GetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &caps_.max_texture_units);
    gl.GetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &caps_.max_vertex_uniform_vectors);
#ifdef __EMSCRIPTEN__
    (void)debug_output;  // WebGL has no debug output
#else
    if (debug_output && gl.DebugMessageCallback) {
        gl.Enable(GL_DEBUG_OUTPUT);
        gl.Enable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        gl.DebugMessageCallback(debug_callback, nullptr);
        caps_.debug_output = true;
    }
#endif
    // A core profile refuses to draw with no vertex array bound, even when the shader reads no
    // attributes.
    gl.GenVertexArrays(1, &empty_vao_);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows are tightly packed: with GL's default alignment of 4, a row of 5 one-byte texels would
    // be read as 8 bytes.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    reset_cache();
    // Forced, because a new context differs from render_state's defaults: GL starts with culling
    // and the depth test off.
    apply_state(render_state{}, true);
    ready_ = true;
    return true;
}

// The program and vertex array are really unbound, so 0 is true for them. The other entries become
// unknown, and state_valid_ makes the next set_state send everything.
void gl_device::reset_cache() {
    state_valid_ = false;
    program_ = vao_ = 0;
    fbo_ = ~0u;
    for (int i = 0; i < MAX_UNITS; ++i) textures_[i] = ~0u, targets_[i] = 0;
    active_unit_ = -1;
    vp_[0] = vp_[1] = vp_[2] = vp_[3] = -1;
    gl.UseProgram(0);
    gl.BindVertexArray(0);
}

// Sends the fields that differ from state_, or all of them with force. The reference o is state_
// itself, so the new state may be stored only after the last comparison.
void gl_device::apply_state(const render_state& s, bool force) {
    const render_state& o = state_;
    auto toggle = [](GLenum cap, bool on) { on ? gl.Enable(cap) : gl.Disable(cap); };
    if (force || s.blend != o.blend) {
        toggle(GL_BLEND, s.blend != blend_mode::none);
        switch (s.blend) {
        case blend_mode::mix:
            // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 *
            // 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        // The alpha factors leave the target's alpha as it was.
        case blend_mode::add: gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case blend_mode::premultiplied: gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case blend_mode::multiply: gl.BlendFunc(GL_DST_COLOR, GL_ZERO); break;
        // Where the target's alpha is 0.75, a quarter of the source is added.
        case blend_mode::behind: gl.BlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE); break;
        case blend_mode::none: break;
        }
    }
    if (force || s.cull != o.cull) {
        toggle(GL_CULL_FACE, s.cull != cull_mode::none);
        if (s.cull != cull_mode::none) gl.CullFace(s.cull == cull_mode::back ? GL_BACK : GL_FRONT);
    }
    if (force || s.depth_test != o.depth_test) toggle(GL_DEPTH_TEST, s.depth_test);
    if (force || s.depth_write != o.depth_write) gl.DepthMask(s.depth_write ? GL_TRUE : GL_FALSE);
    if (force || s.depth_func != o.depth_func) {
        // Indexed by depth_compare, so the order must match that enum.
        static const GLenum F[] = {GL_LESS, GL_LEQUAL, GL_EQUAL, GL_ALWAYS, GL_GREATER};
        gl.DepthFunc(F[int(s.depth_func)]);
    }
    if (force || s.color_write != o.color_write) {
        GLboolean c = s.color_write ? GL_TRUE : GL_FALSE;
        gl.ColorMask(c, c, c, c);
    }
    if (force || s.scissor != o.scissor) toggle(GL_SCISSOR_TEST, s.scissor);
    if (force || s.polygon_offset != o.polygon_offset) {
        toggle(GL_POLYGON_OFFSET_FILL, s.polygon_offset);
        if (s.polygon_offset) gl.PolygonOffset(1.5f, 2.f);
    }
    state_ = s;
    state_valid_ = true;
}

void gl_device::set_state(const render_state& s) {
    if (state_valid_ && s == state_) return;
    // After reset_cache, state_ no longer tells what GL holds, so every field is sent.
    apply_state(s, !state_valid_);
}

void gl_device::use_program(GLuint p) {
    if (p == program_) return;
    gl.UseProgram(p);
    program_ = p;
}

void gl_device::bind_vertex_array(GLuint v) {
    if (v == vao_) return;
    gl.BindVertexArray(v);
    vao_ = v;
}

// Units outside the cache are ignored without an error. On a cache hit the active unit stays as it
// was, so callers cannot rely on this unit being active afterwards.
void gl_device::bind_texture(int unit, GLuint tex, GLenum target) {
    if (unit < 0 || unit >= MAX_UNITS) return;
    if (textures_[unit] == tex && targets_[unit] == target) return;
    if (active_unit_ != unit) {
        gl.ActiveTexture(GL_TEXTURE0 + GLenum(unit));
        active_unit_ = unit;
    }
    gl.BindTexture(target, tex);
    textures_[unit] = tex;
    targets_[unit] = target;
}

void gl_device::bind_framebuffer(GLuint fbo) {
    if (fbo == fbo_) return;
    // Switching targets makes llvmpipe hand the queued scene to its rasteriser, waiting when
    // all of its threads are busy: counted as driver time.
    const auto t0 = std::chrono::steady_clock::now();
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    counters_.driver_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    fbo_ = fbo;
}

void gl_device::viewport(int x, int y, int w, int h) {
    if (vp_[0] == x && vp_[1] == y && vp_[2] == w && vp_[3] == h) return;
    gl.Viewport(x, y, w, h);
    vp_[0] = x, vp_[1] = y, vp_[2] = w, vp_[3] = h;
}

// Not cached, and without effect on drawing until a state with scissor on is set.
void gl_device::scissor_rect(int x, int y, int w, int h) { gl.Scissor(x, y, w, h); }

// Works on a copy of the current state with the needed write masks on. That copy becomes the
// cached state, so the next set_state puts back whatever differs.
void gl_device::clear(float r, float g, float b, float a, bool color, bool depth) {
    GLbitfield bits = 0;
    render_state s = state_;
    if (color) {
        gl.ClearColor(r, g, b, a);
        bits |= GL_COLOR_BUFFER_BIT;
        s.color_write = true;
    }
    if (depth) {
        gl.ClearDepthf(1.f);
        bits |= GL_DEPTH_BUFFER_BIT;
        s.depth_write = true;
    }
    // The scissor test would limit the clear to its rectangle.
    s.scissor = false;
    set_state(s);  // masks gate clears
    const auto t0 = std::chrono::steady_clock::now();
    if (bits) gl.Clear(bits);
    add_driver_time('c', t0);
}

void gl_device::blit(GLuint from, GLuint to, int w, int h, GLbitfield mask) {
    const auto t0 = std::chrono::steady_clock::now();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, from);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, mask, GL_NEAREST);
    add_driver_time('b', t0);
    // The read and draw targets now differ, which the single fbo_ cannot express. This also
    // unbinds the program and vertex array, so both must be set again before drawing.
    reset_cache();
}

void gl_device::add_driver_time(char kind, std::chrono::steady_clock::time_point since) {
    if (pass_timing_) {
        // Waits for the queued work, so that both the wall time and the CPU time below include it.
        gl.Finish();
        GLint vp[4] = {};
        gl.GetIntegerv(GL_VIEWPORT, vp);
        const double cpu = process_cpu_ms();
        pass_times_.push_back({kind, program_, fbo_, vp[2], vp[3], 0.0, cpu - pass_cpu_mark_});
        // The next record counts from here: marks of 100 and then 130 ms give that pass 30 ms of
        // CPU time.
        pass_cpu_mark_ = cpu;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    counters_.driver_ms += ms;
    if (pass_timing_) pass_times_.back().ms = ms;
}

void gl_device::set_pass_timing(bool on) {
    if (on && !pass_timing_) {
        gl.Finish();  // earlier work is not the first pass's
        pass_cpu_mark_ = process_cpu_ms();
    }
    pass_timing_ = on;
    pass_times_.reserve(256);
}

void gl_device::draw_fullscreen() { draw_generated(3); }

void gl_device::draw_generated(int vertex_count) {
    bind_vertex_array(empty_vao_);
    draw_arrays(GL_TRIANGLES, 0, vertex_count);
}

void gl_device::draw_elements(GLenum mode, int index_count, GLenum index_type, size_t offset, int instances) {
    if (index_count <= 0 || instances <= 0) return;
    // GL takes the byte offset into the bound index buffer in the form of a pointer.
    const void* ptr = reinterpret_cast<const void*>(offset);
    const auto t0 = std::chrono::steady_clock::now();
    if (instances == 1)
        gl.DrawElements(mode, index_count, index_type, ptr);
    else
        gl.DrawElementsInstanced(mode, index_count, index_type, ptr, instances);
    add_driver_time('d', t0);
    counters_.draws++;
    counters_.instances += uint64_t(instances);
    // Only plain triangle lists are counted: 36 indices drawn 10 times add 120, while strips and
    // fans add none.
    if (mode == GL_TRIANGLES) counters_.triangles += uint64_t(index_count / 3) * uint64_t(instances);
}

void gl_device::draw_arrays(GLenum mode, int first, int count, int instances) {
    if (count <= 0 || instances <= 0) return;
    const auto t0 = std::chrono::steady_clock::now();
    if (instances == 1)
        gl.DrawArrays(mode, first, count);
    else
        gl.DrawArraysInstanced(mode, first, count, instances);
    add_driver_time('d', t0);
    counters_.draws++;
    counters_.instances += uint64_t(instances);
    if (mode == GL_TRIANGLES) counters_.triangles += uint64_t(count / 3) * uint64_t(instances);
}

GLuint gl_device::create_texture(int w, int h, GLenum internal_format, GLenum format, GLenum type, const void* pixels,
                                 bool linear, bool repeat, bool mipmaps) {
    GLuint tex = 0;
    gl.GenTextures(1, &tex);
    bind_texture(0, tex);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GLint(internal_format), w, h, 0, format, type, pixels);
    GLint mag = linear ? GL_LINEAR : GL_NEAREST;
    GLint min = mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Without pixels there is nothing to reduce yet. The caller must fill the mip levels later,
    // because the mipmapped filter needs them for the texture to be complete.
    if (mipmaps && pixels) gl.GenerateMipmap(GL_TEXTURE_2D);
    return tex;
}

// GL may hand out the deleted name again, and a stale cache entry would then make bind_texture
// skip the bind. The caller's handle is zeroed, so a second call does nothing.
void gl_device::destroy_texture(GLuint& tex) {
    if (!tex) return;
    for (int i = 0; i < MAX_UNITS; ++i)
        if (textures_[i] == tex) textures_[i] = ~0u;
    gl.DeleteTextures(1, &tex);
    tex = 0;
}

image gl_device::read_pixels(int x, int y, int w, int h) {
    image img(w, h);
    if (w <= 0 || h <= 0) return img;
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
    img.flip_rows();
    return img;
}

}  // namespace engine
