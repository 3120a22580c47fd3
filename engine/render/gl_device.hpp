// The GL device: capabilities of the context, a cache of the pipeline state (so repeated
// binds cost nothing), small resource helpers and draw counters. One per context.
//   engine::gl_device dev;
//   dev.init();                                   // after window::open
//   dev.set_state({.blend = engine::blend_mode::mix, .depth_write = false});
//   dev.use_program(prog.id());  dev.bind_texture(0, tex);
//   dev.draw_fullscreen();                        // one triangle, no vertex buffer
//   engine::image shot = dev.read_pixels(0, 0, w, h);   // from the bound read framebuffer
// Code that calls GL directly around the device must call dev.reset_cache() afterwards.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/gl_api.hpp"
#include "engine/render/image.hpp"

namespace engine {

// behind: under what is there, as much as its alpha leaves uncovered.
enum class blend_mode : uint8_t { none, mix, add, premultiplied, multiply, behind };
enum class cull_mode : uint8_t { back, front, none };
enum class depth_compare : uint8_t { less, lequal, equal, always, greater };

struct render_state {
    blend_mode blend = blend_mode::none;
    cull_mode cull = cull_mode::back;
    bool depth_test = true;
    bool depth_write = true;
    depth_compare depth_func = depth_compare::lequal;
    bool color_write = true;
    bool scissor = false;
    bool polygon_offset = false;
    bool operator==(const render_state&) const = default;
};

struct gl_caps {
    bool es = false;                  // ES context (else desktop core)
    bool float_color_buffer = false;  // RGBA16F can be a render target
    bool debug_output = false;
    int max_samples = 1;
    int max_texture_size = 2048;
    int max_texture_units = 16;
    int max_vertex_uniform_vectors = 256;
    std::string renderer, version;
};

struct draw_counters {
    double driver_ms = 0;  // wall time inside draws, clears, blits and target switches (llvmpipe
                           // shades vertices there and waits for its rasteriser threads)
    uint64_t draws = 0;
    uint64_t triangles = 0;
    uint64_t instances = 0;
};

// One clear, draw or blit while pass timing is on: what it drew into, how long the GL queue
// took to finish it and the process CPU time spent since the last one finished (on a software
// rasteriser the work itself, less disturbed by other load than the wall time).
struct pass_time {
    char kind;  // 'c' clear, 'd' draw, 'b' blit
    GLuint program, framebuffer;
    int width, height;
    double ms, cpu_ms;
};

class gl_device {
public:
    gl_device() = default;
    ~gl_device();
    gl_device(const gl_device&) = delete;
    gl_device& operator=(const gl_device&) = delete;

    // Reads the capabilities and sets a known state; debug output goes to the log when asked.
    bool init(bool debug_output = false);
    bool ready() const { return ready_; }
    const gl_caps& caps() const { return caps_; }

    void set_state(const render_state& s);
    const render_state& state() const { return state_; }
    void use_program(GLuint p);
    void bind_vertex_array(GLuint v);
    // After code that bound a vertex array behind the cache's back (mesh uploads).
    void forget_vertex_array() { vao_ = ~0u; }
    // After texture uploads that bound textures behind the cache's back.
    void forget_textures() {
        for (int i = 0; i < MAX_UNITS; ++i) textures_[i] = ~0u;
        active_unit_ = -1;
    }
    void bind_texture(int unit, GLuint tex, GLenum target = GL_TEXTURE_2D);
    void bind_framebuffer(GLuint fbo);
    GLuint framebuffer() const { return fbo_; }
    void viewport(int x, int y, int w, int h);
    void scissor_rect(int x, int y, int w, int h);
    void clear(float r, float g, float b, float a, bool colour = true, bool depth = true);
    // Forgets the cache; the next set_* call sets GL for real.
    void reset_cache();

    // A screen-covering triangle for post passes (the vertex shader uses gl_VertexID).
    void draw_fullscreen();
    // Triangles the vertex shader builds from gl_VertexID alone (no vertex buffer).
    void draw_generated(int vertex_count);
    // Counted draw calls.
    void draw_elements(GLenum mode, int index_count, GLenum index_type, size_t offset, int instances = 1);
    void draw_arrays(GLenum mode, int first, int count, int instances = 1);
    // Copies (and resolves) between framebuffers; llvmpipe finishes the queued scene first, so it
    // counts as driver time like a target switch. Leaves the cache forgotten.
    void blit(GLuint from, GLuint to, int w, int h, GLbitfield mask);

    const draw_counters& counters() const { return counters_; }
    void reset_counters() {
        counters_ = {};
        pass_times_.clear();
    }
    // Benchmarks only: finishes the GL queue after every clear, draw and blit and keeps each
    // one's time (since reset_counters), so a frame breaks down pass by pass. Slows the frame.
    void set_pass_timing(bool on);
    const std::vector<pass_time>& pass_times() const { return pass_times_; }

    // Texture helpers (GL_TEXTURE_2D, linear filter, clamp unless told otherwise).
    GLuint create_texture(int w, int h, GLenum internal_format, GLenum format, GLenum type,
                          const void* pixels = nullptr, bool linear = true, bool repeat = false, bool mipmaps = false);
    void destroy_texture(GLuint& tex);

    // Pixels of the bound read framebuffer, top row first (GL reads bottom-up).
    image read_pixels(int x, int y, int w, int h);

private:
    void apply_state(const render_state& s, bool force);
    void add_driver_time(char kind, std::chrono::steady_clock::time_point since);

    bool ready_ = false;
    gl_caps caps_;
    render_state state_;
    bool state_valid_ = false;
    GLuint program_ = 0, vao_ = 0, fbo_ = 0, empty_vao_ = 0;
    static constexpr int MAX_UNITS = 16;
    GLuint textures_[MAX_UNITS] = {};
    GLenum targets_[MAX_UNITS] = {};
    int active_unit_ = -1;
    int vp_[4] = {-1, -1, -1, -1};
    draw_counters counters_;
    bool pass_timing_ = false;
    std::vector<pass_time> pass_times_;
    double pass_cpu_mark_ = 0;
};

}  // namespace engine
