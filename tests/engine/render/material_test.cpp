// Material bookkeeping that needs no GL: shader keys, copies, uniform parsing and setting.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/environment_settings.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/standard_material.hpp"

using namespace engine;

TEST(standard_material, copies_are_independent_and_keep_the_name) {
    standard_material a;
    a.name = "bodymat";
    a.emission_energy = 2.f;
    standard_material b = a;
    // Only b changes after the copy, so the 2 still found in a shows that the two share no
    // storage. The name comes across with the copy, but the id does not: each object keeps its
    // own.
    b.emission_energy = 8.f;
    EXPECT_EQ(b.name, "bodymat");
    EXPECT_NE(a.id(), b.id());
    EXPECT_FLOAT_EQ(a.emission_energy, 2.f);
    // Parameters are uniforms, so they share a shader; features are defines, so they do not.
    EXPECT_EQ(a.shader_key(), b.shader_key());
    b.unshaded = true;
    EXPECT_NE(a.shader_key(), b.shader_key());
}

TEST(standard_material, flags_follow_transparency_and_drawing_switches) {
    standard_material m;
    EXPECT_FALSE(m.flags().transparent());
    EXPECT_TRUE(m.flags().depth_write);
    // Fields are written directly and flags() is asked again after each write, so its answer has
    // to follow the current fields. A value worked out once and kept would fail here.
    m.transparency = transparency_mode::alpha_blend;
    EXPECT_EQ(m.flags().blend, blend_mode::mix);
    EXPECT_FALSE(m.flags().depth_write);  // transparent surfaces never write depth
    EXPECT_FALSE(m.flags().cast_shadow);
    // Scissoring counts as opaque, so a material that has just lost its shadow under alpha_blend
    // gets it back.
    m.transparency = transparency_mode::alpha_scissor;
    EXPECT_FALSE(m.flags().transparent());
    EXPECT_TRUE(m.flags().cast_shadow);
    m.double_sided = true;
    m.no_depth_test = true;
    EXPECT_EQ(m.flags().cull, cull_mode::none);
    EXPECT_FALSE(m.flags().depth_test);
}

TEST(shader_material, parses_uniform_defaults_and_ignores_unknown_names) {
    shader_material m;
    // The source mixes the cases the parser must tell apart: defaults of three types, a precision
    // word before the type, a sampler, a helper function and the two entry points.
    m.set_code(R"(
        uniform vec3 farbe = vec3(0.75, 0.85, 1.0);
        uniform float staerke = 2.3;
        uniform bool instanz_farbe = true;
        uniform highp float breite;
        uniform sampler2D tex;
        float helfer(float x) { return x * 2.0; }
        void vertex() { local_pos.y += helfer(0.0); }
        void fragment() { emission = farbe * staerke; }
    )");
    ASSERT_TRUE(m.has_uniform("farbe"));
    // get() returns a pointer that is null for a missing value, so this check stops the test
    // before the next line dereferences it.
    ASSERT_NE(m.get("farbe"), nullptr);
    EXPECT_EQ(std::get<glm::vec3>(*m.get("farbe")), glm::vec3(0.75f, 0.85f, 1.f));
    EXPECT_FLOAT_EQ(std::get<float>(*m.get("staerke")), 2.3f);
    EXPECT_TRUE(std::get<bool>(*m.get("instanz_farbe")));
    EXPECT_EQ(m.get("breite"), nullptr);  // declared without a default
    EXPECT_TRUE(m.has_uniform("tex"));

    EXPECT_TRUE(m.set("staerke", 4));  // an int for a float uniform is converted
    // Reading with std::get<float> also proves the stored type: had the int been kept as it was,
    // this would throw.
    EXPECT_FLOAT_EQ(std::get<float>(*m.get("staerke")), 4.f);
    // A name the code does not declare is refused, and the failed set() leaves no entry behind.
    EXPECT_FALSE(m.set("regen", 1.f));
    EXPECT_EQ(m.get("regen"), nullptr);

    // This request is filled twice, here and again once the switch is off. The checks on shared,
    // vertex and fragment at the end read the second filling.
    shader_request r;
    m.describe_shader(r);
    // GLSL ES has no uniform initialisers: the declarations handed on carry none. A bool is a
    // switch compiled in, and each setting has a program of its own.
    std::istringstream lines(r.uniforms);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("uniform", 0) == 0) EXPECT_EQ(line.find('='), std::string::npos) << line;
    EXPECT_NE(r.uniforms.find("const bool instanz_farbe = true;"), std::string::npos) << r.uniforms;
    EXPECT_EQ(r.uniforms.find("uniform bool"), std::string::npos) << r.uniforms;
    // The key is kept to show that it depends on the switch's value and not on how often it was
    // set: off gives another key, back on gives this one again.
    const uint64_t on = m.shader_key();
    m.set("instanz_farbe", false);
    EXPECT_NE(m.shader_key(), on);
    m.describe_shader(r);
    EXPECT_NE(r.uniforms.find("const bool instanz_farbe = false;"), std::string::npos) << r.uniforms;
    m.set("instanz_farbe", true);
    EXPECT_EQ(m.shader_key(), on);
    // The helper lands in the shared part, while each entry point goes to its own stage and must
    // not be left in the shared text as well.
    EXPECT_NE(r.shared.find("helfer"), std::string::npos);
    EXPECT_NE(r.vertex.find("void vertex()"), std::string::npos);
    EXPECT_NE(r.fragment.find("emission = farbe"), std::string::npos);
    EXPECT_EQ(r.shared.find("void fragment"), std::string::npos);
}

TEST(shader_material, render_modes_map_to_pipeline_flags_and_keys) {
    shader_material m;
    m.set_code("void fragment() { albedo = vec3(1.0); }");
    // Taken before any mode changes, so it serves twice: against the same code under other modes,
    // and further down against other code under the default modes.
    uint64_t lit = m.shader_key();
    m.mode.blend = blend_mode::add;
    m.mode.fog = false;
    m.mode.cull_off = true;
    pipeline_flags f = m.flags();
    EXPECT_EQ(f.blend, blend_mode::add);
    EXPECT_FALSE(f.depth_write);
    EXPECT_EQ(f.cull, cull_mode::none);
    EXPECT_NE(m.shader_key(), lit);
    shader_material other;
    other.set_code("void fragment() { albedo = vec3(0.5); }");
    EXPECT_NE(other.shader_key(), lit);
}

TEST(environment_settings, ramp_interpolates_between_stops) {
    environment_settings e;
    // The stops are given out of order on purpose, 1, then 0, then 0.55. The ends still have to
    // land on texels 0 and 255.
    e.set_ramp({{1.f, {1, 0.96f, 0.9f}}, {0.f, {0, 0.02f, 0.04f}}, {0.55f, {0.53f, 0.53f, 0.51f}}});
    EXPECT_TRUE(e.color_ramp);
    EXPECT_EQ(e.ramp[0], glm::vec3(0, 0.02f, 0.04f));
    EXPECT_EQ(e.ramp[255], glm::vec3(1, 0.96f, 0.9f));
    // Texel 70 lies at 70/255 = 0.2745, half of the way to 0.55.
    float k = (70.f / 255.f) / 0.55f;
    // The lower stop has no red, so red is just 0.53 * k: k = 0.2745 / 0.55 = 0.499 gives about
    // 0.2645.
    EXPECT_NEAR(e.ramp[70].r, 0.53f * k, 1e-4f);
}

TEST(render_settings, setters_clamp_to_what_the_renderer_can_do) {
    render_settings s;
    // Sample counts go down to the nearest of 0, 2 and 4, so 3 becomes 2 and 1 becomes 0. The
    // atlas size goes up instead: 3000 is nearer to 2048, yet 4096 is expected.
    s.set_msaa(3);
    EXPECT_EQ(s.msaa(), 2);
    s.set_msaa(8);
    EXPECT_EQ(s.msaa(), 4);
    s.set_msaa(1);
    EXPECT_EQ(s.msaa(), 0);
    s.set_shadow_atlas_size(3000);
    EXPECT_EQ(s.shadow_atlas_size(), 4096);
    // A scale of zero would leave no pixels to draw into, so the setter has to keep it above zero.
    s.set_render_scale(0.f);
    EXPECT_GT(s.render_scale(), 0.f);
    s.set_fog_density(0.005f);
    s.set_far_clip(600);
    ASSERT_TRUE(s.fog_density());
    s.clear_overrides();
    EXPECT_FALSE(s.fog_density());
    EXPECT_FALSE(s.far_clip());
}
