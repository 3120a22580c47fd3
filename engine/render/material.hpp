// The base of every material: how the renderer draws a surface (blend, cull, depth, shadows,
// priority) and which scene shader variant it needs. standard_material and shader_material
// fill it in; a copy is a new material with the same values (and the same name).
//   auto copy = std::make_shared<engine::standard_material>(*original);
//   copy->emission_energy = 8.f;    // only the copy changes
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_device.hpp"

namespace engine {

class shader_program;
class texture;

// What the renderer adds on top of a material's own choice of shader.
enum shader_variant : uint32_t {
    VARIANT_DEPTH_ONLY = 1u << 0,
    VARIANT_SKINNED = 1u << 1,
    // Frame-wide switches compiled in rather than branched on: a software rasteriser runs
    // both sides of every branch, taken or not. Colour passes only.
    VARIANT_SHADOW_TAPS_1 = 1u << 2,
    VARIANT_SHADOW_TAPS_4 = 2u << 2,
    VARIANT_SHADOW_TAPS_9 = 3u << 2,
    VARIANT_SHADOW_MASK = 3u << 2,
    VARIANT_FOG = 1u << 4,
    VARIANT_HEIGHT_FOG = 1u << 5,
    VARIANT_TONEMAP_IN_SCENE = 1u << 6,  // 8-bit targets
    VARIANT_LOCAL_SHADOWS = 1u << 7,     // some omni or spot light has a shadow map this frame
    VARIANT_OPAQUE_ALPHA = 1u << 8,      // writes alpha 1: the sky is drawn behind opaque surfaces
    VARIANT_FILL_LIGHTS = 1u << 9,       // directional lights besides the sun
    VARIANT_GRID_LIGHTS = 1u << 10,      // the scene has omni or spot lights
    VARIANT_GRID_SPOTS = 1u << 11,       // ... and some of them are spots
};

// The parts of a scene shader a material supplies.
struct shader_request {
    std::vector<std::string> defines;
    std::string uniforms;  // uniform declarations, seen by both stages
    std::string shared;    // helper code, both stages
    std::string vertex;    // a `void vertex() {...}` function, or empty
    std::string fragment;  // a `void fragment() {...}` function, or empty
};

struct pipeline_flags {
    blend_mode blend = blend_mode::none;
    cull_mode cull = cull_mode::back;
    bool depth_test = true;
    bool depth_write = true;
    bool cast_shadow = true;
    bool screen_texture = false;  // reads a copy of the opaque scene colour
    bool transparent() const { return blend != blend_mode::none; }
};

// Hands texture units to a material's samplers while it is applied.
class texture_binder {
public:
    texture_binder(gl_device& d, int first_unit, GLuint white) : dev_(d), next_(first_unit), white_(white) {}
    // Binds the texture (white when null or not uploadable) and returns the unit.
    int bind(texture* t, GLuint unused = 0);

private:
    gl_device& dev_;
    int next_;
    GLuint white_;
};

class material {
public:
    material();
    material(const material& o);
    material& operator=(const material& o);
    virtual ~material() = default;

    uint32_t id() const { return id_; }
    std::string name;         // kept by copies, so code can find its copies again
    int render_priority = 0;  // lower draws first among transparent surfaces
    // Among opaque surfaces: -1 first (the big boxes in front of much), 0, 1 last (floors, which
    // most of the rest stands on or in front of). What is drawn over earlier fails the depth test
    // before its shader runs.
    int opaque_order = 0;
    // Transparent surfaces whose order never shows (black contact shadows darken alike in any
    // order) skip the far-to-near sort, so all of them share one instanced draw.
    bool sort_by_distance = true;

    // A stable number for the shader variant; equal numbers share one program.
    virtual uint64_t shader_key() const = 0;
    virtual void describe_shader(shader_request& r) const = 0;
    virtual pipeline_flags flags() const = 0;
    // Sets the material's uniforms on the bound program.
    virtual void apply(const shader_program& p, texture_binder& tex) const = 0;

private:
    uint32_t id_;
};

}  // namespace engine
