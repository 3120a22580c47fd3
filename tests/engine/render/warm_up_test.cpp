// The warm-up behind the loading picture: what is out of sight at load (behind the camera, past
// its visibility range, in another material) is drawn once, so its first sight later builds no
// program and uploads no picture, and nothing of that frame is left on screen.
#include <algorithm>
#include <cstdlib>

#include "render_fixture.hpp"

#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

using namespace engine;
using namespace render_test;

namespace {

int largest_difference(const image& a, const image& b) {
    int d = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const glm::u8vec4 p = a.at(x, y), q = b.at(x, y);
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(p[c]) - int(q[c])));
        }
    return d;
}

std::shared_ptr<texture> checker() {
    image img(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.set(x, y, (x + y) % 2 ? glm::u8vec4(240, 40, 40, 255) : glm::u8vec4(40, 40, 240, 255));
    return texture::from_image(img, {.repeat = true, .linear = false, .mipmaps = false});
}

}  // namespace

TEST_F(render_fixture, warm_up_leaves_nothing_for_the_first_sight_and_nothing_on_screen) {
    add_sun(2.f, true);
    look({0, 1.5f, 6}, {0, 0.5f, 0});
    add_mesh(primitives::box({4, 0.2f, 4}), {0, -0.1f, 0}, lit({0.6f, 0.6f, 0.6f}));
    add_mesh(primitives::box(), {-1.2f, 0.5f, 0}, lit({0.3f, 0.7f, 0.3f}));

    // Out of sight at load: a textured box behind the camera, a glass one past its visibility
    // range, and a skinless capsule of a third material far to the side.
    auto bemalt = lit({1, 1, 1});
    bemalt->albedo_texture = checker();
    auto* hinten = add_mesh(primitives::box(), {0, 0.5f, 14}, bemalt);
    auto glas = lit({0.4f, 0.6f, 1.f});
    glas->transparency = transparency_mode::alpha_blend;
    glas->albedo.a = 0.5f;
    auto* weit = add_mesh(primitives::box(), {0, 0.5f, -120}, glas);
    weit->set_visibility_range_end(40);
    auto rand = lit({1.f, 0.8f, 0.2f});
    rand->rim = 0.6f;
    rand->emission = {0.3f, 0.2f, 0.f};
    auto* seite = add_mesh(primitives::capsule({}), {80, 0.5f, 0}, rand);

    const image vorher = frame("warm_up_before");
    const size_t programme = rend->program_count();
    const uint64_t bilder = texture::whole_uploads();
    rend->warm_up();
    EXPECT_GT(rend->program_count(), programme) << "the hidden materials were built";
    EXPECT_GT(texture::whole_uploads(), bilder) << "the hidden picture went up";
    EXPECT_EQ(rend->stats().visible_items, 5) << "its frame drew every item, seen or not";

    const image nachher = frame("warm_up_after");
    EXPECT_LE(largest_difference(vorher, nachher), 1) << "the warm-up frame is covered whole by the next";

    // All three come into view: nothing is built or uploaded any more, and they are drawn.
    const size_t programme_warm = rend->program_count();
    const uint64_t bilder_warm = texture::whole_uploads();
    hinten->set_position({1.2f, 0.5f, 0});
    weit->set_position({0, 0.5f, 1.5f});
    seite->set_position({0, 0.5f, -1.5f});
    const image alle = frame("warm_up_all_in_view");
    EXPECT_EQ(rend->program_count(), programme_warm);
    EXPECT_EQ(texture::whole_uploads(), bilder_warm);
    EXPECT_GT(largest_difference(nachher, alle), 40) << "they do show once in view";
}
