// A lit ground seen exactly along the sun (the camera's own shadow point, where view, light and
// half vector line up) or along the ground's normal, with glow on, MSAA off and on at full
// scale: no pixel of it may turn black. A narrow field of view puts many pixels within
// rounding of that direction, where unit vectors dot to a hair above 1.
#include <algorithm>
#include <string>

#include "render_fixture.hpp"

using namespace engine;
using namespace render_test;

namespace {

struct dark_block {
    int count = 0;
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
};

dark_block dark_pixels(const image& img) {
    dark_block d;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            glm::u8vec4 p = img.at(x, y);
            if (std::max({p.r, p.g, p.b}) >= 10) continue;
            ++d.count;
            d.x0 = std::min(d.x0, x), d.y0 = std::min(d.y0, y);
            d.x1 = std::max(d.x1, x), d.y1 = std::max(d.y1, y);
        }
    return d;
}

}  // namespace

TEST_F(render_fixture, ground_seen_along_the_sun_or_its_normal_has_no_black_block) {
    environment_settings& e = rend->environment();
    e.fog = false;
    e.glow = true;
    mesh_instance* ground = add_mesh(primitives::plane({400, 400}), {0, 0, 0}, lit({0.5f, 0.5f, 0.5f}, 0.9f));
    directional_light* sun = add_sun(1.3f, true);
    sun->set_rotation({glm::radians(-48.f), glm::radians(-35.f), 0.f});
    cam->set_fov(2.f);
    rend->settings().set_render_scale(1.f);
    rend->settings().set_fxaa(false);

    struct row {
        const char* name;
        glm::vec3 ground_rotation;  // radians
        bool along_normal;          // else along the sun
    };
    const row rows[] = {
        {"along_the_sun", {}, false},  // the sun's Fresnel term
        {"along_a_tilted_normal",
         {glm::radians(23.f), glm::radians(17.f), glm::radians(-11.f)},
         true},  // the sky reflection's Fresnel term
    };
    for (const row& r : rows) {
        ground->set_rotation(r.ground_rotation);
        tree->process_frame(0);
        const glm::vec3 axis = r.along_normal ? ground->global_basis_y() : sun->global_basis_z();
        for (int msaa : {0, 2, 4}) {
            rend->settings().set_msaa(msaa);
            // Sub-pixel steps of the camera, so the check does not hinge on one rounding.
            for (int step = 0; step < 3; ++step) {
                const glm::vec3 target(0.013f * float(step), 0.f, -0.007f * float(step));
                cam->set_position(target + axis * 12.f);
                cam->look_at(target);
                const std::string what =
                    std::string(r.name) + " msaa " + std::to_string(msaa) + " step " + std::to_string(step);
                image img = frame(step == 0 && msaa == 2 ? r.name : nullptr);
                EXPECT_GT(luma(img.mean()), 0.2f) << what;
                const dark_block d = dark_pixels(img);
                EXPECT_EQ(d.count, 0) << what << ": black from " << d.x0 << "," << d.y0 << " to " << d.x1 << ","
                                      << d.y1;
            }
        }
    }
}
