// Everything the environment node hands the renderer: sky, ambient light, fog, glow, depth of
// field, exposure, tone map, adjustments and the colour ramp.
//   engine::environment_settings e;
//   e.fog_density = 0.0085f;  e.glow = true;
//   e.set_ramp({{0, {0, 0.02f, 0.04f}}, {0.22f, {0.13f, 0.21f, 0.26f}}, {1, {1, 0.96f, 0.9f}}});
#pragma once
#include <array>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct environment_settings {
    // Procedural sky: gradient above and below the horizon, and a disc around the sun.
    bool sky = true;
    glm::vec3 background_color{0.f};  // when the sky is off
    glm::vec3 sky_top{0.385f, 0.454f, 0.55f};
    glm::vec3 sky_horizon{0.646f, 0.656f, 0.67f};
    glm::vec3 ground_horizon{0.646f, 0.656f, 0.67f};
    glm::vec3 ground_bottom{0.2f, 0.2f, 0.2f};
    float sky_curve = 0.15f;
    float sun_disc_degrees = 2.f;  // angular radius, up to 20
    float sun_disc_energy = 1.f;

    // Ambient = mix(ambient colour, sky light, share) x energy; reflections from the sky.
    glm::vec3 ambient_color{0.1f, 0.17f, 0.22f};
    float ambient_sky_share = 0.6f;
    float ambient_energy = 0.9f;
    float reflection_energy = 1.f;

    // Exponential depth fog and height fog (extra fog below fog_height).
    bool fog = false;
    glm::vec3 fog_color{0.69f, 0.604f, 0.525f};
    float fog_density = 0.008f;
    float fog_height = 3.f;
    float fog_height_density = 0.f;
    float fog_sky_affect = 0.55f;

    // Glow from HDR emission, at a quarter of the resolution (and a wide one at an eighth).
    bool glow = false;
    float glow_intensity = 0.35f;
    float glow_threshold = 1.f;
    float glow_bloom = 0.f;  // share of the whole picture that glows regardless of threshold

    // Far depth of field.
    bool dof_far = false;
    float dof_far_distance = 28.f;
    float dof_far_transition = 20.f;
    float dof_amount = 0.04f;

    // Post: exposure, AgX tone map, display-space contrast and saturation, the colour ramp.
    float exposure = 1.f;
    bool tonemap = true;
    float contrast = 1.f;
    float saturation = 1.f;
    bool color_ramp = false;
    std::array<glm::vec3, 256> ramp{};

    // Fills the 256-texel ramp by linear interpolation between (offset, colour) stops.
    void set_ramp(const std::vector<std::pair<float, glm::vec3>>& stops);
};

}  // namespace engine
