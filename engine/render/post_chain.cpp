#include "engine/render/post_chain.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/shader_files.hpp"

namespace engine {

namespace {

std::string post_source(const char* file, const std::vector<std::string>& defines = {}) {
    return shader_program::with_header(shader_files::get("frame_block.glsl") + shader_files::get(file), defines, true);
}

}  // namespace

// R11F_G11F_B10F was tried: on llvmpipe packing and unpacking it costs more than the halved
// memory saves, so the HDR targets stay RGBA16F.
post_chain::colour_format post_chain::colour_format_for(bool hdr) {
    if (!hdr) return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
}

post_chain::~post_chain() { release(); }

bool post_chain::init(std::string& error) {
    std::string vs = shader_program::with_header(shader_files::get("fullscreen.vert.glsl"));
    struct item {
        shader_program* p;
        const char* name;
        const char* file;
        const char* define;
    };
    for (item it :
         {item{&bright_, "glow_bright", "glow_bright.frag.glsl", nullptr},
          item{&bright_scene_, "glow_bright_scene", "glow_bright.frag.glsl", "GLOW_SCENE"},
          item{&scene_down_, "scene_down", "glow_bright.frag.glsl", "SCENE_ONLY"},
          item{&blur_, "blur", "blur.frag.glsl", nullptr}, item{&blur_add_, "blur_add", "blur.frag.glsl", "BLUR_ADD"},
          item{&fxaa_, "fxaa", "fxaa.frag.glsl", nullptr}}) {
        std::vector<std::string> defs;
        if (it.define) defs.emplace_back(it.define);
        if (!it.p->build(it.name, vs, post_source(it.file, defs))) {
            error = it.p->error();
            return false;
        }
        GLuint block = gl.GetUniformBlockIndex(it.p->id(), "frame_block");
        if (block != GL_INVALID_INDEX) gl.UniformBlockBinding(it.p->id(), block, 0);
    }
    return true;
}

shader_program* post_chain::composite_for(uint32_t switches) {
    std::unique_ptr<shader_program>& p = composites_[switches & 255u];
    if (!p) {
        static const char* const names[8] = {"POST_HDR",  "POST_GLOW",      "POST_DOF",   "POST_TONEMAP",
                                             "POST_RAMP", "POST_SAME_SIZE", "POST_GRADE", "POST_LUMA_ALPHA"};
        std::vector<std::string> defs;
        for (uint32_t b = 0; b < 8; ++b)
            if (switches & (1u << b)) defs.push_back(names[b]);
        p = std::make_unique<shader_program>();
        std::string vs = shader_program::with_header(shader_files::get("fullscreen.vert.glsl"));
        std::string fs = shader_program::with_header(
            shader_files::get("frame_block.glsl") + shader_files::get("composite.frag.glsl"), defs, true);
        if (!p->build("composite", vs, fs)) {
            log_error(p->error());
            return nullptr;
        }
        GLuint block = gl.GetUniformBlockIndex(p->id(), "frame_block");
        if (block != GL_INVALID_INDEX) gl.UniformBlockBinding(p->id(), block, 0);
    }
    return p->valid() ? p.get() : nullptr;
}

void post_chain::release() {
    if (!gl.loaded) return;
    auto del_fbo = [](GLuint& f) {
        if (f) gl.DeleteFramebuffers(1, &f);
        f = 0;
    };
    auto del_tex = [&](GLuint& t) { dev_.destroy_texture(t); };
    del_fbo(ms_fbo_);
    if (ms_color_) gl.DeleteRenderbuffers(1, &ms_color_);
    if (ms_depth_) gl.DeleteRenderbuffers(1, &ms_depth_);
    ms_color_ = ms_depth_ = 0;
    del_fbo(scene_fbo_);
    del_fbo(glow_dof_fbo_);
    del_tex(scene_color_);
    del_tex(scene_depth_);
    for (target* t : {&copy_, &glow_a_, &glow_b_, &wide_, &dof_a_, &dof_b_, &ldr_}) {
        del_fbo(t->fbo);
        del_tex(t->tex);
        t->w = t->h = 0;
    }
    w_ = h_ = 0;
}

void post_chain::make_target(target& t, int w, int h, GLenum internal, GLenum format, GLenum type) {
    if (t.fbo && t.w == w && t.h == h) return;
    if (t.fbo) gl.DeleteFramebuffers(1, &t.fbo);
    if ((&t == &glow_a_ || &t == &dof_a_) && glow_dof_fbo_) {
        gl.DeleteFramebuffers(1, &glow_dof_fbo_);
        glow_dof_fbo_ = 0;
    }
    dev_.destroy_texture(t.tex);
    t.tex = dev_.create_texture(w, h, internal, format, type, nullptr, true, false, false);
    gl.GenFramebuffers(1, &t.fbo);
    dev_.bind_framebuffer(t.fbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.tex, 0);
    t.w = w, t.h = h;
}

void post_chain::begin(int out_w, int out_h, float scale, int msaa, bool hdr) {
    int w = std::max(1, int(std::lround(float(out_w) * scale)));
    int h = std::max(1, int(std::lround(float(out_h) * scale)));
    msaa = std::min(msaa > 1 ? msaa : 0, dev_.caps().max_samples);
    if (w != w_ || h != h_ || msaa != msaa_ || hdr != hdr_) {
        release();
        w_ = w, h_ = h, msaa_ = msaa, hdr_ = hdr;
        const colour_format f = colour_format_for(hdr);
        const GLenum internal = f.internal;
        scene_color_ = dev_.create_texture(w, h, f.internal, f.format, f.type, nullptr, true);
        scene_depth_ =
            dev_.create_texture(w, h, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr, false);
        gl.GenFramebuffers(1, &scene_fbo_);
        dev_.bind_framebuffer(scene_fbo_);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scene_color_, 0);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, scene_depth_, 0);
        if (msaa_ > 1) {
            gl.GenRenderbuffers(1, &ms_color_);
            gl.BindRenderbuffer(GL_RENDERBUFFER, ms_color_);
            gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, msaa_, internal, w, h);
            gl.GenRenderbuffers(1, &ms_depth_);
            gl.BindRenderbuffer(GL_RENDERBUFFER, ms_depth_);
            gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, msaa_, GL_DEPTH_COMPONENT24, w, h);
            gl.GenFramebuffers(1, &ms_fbo_);
            dev_.bind_framebuffer(ms_fbo_);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, ms_color_);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, ms_depth_);
        }
    }
    out_w_ = out_w, out_h_ = out_h;
    resolved_ = false;
}

void post_chain::resolve() {
    if (resolved_ || msaa_ <= 1) {
        resolved_ = true;
        return;
    }
    dev_.blit(ms_fbo_, scene_fbo_, w_, h_, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    resolved_ = true;
}

GLuint post_chain::copy_screen() {
    const colour_format f = colour_format_for(hdr_);
    make_target(copy_, w_, h_, f.internal, f.format, f.type);
    GLuint fbo = scene_fbo();
    dev_.blit(fbo, copy_.fbo, w_, h_, GL_COLOR_BUFFER_BIT);
    dev_.bind_framebuffer(fbo);
    return copy_.tex;
}

// A separable blur from `source` through `tmp` into `out` (tmp and out the same size). The
// source may be larger: the first pass then scales it down too, with no pass of its own.
void post_chain::blur(GLuint source, target& tmp, target& out, float spread) {
    dev_.use_program(blur_.id());
    blur_.set_sampler("u_source", 0);
    dev_.bind_framebuffer(tmp.fbo);
    dev_.viewport(0, 0, tmp.w, tmp.h);
    dev_.bind_texture(0, source);
    blur_.set("u_step", glm::vec2(spread / float(out.w), 0.f));
    dev_.draw_fullscreen();
    dev_.bind_framebuffer(out.fbo);
    dev_.bind_texture(0, tmp.tex);
    blur_.set("u_step", glm::vec2(0.f, spread / float(out.h)));
    dev_.draw_fullscreen();
}

// The glow at a quarter of the scene's size and the wide glow at an eighth: on the software
// rasteriser a pass costs by its pixels, and each pass costs a fixed amount on top. Three passes:
// the bright parts (glow_a), the wide glow's horizontal blur from them (wide), then back at a
// quarter the wide glow's vertical blur plus the narrow glow's blur in one (glow_b), so the
// composite reads one glow texture. The blur widths keep the picture of the five-pass glow at
// half and quarter resolution it replaces (pixel diffs of street views).
void post_chain::glow(const environment_settings& env, target* scene_out) {
    const colour_format f = colour_format_for(hdr_);
    const int gw = std::max(1, w_ / 4), gh = std::max(1, h_ / 4);
    const int ww = std::max(1, gw / 2), wh = std::max(1, gh / 2);
    make_target(glow_a_, gw, gh, f.internal, f.format, f.type);
    make_target(glow_b_, gw, gh, f.internal, f.format, f.type);
    make_target(wide_, ww, wh, f.internal, f.format, f.type);
    shader_program& bright = scene_out ? bright_scene_ : bright_;
    dev_.use_program(bright.id());
    bright.set_sampler("u_source", 0);
    bright.set("u_params", glm::vec4(env.glow_threshold, env.glow_bloom, hdr_ ? env.exposure : 1.f, 0.f));
    bright.set("u_offset", glm::vec2(1.f / float(w_), 1.f / float(h_)));
    if (scene_out) {
        if (!glow_dof_fbo_) {
            gl.GenFramebuffers(1, &glow_dof_fbo_);
            dev_.bind_framebuffer(glow_dof_fbo_);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, glow_a_.tex, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, scene_out->tex, 0);
            const GLenum both[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
            gl.DrawBuffers(2, both);
        }
        dev_.bind_framebuffer(glow_dof_fbo_);
    } else {
        dev_.bind_framebuffer(glow_a_.fbo);
    }
    dev_.viewport(0, 0, gw, gh);
    dev_.bind_texture(0, scene_color_);
    dev_.draw_fullscreen();

    // The wide glow starts from the bright parts, no longer from the narrow glow, so its own
    // spread makes up the narrow blur's (closest of 1, 1.03 and 1.06 in pixel diffs).
    constexpr float WIDE = 1.028f;
    dev_.use_program(blur_.id());
    blur_.set_sampler("u_source", 0);
    blur_.set("u_step", glm::vec2(WIDE / float(ww), 0.f));
    dev_.bind_framebuffer(wide_.fbo);
    dev_.viewport(0, 0, ww, wh);
    dev_.bind_texture(0, glow_a_.tex);
    dev_.draw_fullscreen();

    dev_.use_program(blur_add_.id());
    blur_add_.set_sampler("u_source", 0);
    blur_add_.set_sampler("u_add", 1);
    blur_add_.set("u_step", glm::vec2(0.f, WIDE / float(wh)));
    blur_add_.set("u_add_half_texel", glm::vec2(0.5f / float(gw), 0.5f / float(gh)));
    dev_.bind_framebuffer(glow_b_.fbo);
    dev_.viewport(0, 0, gw, gh);
    dev_.bind_texture(0, wide_.tex);
    dev_.bind_texture(1, glow_a_.tex);
    dev_.draw_fullscreen();
}

void post_chain::finish(const environment_settings& env, GLuint out_fbo, int out_w, int out_h, bool fxaa,
                        float near_plane, float far_plane) {
    resolve();
    dev_.set_state({.cull = cull_mode::none, .depth_test = false, .depth_write = false});
    const colour_format f = colour_format_for(hdr_);
    const GLenum internal = f.internal, format = f.format, type = f.type;
    const int qw = std::max(1, w_ / 4), qh = std::max(1, h_ / 4);
    if (env.dof_far) {
        make_target(dof_a_, qw, qh, internal, format, type);
        make_target(dof_b_, qw, qh, internal, format, type);
    }
    // The far blur's input comes from the glow's bright pass when there is one (the same fetches).
    if (env.glow) glow(env, env.dof_far ? &dof_a_ : nullptr);
    if (env.dof_far) {
        if (!env.glow) {
            // Scaled down by its own pass first: blurring the scene directly skips texels at wide
            // spreads, which shows as streaks in the distance.
            dev_.use_program(scene_down_.id());
            scene_down_.set_sampler("u_source", 0);
            scene_down_.set("u_offset", glm::vec2(1.f / float(w_), 1.f / float(h_)));
            dev_.bind_framebuffer(dof_a_.fbo);
            dev_.viewport(0, 0, qw, qh);
            dev_.bind_texture(0, scene_color_);
            dev_.draw_fullscreen();
        }
        // The spread counts texels at half the scene's size; the blur runs at a quarter, where the
        // same width on screen is half as many texels. The distance is soft enough that the
        // coarser target reads the same.
        blur(dof_a_.tex, dof_b_, dof_a_, 0.5f * std::clamp(env.dof_amount * 40.f, 0.25f, 4.f));
    }
    if (env.color_ramp) {
        std::array<uint8_t, 256 * 4> px;
        for (int i = 0; i < 256; ++i) {
            glm::vec3 c = glm::clamp(env.ramp[size_t(i)], 0.f, 1.f) * 255.f + 0.5f;
            px[size_t(i) * 4 + 0] = uint8_t(c.r), px[size_t(i) * 4 + 1] = uint8_t(c.g);
            px[size_t(i) * 4 + 2] = uint8_t(c.b), px[size_t(i) * 4 + 3] = 255;
        }
        if (!ramp_tex_)
            ramp_tex_ = dev_.create_texture(256, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, px.data(), true);
        else {
            dev_.bind_texture(0, ramp_tex_);
            gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        }
    }

    GLuint composite_target = out_fbo;
    if (fxaa) {
        make_target(ldr_, out_w, out_h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
        composite_target = ldr_.fbo;
    }
    const bool ramp = env.color_ramp && ramp_tex_;
    // At render scale 1 each output pixel is one scene texel: read it without filtering.
    const bool same_size = w_ == out_w && h_ == out_h;
    // Neutral contrast and saturation leave the colour as it is: compiled out then.
    const bool grade = env.contrast != 1.f || env.saturation != 1.f;
    shader_program* composite =
        composite_for((hdr_ ? 1u : 0u) | (env.glow ? 2u : 0u) | (env.dof_far ? 4u : 0u) | (env.tonemap ? 8u : 0u) |
                      (ramp ? 16u : 0u) | (same_size ? 32u : 0u) | (grade ? 64u : 0u) | (fxaa ? 128u : 0u));
    if (!composite) return;
    dev_.use_program(composite->id());
    dev_.bind_framebuffer(composite_target);
    dev_.viewport(0, 0, out_w, out_h);
    dev_.bind_texture(0, scene_color_);
    dev_.bind_texture(1, env.glow ? glow_b_.tex : scene_color_);
    dev_.bind_texture(3, env.dof_far ? dof_a_.tex : scene_color_);
    dev_.bind_texture(4, scene_depth_);
    dev_.bind_texture(5, ramp_tex_ ? ramp_tex_ : scene_color_);
    composite->set_sampler("u_scene", 0);
    composite->set_sampler("u_glow", 1);
    composite->set_sampler("u_blurred", 3);
    composite->set_sampler("u_depth", 4);
    composite->set_sampler("u_ramp", 5);
    composite->set("u_grade", glm::vec4(env.exposure, env.contrast, env.saturation, env.glow_intensity));
    composite->set("u_dof", glm::vec4(env.dof_far_distance, env.dof_far_transition, 1.f, 0.f));
    composite->set("u_clip", glm::vec4(near_plane, far_plane, 0.f, 0.f));
    dev_.draw_fullscreen();
    if (fxaa) {
        dev_.use_program(fxaa_.id());
        dev_.bind_framebuffer(out_fbo);
        dev_.viewport(0, 0, out_w, out_h);
        dev_.bind_texture(0, ldr_.tex);
        fxaa_.set_sampler("u_source", 0);
        fxaa_.set("u_texel", glm::vec2(1.f / float(out_w), 1.f / float(out_h)));
        dev_.draw_fullscreen();
    }
}

}  // namespace engine
