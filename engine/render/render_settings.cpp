/*
 * Brings requested quality values into the range or steps the renderer works with before storing
 * them, and drops the optional overrides.
 */
#include "engine/render/render_settings.hpp"

#include <algorithm>

namespace engine {

void render_settings::set_msaa(int samples) { msaa_ = samples >= 4 ? 4 : samples >= 2 ? 2 : 0; }

void render_settings::set_render_scale(float s) { render_scale_ = std::clamp(s, 0.25f, 2.f); }

void render_settings::set_shadow_atlas_size(int texels) {
    // Powers of two between 256 and 8192.
    int t = 256;
    while (t < texels && t < 8192) t *= 2;
    // Rounds up to the next step: 3000 becomes 4096, 100 becomes 256 and 10000 stops at 8192.
    shadow_atlas_ = t;
}

void render_settings::clear_overrides() {
    fog_density_.reset();
    far_clip_.reset();
    dof_far_.reset();
    glow_.reset();
    sun_shadow_distance_.reset();
}

}  // namespace engine
