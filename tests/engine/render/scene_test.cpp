// Whole frames through the renderer at 320x180: mesh kinds, standard material features, custom
// shaders, instancing, lights, shadows, fog, glow, tone map and ramp. Checked with a tolerance
// or by image statistics.
#include <algorithm>
#include <cmath>

#include "render_fixture.hpp"

#include "engine/render/bone_pose.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/multimesh_instance.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/spot_light.hpp"

using namespace engine;
using namespace render_test;

namespace {

// Display value of a linear colour when the tone map is off (plain 2.2 encoding).
glm::vec3 encoded(const glm::vec3& c) { return glm::pow(glm::clamp(c, 0.f, 1.f), glm::vec3(1.f / 2.2f)); }

glm::vec3 rgb(const image& img, int x, int y) { return glm::vec3(img.at(x, y)) / 255.f; }

void expect_near_color(const glm::vec3& got, const glm::vec3& want, float tol, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
}

std::shared_ptr<standard_material> flat(const glm::vec4& c) {
    auto m = std::make_shared<standard_material>();
    m->albedo = c;
    m->unshaded = true;
    return m;
}

// Four distinct gradient colours and no sun disc, tone map or fog: each sky pixel shows its ray's
// gradient in plain 2.2 encoding.
void plain_gradient_sky(renderer& r) {
    environment_settings& e = r.environment();
    e.sky_top = {0.1f, 0.2f, 0.9f};
    e.sky_horizon = {0.9f, 0.5f, 0.1f};
    e.ground_horizon = {0.2f, 0.6f, 0.2f};
    e.ground_bottom = {0.05f, 0.05f, 0.05f};
    e.sun_disc_energy = 0.f;
    e.tonemap = false;
    e.fog = false;
    r.settings().set_render_scale(1.f);
    r.settings().set_fxaa(false);
}

// The sky's gradient along the unit ray d.
glm::vec3 sky_gradient(const environment_settings& e, const glm::vec3& d) {
    const float t = std::pow(std::abs(d.y), e.sky_curve);
    return d.y >= 0.f ? glm::mix(e.sky_horizon, e.sky_top, t) : glm::mix(e.ground_horizon, e.ground_bottom, t);
}

class flat_scene : public render_fixture {
protected:
    void SetUp() override {
        render_fixture::SetUp();
        environment_settings& e = rend->environment();
        e.sky = false;
        e.background_color = glm::vec3(0.f);
        e.tonemap = false;
        e.fog = false;
        look({0, 0, 5}, {0, 0, 0});
    }
    glm::ivec2 screen(const glm::vec3& p) const {
        glm::vec2 s;
        if (!cam->unproject_to_screen(p, float(W) / float(H), s)) return {-1, -1};
        return {int(s.x * W), int(s.y * H)};
    }
    glm::vec3 at(const image& img, const glm::vec3& p) const {
        glm::ivec2 s = screen(p);
        return rgb(img, s.x, s.y);
    }
    static int count_bright(const image& img, float threshold) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (glm::vec3(img.at(x, y)).g / 255.f > threshold) ++n;
        return n;
    }
};

}  // namespace

TEST_F(flat_scene, every_mesh_kind_draws) {
    struct row {
        const char* name;
        std::shared_ptr<mesh> m;
        bool from_above;
    };
    mesh* multi = new mesh();
    multi->add_surface(primitives::box_arrays({0.6f, 0.6f, 0.6f}, {-0.6f, 0, 0}));
    multi->add_surface(primitives::box_arrays({0.6f, 0.6f, 0.6f}, {0.6f, 0, 0}));
    const row rows[] = {
        {"box", primitives::box(), false},
        {"plane", primitives::plane({2, 2}, 3, 3), true},
        {"quad", primitives::quad({2, 2}), false},
        {"cylinder", primitives::cylinder({}), false},
        {"cone", primitives::cylinder({.top_radius = 0, .bottom_radius = 0.8f, .height = 1.5f}), false},
        {"sphere", primitives::sphere({.radius = 0.8f, .height = 1.2f}), false},
        {"torus", primitives::torus({.inner_radius = 0.5f, .outer_radius = 1.f}), true},
        {"capsule", primitives::capsule({.radius = 0.4f, .height = 1.6f}), false},
        {"prism", primitives::prism({1, 1, 1}), false},
        {"annulus", primitives::annulus(0.4f, 1.f), true},
        {"custom", primitives::from_triangles({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}}), false},
        {"multi-surface", std::shared_ptr<mesh>(multi), false},
    };
    auto* mi = add_mesh(nullptr, {0, 0, 0});
    for (const row& r : rows) {
        mi->set_mesh(r.m);
        for (size_t s = 0; s < r.m->surface_count(); ++s)
            mi->set_surface_material(s, flat(s == 0 ? glm::vec4(0, 1, 0, 1) : glm::vec4(0, 0, 1, 1)));
        if (r.from_above)
            look({0, 5, 0.01f}, {0, 0, 0});
        else
            look({0, 0, 5}, {0, 0, 0});
        image img = frame(r.name);
        EXPECT_GT(count_bright(img, 0.9f), 150) << r.name;
        EXPECT_EQ(rend->last_shader_error(), "") << r.name;
        if (r.m->surface_count() == 2) {
            // Each surface with its own material.
            expect_near_color(at(img, {-0.6f, 0, 0.3f}), {0, 1, 0}, 0.02f, "first surface");
            expect_near_color(at(img, {0.6f, 0, 0.3f}), {0, 0, 1}, 0.02f, "second surface");
        }
    }
}

TEST_F(flat_scene, standard_material_features) {
    auto* back = add_mesh(primitives::quad({20, 20}), {0, 0, -1}, flat({1, 0, 0, 1}));
    auto* q = add_mesh(primitives::quad({2, 2}), {0, 0, 0});
    auto m = flat({0.5f, 0.5f, 0.5f, 1});
    q->set_material_override(m);
    const glm::vec3 centre(0, 0, 0);

    expect_near_color(at(frame(), centre), encoded({0.5f, 0.5f, 0.5f}), 0.02f, "albedo");

    m->albedo = {0, 0, 0, 1};
    m->emission = {0.2f, 0.4f, 0.f};
    m->emission_energy = 2.f;  // changed at run time, seen on the next frame
    expect_near_color(at(frame(), centre), encoded({0.4f, 0.8f, 0.f}), 0.02f, "emission x energy");

    m->emission = glm::vec3(0.f);
    m->albedo = {0, 0, 1, 0.5f};
    m->transparency = transparency_mode::alpha_blend;
    expect_near_color(at(frame(), centre), encoded({0.5f, 0, 0.5f}), 0.03f, "alpha blend over red");

    // Alpha scissor: the texture's left half is transparent and cut away.
    image tex(2, 1);
    tex.set(0, 0, {255, 255, 255, 0});
    tex.set(1, 0, {255, 255, 255, 255});
    m->albedo = {0, 1, 0, 1};
    m->albedo_texture = texture::from_image(tex, {.repeat = false, .linear = false, .mipmaps = false});
    m->transparency = transparency_mode::alpha_scissor;
    image img = frame("scissor");
    expect_near_color(at(img, {-0.5f, 0, 0}), {1, 0, 0}, 0.02f, "cut away");
    expect_near_color(at(img, {0.5f, 0, 0}), {0, 1, 0}, 0.02f, "kept");

    // UV scale repeats the texture: with scale 2 both halves show both texels.
    m->albedo_texture = texture::from_image(tex, {.repeat = true, .linear = false, .mipmaps = false});
    m->uv_scale = {2, 1};
    img = frame("uv_scale");
    expect_near_color(at(img, {-0.75f, 0, 0}), {1, 0, 0}, 0.02f, "repeat, first texel");
    expect_near_color(at(img, {-0.25f, 0, 0}), {0, 1, 0}, 0.02f, "repeat, second texel");
    m->albedo_texture = nullptr;
    m->uv_scale = {1, 1};
    m->transparency = transparency_mode::opaque;

    // Seen from behind: culled, unless both faces are drawn.
    q->set_yaw(3.14159f);
    expect_near_color(at(frame(), centre), {1, 0, 0}, 0.02f, "back face culled");
    m->double_sided = true;
    expect_near_color(at(frame(), centre), {0, 1, 0}, 0.02f, "double-sided");

    // Edge-on but billboarded: faces the camera anyway.
    m->double_sided = false;
    q->set_yaw(1.5708f);
    expect_near_color(at(frame(), centre), {1, 0, 0}, 0.02f, "edge-on");
    m->billboard = billboard_mode::full;
    expect_near_color(at(frame(), centre), {0, 1, 0}, 0.02f, "billboard");
    m->billboard = billboard_mode::off;
    q->set_yaw(0);

    // Behind the red wall: hidden, unless drawn without depth test.
    q->set_position({0, 0, -2});
    expect_near_color(at(frame(), centre), {1, 0, 0}, 0.02f, "hidden");
    m->no_depth_test = true;
    expect_near_color(at(frame(), centre), {0, 1, 0}, 0.02f, "no depth test");
    m->no_depth_test = false;
    q->set_position({0, 0, 0});

    // Albedo from the instance colour.
    m->albedo = {1, 1, 1, 1};
    m->use_instance_color = true;
    q->set_instance_color({0.2f, 0.6f, 1.f, 1.f});
    expect_near_color(at(frame(), centre), encoded({0.2f, 0.6f, 1.f}), 0.02f, "instance colour");
    (void)back;
}

TEST_F(flat_scene, transparent_surfaces_sort_back_to_front_and_by_priority) {
    add_mesh(primitives::quad({20, 20}), {0, 0, -3}, flat({0, 0, 0, 1}));
    auto red = flat({1, 0, 0, 0.5f});
    red->transparency = transparency_mode::alpha_blend;
    auto green = flat({0, 1, 0, 0.5f});
    green->transparency = transparency_mode::alpha_blend;
    add_mesh(primitives::quad({2, 2}), {0, 0, -1}, red);   // far
    add_mesh(primitives::quad({2, 2}), {0, 0, 0}, green);  // near: drawn last, on top
    glm::vec3 c = at(frame(), {0, 0, 0});
    EXPECT_GT(c.g, c.r) << "the nearer surface should dominate";
    // A lower render priority draws first, whatever the depth.
    green->render_priority = -1;
    c = at(frame(), {0, 0, 0});
    EXPECT_GT(c.r, c.g);
}

TEST_F(flat_scene, custom_shader_with_uniforms) {
    auto m = std::make_shared<shader_material>();
    m->mode.unshaded = true;
    m->set_code(R"(
        uniform vec3 farbe = vec3(0.0, 0.5, 1.0);
        uniform float staerke = 1.0;
        uniform bool halb;
        void fragment() {
            albedo = farbe * staerke;
            if (halb && uv.x < 0.5) albedo = vec3(1.0, 0.0, 0.0);
        }
    )");
    add_mesh(primitives::quad({2, 2}), {0, 0, 0}, m);
    expect_near_color(at(frame("custom"), {0.3f, 0, 0}), encoded({0, 0.5f, 1}), 0.02f, "defaults");
    m->set("staerke", 0.5f);
    m->set("halb", true);
    EXPECT_FALSE(m->set("gibt_es_nicht", 1.f));
    image img = frame();
    expect_near_color(at(img, {0.5f, 0, 0}), encoded({0, 0.25f, 0.5f}), 0.02f, "set uniform");
    expect_near_color(at(img, {-0.5f, 0, 0}), {1, 0, 0}, 0.02f, "bool uniform, uv");
    // A bool is compiled in: switched back, the first program draws again.
    m->set("halb", false);
    expect_near_color(at(frame(), {-0.5f, 0, 0}), encoded({0, 0.25f, 0.5f}), 0.02f, "bool uniform off again");
    EXPECT_EQ(rend->last_shader_error(), "");
}

TEST_F(flat_scene, custom_vertex_hook_and_instance_builtins) {
    // Moves each instance up by its custom data and colours it from the instance colour.
    auto m = std::make_shared<shader_material>();
    m->mode.unshaded = true;
    m->set_code(R"(
        void vertex() { local_pos.y += instance_custom.x; }
        void fragment() { albedo = instance_color.rgb; }
    )");
    auto* mm = tree->root()->make_child<multimesh_instance>();
    mm->set_mesh(primitives::box({0.5f, 0.5f, 0.5f}));
    mm->set_material_override(m);
    mm->set_instance_count(2);
    mm->set_instance_transform(0, glm::translate(glm::mat4(1.f), {-1, 0, 0}));
    mm->set_instance_transform(1, glm::translate(glm::mat4(1.f), {1, 0, 0}));
    mm->set_instance_color(0, {1, 0, 0, 1});
    mm->set_instance_color(1, {0, 0, 1, 1});
    mm->set_instance_custom(1, {1.f, 0, 0, 0});
    image img = frame("vertex_hook");
    expect_near_color(at(img, {-1, 0, 0.25f}), {1, 0, 0}, 0.02f, "first instance in place");
    expect_near_color(at(img, {1, 1, 0.25f}), {0, 0, 1}, 0.02f, "second instance lifted");
    expect_near_color(at(img, {1, 0, 0.25f}), {0, 0, 0}, 0.02f, "nothing left behind");
}

TEST_F(flat_scene, instance_colours_in_one_merged_draw) {
    auto white = flat({1, 1, 1, 1});
    white->use_instance_color = true;
    const glm::vec4 colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Three batches of the same mesh and material: one instanced draw.
    auto cube = primitives::box();
    for (int b = 0; b < 3; ++b) {
        auto* mm = tree->root()->make_child<multimesh_instance>();
        mm->set_mesh(cube);
        mm->set_material_override(white);
        std::vector<instance_data> v;
        v.push_back(instance_data::from(
            glm::scale(glm::translate(glm::mat4(1.f), {float(b - 1) * 1.2f, 0, 0}), glm::vec3(0.5f)), colours[b]));
        mm->set_instances(v);
    }
    rend->prepare();  // compiles and uploads ahead; drawing afterwards is unchanged
    image img = frame("instances");
    for (int b = 0; b < 3; ++b)
        expect_near_color(at(img, {float(b - 1) * 1.2f, 0, 0.25f}), glm::vec3(colours[b]), 0.02f,
                          "instance " + std::to_string(b));
    EXPECT_EQ(rend->stats().scene_draws, 1u);
    EXPECT_EQ(rend->stats().instances, 3u + 2u);  // boxes, plus sky and composite passes
}

TEST_F(flat_scene, culling_by_frustum_and_visibility_range) {
    auto white = flat({1, 1, 1, 1});
    std::vector<multimesh_instance*> batches;
    for (int i = 0; i < 4; ++i) {
        auto* mm = tree->root()->make_child<multimesh_instance>();
        mm->set_mesh(primitives::box());
        mm->set_material_override(white);
        mm->set_instance_count(1);
        batches.push_back(mm);
    }
    batches[0]->set_position({0, 0, -5});   // in view
    batches[1]->set_position({0, 0, 20});   // behind the camera
    batches[2]->set_position({0, 0, -40});  // in view, beyond its range
    batches[2]->set_visibility_range_end(30);
    batches[3]->set_position({11, 0, 0});  // beside the view, pulled in by its margin
    frame();
    EXPECT_EQ(rend->stats().visible_items, 1);
    batches[3]->set_extra_cull_margin(6);
    batches[2]->set_visibility_range_end(50);
    frame();
    EXPECT_EQ(rend->stats().visible_items, 3);
    batches[0]->hide();
    frame();
    EXPECT_EQ(rend->stats().visible_items, 2);
    // Leaving the tree unregisters.
    EXPECT_EQ(rend->item_count(), 4u);
    batches[3]->queue_free();
    tree->process_frame(0.016);
    EXPECT_EQ(rend->item_count(), 3u);
}

// The cull walks cells of items: a cell half in view still draws its visible item, and items
// that move (by their node or by their instances) are found in their new cell the next frame.
TEST_F(flat_scene, items_in_a_cell_at_the_view_edge_and_items_that_move) {
    auto white = flat({1, 1, 1, 1});
    auto* seen = add_mesh(primitives::box(), {1, 0, 0}, white);
    auto* beside = add_mesh(primitives::box(), {60, 0, 0}, white);  // same cell, far outside the view
    auto* batch = tree->root()->make_child<multimesh_instance>();
    batch->set_mesh(primitives::box());
    batch->set_material_override(white);
    batch->set_instance_count(1);
    batch->set_instance_transform(0, glm::translate(glm::mat4(1.f), glm::vec3(400, 0, 400)));
    const image first = frame();
    EXPECT_EQ(rend->stats().visible_items, 1);
    EXPECT_GT(count_bright(first, 0.5f), 0);

    beside->set_position({-1, 0, -10});  // into the view, another cell
    batch->set_instance_transform(0, glm::translate(glm::mat4(1.f), glm::vec3(0, 1.5f, -20)));
    frame();
    EXPECT_EQ(rend->stats().visible_items, 3);

    seen->set_position({300, 0, 300});
    batch->set_instance_transform(0, glm::translate(glm::mat4(1.f), glm::vec3(0, 0, 300)));  // behind the camera
    frame();
    EXPECT_EQ(rend->stats().visible_items, 1);
    seen->set_position({0, -1, 0});
    frame();
    EXPECT_EQ(rend->stats().visible_items, 2);
}

// A batch that culls each instance draws only the instances in view and behind no occluder,
// and the picture stays the same.
TEST_F(flat_scene, a_batch_culling_each_instance_draws_only_what_shows) {
    auto white = flat({1, 1, 1, 1});
    auto* batch = tree->root()->make_child<multimesh_instance>();
    batch->set_mesh(primitives::box());
    batch->set_material_override(white);
    const glm::vec3 spots[] = {{0, 0, -5}, {0, 0, 30}, {-60, 0, -5}, {1.2f, 0.8f, -30}, {0, 0, -60}};
    batch->set_instance_count(std::size(spots));
    for (size_t i = 0; i < std::size(spots); ++i)
        batch->set_instance_transform(i, glm::translate(glm::mat4(1.f), spots[i]));
    // A wall at z = -40 hides the last box from the camera at z = 5.
    auto* wall = tree->root()->make_child<multimesh_instance>();
    wall->set_mesh(primitives::box());
    wall->set_material_override(flat({0.2f, 0.2f, 0.2f, 1}));
    wall->set_instance_count(1);
    wall->set_instance_transform(0, glm::scale(glm::translate(glm::mat4(1.f), {0, 0, -40}), {40, 40, 1}));
    wall->set_occluder(true);
    const image all = frame();
    const uint64_t tris_all = rend->stats().triangles;
    batch->set_cull_instances(true);
    const image picked = frame();
    EXPECT_EQ(tris_all - rend->stats().triangles, 3u * 12u);  // behind, beside and behind the wall
    ASSERT_EQ(all.width(), picked.width());
    int differing = 0;
    for (int y = 0; y < all.height(); ++y)
        for (int x = 0; x < all.width(); ++x)
            if (all.at(x, y) != picked.at(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    // An instance moved into view shows the next frame.
    batch->set_instance_transform(1, glm::translate(glm::mat4(1.f), {-1.5f, 0, -8}));
    frame();
    EXPECT_EQ(tris_all - rend->stats().triangles, 2u * 12u);
}

TEST_F(flat_scene, skinning_moves_vertices_by_the_bone_pose) {
    surface_arrays a = primitives::box_arrays({1, 1, 1});
    a.joints.assign(a.positions.size(), glm::vec4(1, 0, 0, 0));
    a.weights.assign(a.positions.size(), glm::vec4(1, 0, 0, 0));
    auto m = std::make_shared<mesh>();
    m->add_surface(a, flat({0, 1, 0, 1}));
    auto* mi = add_mesh(m, {0, 0, 0});
    auto pose = std::make_shared<bone_pose>(2);
    pose->matrices[1] = glm::translate(glm::mat4(1.f), {1.5f, 0, 0});
    pose->changed();
    mi->set_bone_pose(pose);
    image img = frame("skinned");
    EXPECT_EQ(rend->last_shader_error(), "");
    expect_near_color(at(img, {1.5f, 0, 0.5f}), {0, 1, 0}, 0.02f, "moved by joint 1");
    expect_near_color(at(img, {-0.2f, 0, 0.5f}), {0, 0, 0}, 0.02f, "not at the rest place");
    pose->matrices[1] = glm::translate(glm::mat4(1.f), {-1.5f, 0, 0});
    pose->changed();
    img = frame();
    expect_near_color(at(img, {-1.5f, 0, 0.5f}), {0, 1, 0}, 0.02f, "pose change seen");
}

TEST_F(render_fixture, fifty_point_lights_on_a_ground_plane_at_night) {
    environment_settings& e = rend->environment();
    e.sky_top = e.sky_horizon = e.ground_horizon = e.ground_bottom = glm::vec3(0.005f);
    e.ambient_color = glm::vec3(0.01f);
    e.ambient_energy = 0.2f;
    add_mesh(primitives::plane({200, 200}), {0, 0, 0}, lit({0.5f, 0.5f, 0.5f}));
    std::vector<glm::vec3> spots;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 5; ++j) {
            auto* l = tree->root()->make_child<omni_light>();
            glm::vec3 p(-18.f + 4.f * float(i), 1.5f, -4.f - 6.f * float(j));
            l->set_position(p);
            l->set_range(3.f);
            l->set_energy(2.f);
            spots.push_back(p);
        }
    look({0, 12, 8}, {0, 0, -12});
    image img = frame("fifty_lights");
    EXPECT_EQ(rend->stats().lights_in_grid, 50);
    // Under every lamp the ground is lit; halfway between neighbours (6 m apart in depth,
    // 3 m range) it stays dark.
    int lit_spots = 0;
    for (auto& p : spots) {
        glm::vec2 s;
        if (!cam->unproject_to_screen({p.x, 0, p.z}, float(W) / H, s)) continue;
        if (luma(glm::vec4(img.at(int(s.x * W), int(s.y * H))) / 255.f) > 0.2f) ++lit_spots;
    }
    EXPECT_EQ(lit_spots, 50);
    glm::vec2 between;
    ASSERT_TRUE(cam->unproject_to_screen({0, 0, -7}, float(W) / H, between));
    EXPECT_LT(luma(glm::vec4(img.at(int(between.x * W), int(between.y * H))) / 255.f), 0.12f);
}

TEST_F(render_fixture, sun_casts_a_shadow) {
    rend->environment().ambient_energy = 0.3f;
    auto* sun = add_sun(1.f, true);
    add_mesh(primitives::plane({60, 60}), {0, 0, 0}, lit({0.6f, 0.6f, 0.6f}))->set_cast_shadow(false);
    auto* box = add_mesh(primitives::box({2, 4, 2}), {0, 2, 0}, lit({0.6f, 0.6f, 0.6f}));
    look({0, 24, 0.01f}, {0, 0, 0});  // from above: the shadow lies beside the box
    // The light travels along -z of the sun; the 4 m box throws a shadow about 3.4 m long.
    glm::vec3 d = -sun->global_basis_z();
    glm::vec2 flat_dir = glm::normalize(glm::vec2(d.x, d.z));
    glm::vec3 in_shadow(flat_dir.x * 2.f, 0, flat_dir.y * 2.f);
    glm::vec3 in_sun(-flat_dir.x * 2.f, 0, -flat_dir.y * 2.f);
    auto sample = [&](const image& img, glm::vec3 p) {
        glm::vec2 s;
        cam->unproject_to_screen(p, float(W) / H, s);
        return luma(img.mean(int(s.x * W) - 1, int(s.y * H) - 1, 3, 3));
    };
    image img = frame("shadow");
    float shade = sample(img, in_shadow), light = sample(img, in_sun);
    EXPECT_LT(shade, light * 0.7f) << "shadow " << shade << " lit " << light;
    EXPECT_NEAR(sample(img, {0, 4, 0}), light, 0.03f) << "the box top must not shadow itself";
    // With no caster left the map is empty, not the last frame's.
    box->hide();
    img = frame("shadow_caster_gone");
    EXPECT_NEAR(sample(img, in_shadow), sample(img, in_sun), 0.03f);
    box->show();
    sun->set_shadow(false);
    img = frame("no_shadow");
    EXPECT_NEAR(sample(img, in_shadow), sample(img, in_sun), 0.03f);
}

TEST_F(render_fixture, a_shadow_only_caster_throws_its_shadow_unseen) {
    rend->environment().ambient_energy = 0.3f;
    auto* sun = add_sun(1.f, true);
    add_mesh(primitives::plane({60, 60}), {0, 0, 0}, lit({0.6f, 0.6f, 0.6f}));
    auto* caster = add_mesh(primitives::box({2, 4, 2}), {0, 2, 0}, lit({1.f, 0.f, 0.f}));
    caster->set_shadow_only(true);
    look({0, 24, 0.01f}, {0, 0, 0});
    glm::vec3 d = -sun->global_basis_z();
    glm::vec2 flat_dir = glm::normalize(glm::vec2(d.x, d.z));
    auto sample = [&](const image& img, glm::vec3 p) {
        glm::vec2 s;
        cam->unproject_to_screen(p, float(W) / H, s);
        return img.mean(int(s.x * W) - 1, int(s.y * H) - 1, 3, 3);
    };
    image img = frame("shadow_only");
    const glm::vec4 shade = sample(img, {flat_dir.x * 2.f, 0, flat_dir.y * 2.f});
    const glm::vec4 light = sample(img, {-flat_dir.x * 2.f, 0, -flat_dir.y * 2.f});
    EXPECT_LT(luma(shade), luma(light) * 0.7f);
    const glm::vec4 top = sample(img, {0, 4, 0});  // the ground shows where the box stands
    EXPECT_NEAR(top.r, top.g, 0.03f);
    EXPECT_EQ(rend->stats().visible_items, 1);
}

TEST_F(render_fixture, fog_thickens_towards_the_far_plane) {
    environment_settings& e = rend->environment();
    e.sky = false;
    e.fog = true;
    e.fog_color = {1.f, 0.f, 0.f};
    e.fog_density = 0.02f;
    e.fog_sky_affect = 1.f;
    e.tonemap = false;
    add_mesh(primitives::plane({400, 400}), {0, 0, 0}, flat({0, 0, 1, 1}));
    look({0, 2, 0}, {0, 1.6f, -20});
    image img = frame("fog");
    glm::vec3 near_px = rgb(img, W / 2, H - 3), far_px = rgb(img, W / 2, H / 2 + 12);
    EXPECT_GT(far_px.r - far_px.b, near_px.r - near_px.b + 0.2f);
    EXPECT_GT(near_px.b, near_px.r);
    e.fog = false;
    EXPECT_LT(rgb(frame(), W / 2, H / 2 + 12).r, 0.02f);
}

TEST_F(render_fixture, glow_spreads_around_an_emissive_box) {
    environment_settings& e = rend->environment();
    e.sky = false;
    e.glow = false;
    e.glow_intensity = 0.6f;
    auto m = flat({0, 0, 0, 1});
    m->emission = {1.f, 0.6f, 0.2f};
    m->emission_energy = 8.f;
    add_mesh(primitives::box({1, 1, 1}), {0, 0, 0}, m);
    look({0, 0, 6}, {0, 0, 0});
    auto ring = [&](const image& img) { return luma(img.mean(W / 2 + 32, H / 2 - 4, 8, 8)); };
    float without = ring(frame());
    e.glow = true;
    image img = frame("glow");
    float with = ring(img);
    EXPECT_LT(without, 0.02f);
    EXPECT_GT(with, without + 0.05f);
    EXPECT_GT(luma(img.mean(W / 2 - 2, H / 2 - 2, 4, 4)), 0.8f);  // the box itself stays bright
    // Left as right and above as below, near the box and further out: no pass shifts the glow.
    auto at = [&](int x, int y) { return luma(img.mean(x - 2, y - 2, 4, 4)); };
    for (int d : {16, 28}) {
        EXPECT_NEAR(at(W / 2 - d, H / 2), at(W / 2 + d, H / 2), 0.05f * at(W / 2 + d, H / 2)) << d;
        EXPECT_NEAR(at(W / 2, H / 2 - d), at(W / 2, H / 2 + d), 0.05f * at(W / 2, H / 2 + d)) << d;
    }
}

TEST_F(render_fixture, tone_map_contrast_saturation_and_ramp) {
    environment_settings& e = rend->environment();
    e.sky = false;
    auto m = flat({0.18f, 0.18f, 0.18f, 1});
    add_mesh(primitives::quad({40, 40}), {0, 0, -2}, m);
    look({0, 0, 2}, {0, 0, -2});
    e.tonemap = false;
    float plain = rgb(frame(), W / 2, H / 2).g;
    EXPECT_NEAR(plain, encoded(glm::vec3(0.18f)).g, 0.01f);
    e.tonemap = true;
    float mapped = rgb(frame("agx"), W / 2, H / 2).g;
    EXPECT_GT(mapped, 0.3f);  // mid grey lands in the middle of the display range
    EXPECT_LT(mapped, 0.6f);
    // Very bright values roll off below white instead of clipping at once.
    m->albedo = {4, 4, 4, 1};
    float bright = rgb(frame(), W / 2, H / 2).g;
    EXPECT_GT(bright, 0.85f);
    m->albedo = {0.18f, 0.18f, 0.18f, 1};
    // An inverting ramp, applied per channel after the tone map.
    e.set_ramp({{0.f, {1, 1, 1}}, {1.f, {0, 0, 0}}});
    float inverted = rgb(frame("ramp"), W / 2, H / 2).g;
    EXPECT_NEAR(inverted, 1.f - mapped, 0.02f);
    // A per-channel ramp: red from the red channel only.
    e.set_ramp({{0.f, {0, 0, 0}}, {1.f, {1, 0, 0}}});
    glm::vec3 c = rgb(frame(), W / 2, H / 2);
    EXPECT_NEAR(c.r, mapped, 0.02f);
    EXPECT_LT(c.g, 0.01f);
    e.color_ramp = false;
    m->albedo = {0.05f, 0.05f, 0.05f, 1};
    float dark = rgb(frame(), W / 2, H / 2).g;
    e.contrast = 1.5f;
    EXPECT_LT(rgb(frame(), W / 2, H / 2).g, dark - 0.03f);  // below mid grey moves down
    e.contrast = 1.f;
    e.saturation = 0.f;
    m->albedo = {0.5f, 0.1f, 0.1f, 1};
    c = rgb(frame(), W / 2, H / 2);
    EXPECT_NEAR(c.r, c.g, 0.01f);
}

// The ramp gives its table's colours at the entries and between them, for a gentle ramp and a
// steep one (where reading half an entry off shows).
TEST_F(flat_scene, colour_ramp_gives_its_table_between_entries) {
    using stops = std::vector<std::pair<float, glm::vec3>>;
    stops city{{0.0f, {0.0f, 0.02f, 0.04f}},
               {0.22f, {0.13f, 0.21f, 0.26f}},
               {0.55f, {0.53f, 0.53f, 0.51f}},
               {0.82f, {0.93f, 0.82f, 0.66f}},
               {1.0f, {1.0f, 0.96f, 0.9f}}};
    stops zigzag;
    for (int i = 0; i <= 12; ++i)
        zigzag.push_back({float(i) / 12.f, glm::vec3(i % 2 ? 0.9f : 0.1f, 0.5f, float(i) / 12.f)});
    struct row {
        const char* name;
        stops ramp;
    };
    environment_settings& e = rend->environment();
    auto m = flat({0.18f, 0.18f, 0.18f, 1});
    add_mesh(primitives::quad({40, 40}), {0, 0, -2}, m);
    for (const row& r :
         {row{"identity", {{0.f, glm::vec3(0.f)}, {1.f, glm::vec3(1.f)}}}, row{"city", city}, row{"zigzag", zigzag}}) {
        e.set_ramp(r.ramp);
        for (float grey : {0.f, 0.02f, 0.18f, 0.3f, 0.55f, 1.f}) {
            m->albedo = glm::vec4(glm::vec3(grey), 1.f);
            const float c = encoded(glm::vec3(grey)).g;  // the ramp's input
            const float at = c * 255.f;
            const size_t i = std::min<size_t>(size_t(at), 254);
            const glm::vec3 want = glm::mix(e.ramp[i], e.ramp[i + 1], at - float(i));
            expect_near_color(rgb(frame(), W / 2, H / 2), want, 2.5f / 255.f,
                              std::string(r.name) + " " + std::to_string(grey));
        }
    }
}

TEST_F(render_fixture, msaa_fxaa_render_scale_and_dof_keep_the_picture) {
    add_sun(1.f, true);
    add_mesh(primitives::plane({60, 60}), {0, 0, 0}, lit({0.5f, 0.5f, 0.5f}));
    add_mesh(primitives::box({2, 2, 2}), {0, 1, 0}, lit({0.8f, 0.3f, 0.2f}));
    look({5, 4, 6}, {0, 0.5f, 0});
    glm::vec4 base = frame().mean();
    struct row {
        const char* name;
        int msaa;
        bool fxaa;
        float scale;
        bool dof;
    };
    for (row r :
         {row{"msaa2", 2, false, 1.f, false}, row{"msaa4", 4, false, 1.f, false}, row{"fxaa", 0, true, 1.f, false},
          row{"scale", 0, false, 0.5f, false}, row{"dof", 0, false, 1.f, true}, row{"rgba8", 0, false, 1.f, false}}) {
        rend->settings().set_hdr_targets(std::string(r.name) != "rgba8");
        rend->settings().set_msaa(r.msaa);
        rend->settings().set_fxaa(r.fxaa);
        rend->settings().set_render_scale(r.scale);
        rend->settings().set_dof_far(r.dof);
        image img = frame(r.name);
        EXPECT_EQ(img.width(), W) << r.name;
        glm::vec4 m = img.mean();
        EXPECT_NEAR(m.r, base.r, 0.03f) << r.name;
        EXPECT_NEAR(m.g, base.g, 0.03f) << r.name;
        EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR)) << r.name;
    }
}

// A white edge far away (100 m) above one near by (5 m, white against black), both at the
// middle column. The far blur must soften the far edge where it stands, leave the near one sharp,
// and read the same whether its input comes from the glow's pass, from its own pass or from a
// multisampled scene.
TEST_F(flat_scene, far_depth_of_field_softens_the_distance_in_place_and_keeps_the_near_sharp) {
    environment_settings& e = rend->environment();
    e.dof_far_distance = 28.f;
    e.dof_far_transition = 20.f;
    e.dof_amount = 0.04f;
    e.glow_intensity = 0.f;  // the glow's pass runs but adds nothing
    add_mesh(primitives::quad({200, 100}), {-100, 50, -95}, flat({1, 1, 1, 1}));
    add_mesh(primitives::quad({4, 2}), {-2, -1.5f, 0}, flat({1, 1, 1, 1}));
    add_mesh(primitives::quad({4, 2}), {2, -1.5f, 0}, flat({0, 0, 0, 1}));
    const int far_y = screen({0, 20, -95}).y, near_y = screen({0, -1.5f, 0}).y;
    ASSERT_GT(near_y, far_y + 20);
    struct edge {
        int soft = 0;        // pixels between 10 % and 90 % of white
        float middle = 0.f;  // where the row crosses half white
    };
    // In linear light, where the blur works (the display values are 2.2-encoded).
    auto measure = [](const image& img, int y) {
        edge r;
        auto lin = [&](int x) { return std::pow(img.at(x, y).g / 255.f, 2.2f); };
        for (int x = W / 2 - 20; x < W / 2 + 20; ++x) {
            float a = lin(x - 1), b = lin(x);
            if (b > 0.1f && b < 0.9f) ++r.soft;
            if (a >= 0.5f && b < 0.5f) r.middle = float(x - 1) + (a - 0.5f) / (a - b);
        }
        return r;
    };
    rend->settings().set_fxaa(false);
    rend->settings().set_dof_far(false);
    image sharp = frame();
    const edge far_sharp = measure(sharp, far_y), near_sharp = measure(sharp, near_y);
    EXPECT_LE(far_sharp.soft, 2);
    EXPECT_NEAR(far_sharp.middle, float(W) / 2.f, 1.5f);
    struct row {
        const char* name;
        bool glow;
        int msaa;
    };
    std::vector<uint8_t> first;
    for (row r : {row{"dof_own_pass", false, 0}, row{"dof_from_glow", true, 0}, row{"dof_msaa", true, 2}}) {
        rend->settings().set_dof_far(true);
        rend->settings().set_glow(r.glow);
        rend->settings().set_msaa(r.msaa);
        image img = frame(r.name);
        const edge far_soft = measure(img, far_y), near_soft = measure(img, near_y);
        EXPECT_GE(far_soft.soft, 6) << r.name;
        EXPECT_LE(near_soft.soft, near_sharp.soft + 1) << r.name;
        EXPECT_NEAR(far_soft.middle, far_sharp.middle, 1.f) << r.name;
        EXPECT_NEAR(near_soft.middle, near_sharp.middle, 0.5f) << r.name;
        std::vector<uint8_t> profile;
        for (int x = 0; x < W; ++x) profile.push_back(img.at(x, far_y).g);
        if (first.empty()) first = profile;
        int worst = 0;
        for (size_t x = 0; x < profile.size(); ++x) worst = std::max(worst, std::abs(profile[x] - first[x]));
        EXPECT_LE(worst, 2) << r.name;
    }
    EXPECT_EQ(gl.GetError(), GLenum(GL_NO_ERROR));
}

TEST_F(render_fixture, spot_light_lights_only_inside_its_cone_and_custom_lit_shaders_receive_it) {
    only_lamps_light();
    // A custom lit ground: the shared lighting runs after its fragment().
    auto ground = std::make_shared<shader_material>();
    ground->set_code("uniform vec3 farbe = vec3(0.8, 0.8, 0.8);\nvoid fragment() { albedo = farbe; roughness = 1.0; }");
    add_mesh(primitives::plane({40, 40}), {0, 0, 0}, ground);
    auto* s = tree->root()->make_child<spot_light>();
    s->set_position({0, 4, 0});
    s->set_rotation({glm::radians(-90.f), 0, 0});  // straight down
    s->set_range(10);
    s->set_spot_angle(20);
    s->set_energy(3);
    look({0, 14, 0.01f}, {0, 0, 0});
    image img = frame("spot");
    EXPECT_EQ(rend->last_shader_error(), "");
    auto lum = [&](glm::vec3 p) {
        glm::vec2 q;
        cam->unproject_to_screen(p, float(W) / H, q);
        return luma(img.mean(int(q.x * W) - 1, int(q.y * H) - 1, 3, 3));
    };
    EXPECT_GT(lum({0, 0, 0}), 0.3f);      // inside the cone (radius about 1.5 m)
    EXPECT_LT(lum({3.5f, 0, 0}), 0.02f);  // well outside it, still in range
    // Fully softened, the light fades from 10 degrees (0.7 m out) to 20 (1.46 m): full inside
    // the inner cone, part-way across the edge, none past it.
    s->set_spot_attenuation(1.f);
    img = frame("spot_edge");
    const float centre = lum({0, 0, 0});
    struct {
        float radius, low, high;
    } const edge[] = {{0.5f, 0.9f, 1.01f}, {1.3f, 0.2f, 0.7f}, {1.7f, 0.f, 0.02f}};
    for (const auto& r : edge) {
        const float share = lum({r.radius, 0, 0}) / centre;
        EXPECT_GE(share, r.low) << r.radius << " m out";
        EXPECT_LE(share, r.high) << r.radius << " m out";
    }
    s->hide();
    img = frame();
    EXPECT_LT(lum({0, 0, 0}), 0.02f);
}

TEST_F(render_fixture, the_sky_follows_each_pixels_view_ray_and_shows_the_sun_disc_only_while_it_glows) {
    plain_gradient_sky(*rend);
    environment_settings& e = rend->environment();
    e.sky_curve = 1.f;  // the gradient runs linearly with the ray's height
    e.sun_disc_degrees = 4.f;
    auto* sun = add_sun(1.f);
    sun->set_rotation({glm::radians(-20.f), glm::radians(30.f), 0.f});
    const glm::vec3 eye(3, 1, -2), to_sun = sun->global_basis_z();
    // Looking past the sun at a slant, so rows and columns both change the ray.
    look(eye, eye + glm::normalize(to_sun + glm::vec3(0.3f, 0.1f, 0.f)));
    auto pixel = [&](const image& img, const glm::vec3& dir) {
        glm::vec2 s;
        EXPECT_TRUE(cam->unproject_to_screen(eye + dir * 100.f, float(W) / H, s));
        return rgb(img, std::clamp(int(s.x * W), 0, W - 1), std::clamp(int(s.y * H), 0, H - 1));
    };
    auto gradient = [&](const glm::vec3& d) { return sky_gradient(e, d); };
    const glm::vec3 rays[] = {to_sun, glm::normalize(to_sun + glm::vec3(0.4f, 0.35f, 0.f)),
                              glm::normalize(to_sun + glm::vec3(0.6f, -0.2f, 0.1f)),
                              glm::normalize(to_sun + glm::vec3(0.3f, -0.55f, 0.2f))};  // below the horizon
    image img = frame("sky_rays");
    for (const glm::vec3& d : rays) expect_near_color(pixel(img, d), encoded(gradient(d)), 0.03f, "gradient");
    e.sun_disc_energy = 3.f;
    img = frame("sky_sun_disc");
    EXPECT_GT(luma(glm::vec4(pixel(img, to_sun), 1.f)), luma(glm::vec4(encoded(gradient(to_sun)), 1.f)) + 0.1f);
    expect_near_color(pixel(img, rays[1]), encoded(gradient(rays[1])), 0.03f, "away from the disc");
    e.sun_disc_energy = 0.f;
    expect_near_color(pixel(frame(), to_sun), encoded(gradient(to_sun)), 0.03f, "disc off again");
}

// The sky is a dome of rings and segments: it must cover every pixel whichever way the camera
// looks (a gap keeps the previous frame's colour, or black under multisampling) and give each
// pixel its own ray's gradient, the steep bend at the horizon included.
TEST_F(render_fixture, the_sky_covers_every_pixel_in_any_view_with_its_rays_gradient) {
    plain_gradient_sky(*rend);
    environment_settings& e = rend->environment();
    e.glow = false;
    struct view {
        const char* name;
        glm::vec3 euler;  // pitch, yaw, roll in degrees
    } const views[] = {{"level", {0, 20, 0}},
                       {"up", {89, 0, 0}},
                       {"down", {-89, 130, 0}},
                       {"rolled", {8, -60, 35}},
                       {"steep_rolled", {50, 200, -70}}};
    const glm::vec3 eye(1, 2, 3);
    for (float curve : {0.15f, 1.f})
        for (int msaa : {0, 2})
            for (const view& v : views) {
                const std::string what =
                    std::string(v.name) + " msaa " + std::to_string(msaa) + " curve " + std::to_string(curve);
                rend->settings().set_msaa(msaa);
                e.sky_curve = curve;
                cam->set_position(eye);
                cam->set_rotation(glm::radians(v.euler));
                // A magenta frame first: where the sky leaves a pixel it keeps that, or stays black.
                e.sky = false;
                e.background_color = {1, 0, 1};
                frame();
                e.sky = true;
                const image img = frame(v.name);
                int holes = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) {
                        const glm::vec3 c = rgb(img, x, y);
                        if ((c.r > 0.9f && c.g < 0.1f && c.b > 0.9f) || std::max({c.r, c.g, c.b}) < 0.1f) ++holes;
                    }
                EXPECT_EQ(holes, 0) << what;
                const glm::vec3 fwd = -cam->global_basis_z(), right = cam->global_basis_x(), up = cam->global_basis_y();
                for (float a : {-0.6f, -0.2f, 0.f, 0.3f, 0.6f})
                    for (float b : {-0.3f, -0.1f, 0.f, 0.05f, 0.3f}) {
                        const glm::vec3 d = glm::normalize(fwd + right * a + up * b);
                        glm::vec2 s;
                        ASSERT_TRUE(cam->unproject_to_screen(eye + d * 100.f, float(W) / H, s));
                        const int x = std::clamp(int(s.x * W), 0, W - 1), y = std::clamp(int(s.y * H), 0, H - 1);
                        // Away from the horizon by a pixel: there the gradient bends within one.
                        if (std::abs(d.y) < 0.02f) continue;
                        expect_near_color(rgb(img, x, y), encoded(sky_gradient(e, d)), 0.03f, what);
                    }
            }
}

TEST_F(render_fixture, rim_light_brightens_only_the_silhouette_and_can_be_switched_off) {
    environment_settings& e = rend->environment();
    e.sky = false;
    e.background_color = glm::vec3(0.f);
    e.tonemap = false;
    e.fog = false;
    e.ambient_energy = 0.5f;
    auto m = lit({0.4f, 0.4f, 0.4f});
    add_mesh(primitives::sphere({.radius = 1.f, .height = 2.f}), {0, 0, 0}, m);
    add_sun(0.5f);
    look({0, 0, 4}, {0, 0, 0});
    auto sample = [&](const image& img, const glm::vec3& p) {
        glm::vec2 s;
        cam->unproject_to_screen(p, float(W) / H, s);
        return luma(img.mean(int(s.x * W) - 1, int(s.y * H) - 1, 3, 3));
    };
    const glm::vec3 centre(0, 0, 1), edge(-0.97f, 0, 0.2f);  // facing the camera, and grazing
    const image plain = frame("rim_off");
    m->rim = 1.f;
    const image rimmed = frame("rim_on");
    EXPECT_GT(sample(rimmed, edge), sample(plain, edge) + 0.05f);
    EXPECT_NEAR(sample(rimmed, centre), sample(plain, centre), 0.02f);
    m->rim = 0.f;
    EXPECT_NEAR(sample(frame(), edge), sample(plain, edge), 0.01f);
}

TEST_F(render_fixture, screen_texture_shows_the_opaque_scene_behind) {
    environment_settings& e = rend->environment();
    e.sky = false;
    e.tonemap = false;
    add_mesh(primitives::quad({20, 20}), {0, 0, -2}, [] {
        auto m = std::make_shared<standard_material>();
        m->albedo = {1, 0, 0, 1};
        m->unshaded = true;
        return m;
    }());
    // Shows the copy of the opaque colour shifted a little: red shows through, not black.
    auto lens = std::make_shared<shader_material>();
    lens->mode.unshaded = true;
    lens->mode.screen_texture = true;
    lens->mode.blend = blend_mode::mix;
    lens->set_code(
        "void fragment() { albedo = texture(u_screen_texture, screen_uv + vec2(0.01, 0.0)).rgb * vec3(0.0, 1.0, 1.0) + "
        "vec3(0.0, 1.0, 0.0) * texture(u_screen_texture, screen_uv).r; alpha = 1.0; }");
    add_mesh(primitives::quad({1, 1}), {0, 0, 0}, lens);
    look({0, 0, 3}, {0, 0, 0});
    image img = frame("screen_texture");
    EXPECT_EQ(rend->last_shader_error(), "");
    glm::vec3 c = glm::vec3(img.at(W / 2, H / 2)) / 255.f;
    EXPECT_LT(c.r, 0.05f);
    EXPECT_GT(c.g, 0.9f);  // read red from behind, written as green
}

TEST_F(render_fixture, fill_light_adds_light_without_shadows) {
    environment_settings& e = rend->environment();
    e.ambient_energy = 0.f;
    e.reflection_energy = 0.f;
    e.sky = false;
    add_mesh(primitives::plane({40, 40}), {0, 0, 0}, lit({0.5f, 0.5f, 0.5f}));
    look({0, 10, 0.01f}, {0, 0, 0});
    EXPECT_LT(luma(frame().mean()), 0.02f);
    auto* fill = tree->root()->make_child<directional_light>("Fuelllicht");
    fill->set_rotation({glm::radians(-90.f), 0, 0});
    fill->set_specular(0.3f);
    float one = luma(frame().mean());
    EXPECT_GT(one, 0.2f);
    auto* second = tree->root()->make_child<directional_light>();
    second->set_rotation({glm::radians(-90.f), 0, 0});
    EXPECT_GT(luma(frame().mean()), one + 0.05f);  // both fill lights count
}

TEST_F(flat_scene, overrides_and_overlay_choose_what_draws) {
    auto own = flat({1, 0, 0, 1});
    auto m = primitives::box({1, 1, 1}, own);
    auto* mi = add_mesh(m, {0, 0, 0});
    EXPECT_EQ(mi->active_material(0), own);
    expect_near_color(at(frame(), {0, 0, 0.5f}), {1, 0, 0}, 0.02f, "mesh material");
    auto surface = flat({0, 0, 1, 1});
    mi->set_surface_material(0, surface);
    EXPECT_EQ(mi->active_material(0), surface);
    expect_near_color(at(frame(), {0, 0, 0.5f}), {0, 0, 1}, 0.02f, "surface override");
    auto whole = flat({0, 1, 0, 1});
    mi->set_material_override(whole);
    EXPECT_EQ(mi->active_material(0), whole);
    expect_near_color(at(frame(), {0, 0, 0.5f}), {0, 1, 0}, 0.02f, "whole-mesh override");
    // A half-transparent white flash drawn again on top.
    auto flash = flat({1, 1, 1, 0.5f});
    flash->transparency = transparency_mode::alpha_blend;
    mi->set_overlay(flash);
    expect_near_color(at(frame(), {0, 0, 0.5f}), encoded({0.5f, 1.f, 0.5f}), 0.03f, "overlay");
    mi->set_overlay(nullptr);
    expect_near_color(at(frame(), {0, 0, 0.5f}), {0, 1, 0}, 0.02f, "overlay gone");
}

TEST_F(render_fixture, height_fog_gathers_near_the_ground) {
    environment_settings& e = rend->environment();
    e.sky = false;
    e.tonemap = false;
    e.fog = true;
    e.fog_density = 0.f;
    e.fog_color = {1, 0, 0};
    e.fog_height = 3.f;
    e.fog_height_density = 0.2f;
    // A wall 30 m away: its foot stands in the height fog, its top above it.
    add_mesh(primitives::quad({60, 20}), {0, 10, -30}, flat({0, 0, 1, 1}));
    look({0, 2, 0}, {0, 4, -30});
    image img = frame("height_fog");
    glm::vec2 low, high;
    cam->unproject_to_screen({0, 0.5f, -30}, float(W) / H, low);
    cam->unproject_to_screen({0, 8, -30}, float(W) / H, high);
    glm::vec3 foot = rgb(img, int(low.x * W), int(low.y * H)), top = rgb(img, int(high.x * W), int(high.y * H));
    EXPECT_GT(foot.r, 0.5f);
    EXPECT_LT(top.r, 0.05f);
    EXPECT_GT(top.b, 0.9f);
}

TEST_F(flat_scene, skinned_figures_of_one_mesh_draw_as_one_instanced_draw_each_in_its_own_pose) {
    // 12 figures of 30 joints: 360 joints, so later poses sit in the palette's second row.
    constexpr int FIGURES = 12, JOINTS = 30;
    surface_arrays a = primitives::box_arrays({0.2f, 0.2f, 0.2f});
    a.joints.assign(a.positions.size(), glm::vec4(JOINTS - 1, 0, 0, 0));
    a.weights.assign(a.positions.size(), glm::vec4(1, 0, 0, 0));
    auto m = std::make_shared<mesh>();
    m->add_surface(a, flat({0, 1, 0, 1}));
    look({0, 0, 9}, {0, 0, 0});
    for (int i = 0; i < FIGURES; ++i) {
        auto* mi = add_mesh(m, {-3.3f + 0.6f * float(i), 0, 0});
        auto pose = std::make_shared<bone_pose>(JOINTS);
        // Every figure lifts its box by its own height: up for even ones, down for odd ones.
        pose->matrices[JOINTS - 1] = glm::translate(glm::mat4(1.f), {0, i % 2 ? -1.2f : 1.2f, 0});
        mi->set_bone_pose(pose);
    }
    image img = frame("skinned_crowd");
    EXPECT_EQ(rend->last_shader_error(), "");
    EXPECT_EQ(rend->stats().scene_draws, 1u);
    EXPECT_EQ(rend->stats().skin_joints, size_t(FIGURES * JOINTS));
    for (int i = 0; i < FIGURES; ++i) {
        const float x = -3.3f + 0.6f * float(i), y = i % 2 ? -1.2f : 1.2f;
        SCOPED_TRACE(i);
        expect_near_color(at(img, {x, y, 0.1f}), {0, 1, 0}, 0.02f, "at its own pose");
        expect_near_color(at(img, {x, -y, 0.1f}), {0, 0, 0}, 0.02f, "not at the other pose");
        expect_near_color(at(img, {x, 0, 0.1f}), {0, 0, 0}, 0.02f, "not at rest");
    }
}

TEST_F(render_fixture, multisampled_frames_put_the_sky_behind_opaque_surfaces_and_blended_light_over_both) {
    environment_settings& e = rend->environment();
    e.sky_top = {0.1f, 0.2f, 0.6f};
    e.sky_horizon = {0.3f, 0.4f, 0.7f};
    e.tonemap = false;
    add_sun(1.f, true);
    // Opaque, though its colour's alpha is low: the sky must not show through it.
    auto blass = lit({0.8f, 0.3f, 0.2f});
    blass->albedo.a = 0.2f;
    add_mesh(primitives::box({2, 2, 2}), {-1.2f, 1, 0}, blass);
    auto licht = std::make_shared<standard_material>();
    licht->transparency = transparency_mode::additive;
    licht->unshaded = true;
    licht->albedo = {0.f, 0.5f, 0.f, 1.f};
    // Half over the box, half over the sky.
    add_mesh(primitives::box({1.2f, 1.2f, 0.1f}), {-0.2f, 1.6f, 1.2f}, licht);
    look({0, 1.5f, 7}, {0, 1.5f, 0});
    rend->settings().set_msaa(0);
    const image einfach = frame("sky_msaa0");
    rend->settings().set_msaa(2);
    const image mehrfach = frame("sky_msaa2");
    struct ort {
        const char* was;
        int x, y;
    };
    // Box, sky, light over the box, light over the sky, and a pixel low in the sky.
    const ort ORTE[] = {{"box", 125, 110},
                        {"sky", W - 20, 20},
                        {"light on box", 148, 88},
                        {"light on sky", 160, 78},
                        {"sky low", W - 10, H / 2 - 4}};
    for (const ort& o : ORTE) {
        const glm::vec3 a = rgb(einfach, o.x, o.y), b = rgb(mehrfach, o.x, o.y);
        EXPECT_NEAR(a.r, b.r, 0.02f) << o.was;
        EXPECT_NEAR(a.g, b.g, 0.02f) << o.was;
        EXPECT_NEAR(a.b, b.b, 0.02f) << o.was;
    }
    EXPECT_GT(rgb(mehrfach, W - 20, 20).b, 0.3f);                             // the sky is there
    EXPECT_GT(rgb(mehrfach, 160, 78).g, rgb(mehrfach, W - 20, 20).g + 0.1f);  // light over it
}

TEST_F(render_fixture, an_item_reaching_into_the_sun_shadow_distance_keeps_its_shadow_however_far_its_centre) {
    add_sun(1.5f, true);
    rend->settings().set_sun_shadow_distance(25.f);
    // A strip of ground from under the camera to 300 m away: its centre lies far past the shadows.
    add_mesh(primitives::box({6, 0.2f, 300}), {0, -0.1f, -140}, lit({0.2f, 0.7f, 0.2f}));
    add_mesh(primitives::box({1, 3, 1}), {0, 1.5f, 0}, lit({0.7f, 0.2f, 0.2f}));
    look({0, 6, 9}, {0, 0, 0});
    const image mit = frame("shadow_reach_on");
    rend->settings().set_sun_shadows(false);
    const image ohne = frame("shadow_reach_off");
    int dunkler = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const glm::vec3 a = rgb(mit, x, y), b = rgb(ohne, x, y);
            if (b.g > b.r + 0.1f && a.g < b.g - 0.08f) ++dunkler;  // ground pixels in the box's shadow
        }
    EXPECT_GT(dunkler, 60);
}
