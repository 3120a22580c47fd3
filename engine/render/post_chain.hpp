// The render targets of the 3D view and the passes after the scene: MSAA resolve, the copy of
// the opaque colour, glow (quarter and eighth resolution, summed at a quarter), far depth of
// field (blurred at a quarter), the composite (exposure, AgX, contrast, saturation, ramp) and
// FXAA into the output.
//   post.begin(out_w, out_h, scale, msaa, hdr);   dev.bind_framebuffer(post.scene_fbo());
//   ... draw the scene ...
//   post.finish(env, out_fbo, out_w, out_h, fxaa, near, far);
// Used by the renderer; not for game code.
#pragma once
#include <memory>

#include "engine/render/environment_settings.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/shader_program.hpp"

namespace engine {

class post_chain {
public:
    explicit post_chain(gl_device& d) : dev_(d) {}
    ~post_chain();

    bool init(std::string& error);
    void begin(int out_w, int out_h, float scale, int msaa, bool hdr);
    GLuint scene_fbo() const { return msaa_ > 1 && !resolved_ ? ms_fbo_ : scene_fbo_; }
    bool multisampled() const { return msaa_ > 1; }
    // Resolves the multisampled scene now (once a frame) and returns the single-sampled target that
    // scene_fbo() names from then on: what needs no multisampling draws there.
    GLuint resolve_scene() {
        resolve();
        return scene_fbo_;
    }
    int width() const { return w_; }
    int height() const { return h_; }
    bool hdr() const { return hdr_; }
    // Copies the colour drawn so far into a texture for shaders that read the screen.
    GLuint copy_screen();
    void finish(const environment_settings& env, GLuint out_fbo, int out_w, int out_h, bool fxaa, float near_plane,
                float far_plane);

private:
    struct colour_format {
        GLenum internal, format, type;
    };
    static colour_format colour_format_for(bool hdr);
    struct target {
        GLuint fbo = 0, tex = 0;
        int w = 0, h = 0;
    };
    void release();
    void make_target(target& t, int w, int h, GLenum internal, GLenum format, GLenum type);
    void blur(GLuint source, target& tmp, target& out, float spread);
    // With `scene_out`, the bright pass also writes the plain scene at its size there.
    void glow(const environment_settings& env, target* scene_out);
    void resolve();

    gl_device& dev_;
    // The composite built for one set of switches (bits: hdr, glow, dof, tone map, ramp, scene
    // texels one to one, contrast or saturation, luma in alpha for FXAA).
    shader_program* composite_for(uint32_t switches);

    shader_program bright_, bright_scene_, scene_down_, blur_, blur_add_, fxaa_;
    std::unique_ptr<shader_program> composites_[256];
    int w_ = 0, h_ = 0, out_w_ = 0, out_h_ = 0, msaa_ = 0;
    bool hdr_ = true;
    GLuint ms_fbo_ = 0, ms_color_ = 0, ms_depth_ = 0;
    GLuint scene_fbo_ = 0, scene_color_ = 0, scene_depth_ = 0;
    target copy_, glow_a_, glow_b_, wide_, dof_a_, dof_b_, ldr_;
    // glow_a_ and dof_a_ as two outputs of one pass; dropped when either is made anew.
    GLuint glow_dof_fbo_ = 0;
    GLuint ramp_tex_ = 0;
    bool resolved_ = false;
};

}  // namespace engine
