// Quality settings of the renderer: one setter for each switch the graphics levels turn, so
// the graphics-level code only fills in values.
//   auto& s = renderer.settings();
//   s.set_msaa(4);  s.set_fxaa(true);  s.set_render_scale(1.0f);
//   s.set_shadow_quality(engine::shadow_quality::high);  s.set_shadow_atlas_size(4096);
//   s.set_fog_density(0.005f);  s.set_far_clip(600);  s.set_sun_shadow_distance(70);
// Fog density, far clip and depth of field override the environment and camera while set;
// clear_overrides() hands them back.
#pragma once
#include <optional>

namespace engine {

enum class shadow_quality { low, medium, high };

class render_settings {
public:
    void set_msaa(int samples);  // 0/1 off, 2 or 4
    int msaa() const { return msaa_; }
    void set_fxaa(bool on) { fxaa_ = on; }
    bool fxaa() const { return fxaa_; }
    void set_render_scale(float s);  // 3D view only; the HUD stays sharp
    float render_scale() const { return render_scale_; }
    void set_shadow_quality(shadow_quality q) { shadow_quality_ = q; }
    shadow_quality get_shadow_quality() const { return shadow_quality_; }
    void set_shadow_atlas_size(int texels);  // 16-bit depth
    int shadow_atlas_size() const { return shadow_atlas_; }
    void set_sun_shadow_distance(float metres) { sun_shadow_distance_ = metres; }
    std::optional<float> sun_shadow_distance() const { return sun_shadow_distance_; }
    void set_sun_shadows(bool on) { sun_shadows_ = on; }
    bool sun_shadows() const { return sun_shadows_; }
    // Omni and spot shadows (an atlas of tiles, nearest lights first) for lights that ask for them.
    void set_point_light_shadows(bool on) { point_shadows_ = on; }
    bool point_light_shadows() const { return point_shadows_; }
    void set_spot_light_shadows(bool on) { spot_shadows_ = on; }
    bool spot_light_shadows() const { return spot_shadows_; }
    void set_fog_density(float d) { fog_density_ = d; }
    std::optional<float> fog_density() const { return fog_density_; }
    void set_far_clip(float metres) { far_clip_ = metres; }
    std::optional<float> far_clip() const { return far_clip_; }
    void set_dof_far(bool on) { dof_far_ = on; }
    std::optional<bool> dof_far() const { return dof_far_; }
    void set_glow(bool on) { glow_ = on; }
    std::optional<bool> glow() const { return glow_; }
    // Screen-space occlusion and indirect light are not drawn; the switches exist for the table.
    void set_ambient_occlusion(bool on) { ssao_ = on; }
    bool ambient_occlusion() const { return ssao_; }
    void set_screen_space_indirect(bool on) { ssil_ = on; }
    bool screen_space_indirect() const { return ssil_; }
    // Off forces 8-bit targets with the tone map in the scene shaders, as on a browser without
    // float colour buffers; on uses RGBA16F wherever the context can render to it.
    void set_hdr_targets(bool on) { hdr_ = on; }
    bool hdr_targets() const { return hdr_; }
    // Batches wholly behind the occluder boxes in view (houses) are left out; off draws them
    // all, to compare pictures.
    void set_occlusion_culling(bool on) { occlusion_ = on; }
    bool occlusion_culling() const { return occlusion_; }
    // Batches that cull each instance; off, they go whole as other items (to compare pictures).
    void set_instance_culling(bool on) { instance_culling_ = on; }
    bool instance_culling() const { return instance_culling_; }
    void clear_overrides();

private:
    int msaa_ = 0;
    bool fxaa_ = false;
    float render_scale_ = 1.f;
    shadow_quality shadow_quality_ = shadow_quality::medium;
    int shadow_atlas_ = 2048;
    std::optional<float> sun_shadow_distance_;
    bool sun_shadows_ = true;
    bool point_shadows_ = false;
    bool spot_shadows_ = false;
    std::optional<float> fog_density_;
    std::optional<float> far_clip_;
    std::optional<bool> dof_far_;
    std::optional<bool> glow_;
    bool ssao_ = false;
    bool ssil_ = false;
    bool hdr_ = true;
    bool occlusion_ = true;
    bool instance_culling_ = true;
};

}  // namespace engine
