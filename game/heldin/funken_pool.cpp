/*
 * Shows an impact as a burst of particles plus a flash that grows for 0.07 s and then hides. The
 * first zuenden builds the nodes; after that the calls walk through the slots in a ring, so the
 * oldest slot is the one restarted. The flash sprites share one glow texture drawn in code.
 */
#include "game/heldin/funken_pool.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/tween.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/particles_3d.hpp"
#include "engine/scene3d/sprite_3d.hpp"

namespace spiel {

namespace {
// A soft round glow: opaque white in the middle, fading to a transparent warm edge.
std::shared_ptr<engine::texture> glut_bild() {
    constexpr int N = 64;
    engine::image bild(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Samples at the pixel centre, mapped to -1..1: x = 0 gives 0.5 / 64 * 2 - 1 = -0.984.
            float dx = (static_cast<float>(x) + 0.5f) / N * 2.f - 1.f,
                  dy = (static_cast<float>(y) + 0.5f) / N * 2.f - 1.f;
            // The corners lie about 1.39 from the middle; clamping them to 1 makes them fully
            // transparent, so the quad shows no square outline.
            float k = std::clamp(std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            glm::vec4 c = glm::mix(glm::vec4(1.f), glm::vec4(1.f, 0.85f, 0.6f, 0.f), k);
            // Adding 0.5 rounds instead of truncating: 0.85 * 255 = 216.75 becomes 217, and a full
            // 255.5 still ends as 255.
            bild.set(x, y, glm::u8vec4(glm::clamp(c, 0.f, 1.f) * 255.f + 0.5f));
        }
    return engine::texture::from_image(std::move(bild));
}
}  // namespace

void funken_pool::bauen() {
    gebaut_ = true;
    auto glut = glut_bild();
    for (int i = 0; i < PLAETZE; ++i) {
        auto* p = make_child<engine::particles_3d>("Funke" + std::to_string(i));
        auto& s = p->settings();
        s.amount = 16;
        s.lifetime = 0.35f;
        s.one_shot = true;
        s.explosiveness = 1.f;
        s.direction = {0.f, 1.f, 0.f};
        s.spread_degrees = 180.f;
        s.speed_min = 2.f;
        s.speed_max = 5.5f;
        s.gravity = {0.f, -9.f, 0.f};
        s.scale_min = 0.6f;
        s.scale_max = 1.4f;
        s.color = {1.f, 0.92f, 0.8f, 1.f};
        s.quad_size = {0.036f, 0.036f};  // specks of 1.8 cm radius
        s.blend = engine::particle_blend::additive;
        p->settings_changed();
        p->set_emitting(false);
        funken_[static_cast<size_t>(i)] = p;

        auto* b = make_child<engine::sprite_3d>("Blitz" + std::to_string(i));
        b->set_texture(glut);
        // The 64 pixels span 0.9 units at scale 1, so a big flash grows from 0.45 to 1.26 units.
        b->set_pixel_size(0.9f / 64.f);
        b->set_billboard(engine::billboard_mode::full);
        b->set_shaded(false);
        b->set_no_depth_test(true);
        b->sprite_material().transparency = engine::transparency_mode::additive;
        b->set_cast_shadow(false);
        b->hide();
        blitze_[static_cast<size_t>(i)] = b;
    }
}

void funken_pool::zuenden(const glm::vec3& ort, bool gross) {
    if (!gebaut_) bauen();
    const auto i = static_cast<size_t>(naechster_);
    naechster_ = (naechster_ + 1) % PLAETZE;

    auto* p = funken_[i];
    p->set_global_position(ort);
    // Set on each use, because the slot may last have served the other size.
    p->settings().amount = gross ? 30 : 16;
    p->restart();
    p->set_emitting(true);

    auto* b = blitze_[i];
    b->set_global_position(ort);
    const float von = gross ? 0.5f : 0.3f, bis = gross ? 1.4f : 0.9f;
    b->set_scale(glm::vec3(von));
    b->show();
    // The tween belongs to the pool, not the sprite, so its steps go through a reference and skip
    // a sprite that is gone.
    engine::ref<engine::sprite_3d> r(b);
    auto& tw = create_tween();
    tw.set_clock(engine::clocks::game_unscaled);
    tw.method<float>(
        [r](float k) {
            if (auto* x = r.get()) x->set_scale(glm::vec3(k));
        },
        von, bis, 0.07);
    tw.callback([r] {
        if (auto* x = r.get()) x->hide();
    });
}

}  // namespace spiel
