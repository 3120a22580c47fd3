/*
 * Paints a button picture pixel by pixel into a new texture; the distance of each pixel's middle
 * from the disc's centre decides both rim and edge.
 */
#include "game/steuerung/knopf_bild.hpp"

#include <algorithm>
#include <cmath>

#include <glm/vec3.hpp>

#include "engine/ui/ui_texture.hpp"

namespace spiel {

std::shared_ptr<engine::ui_texture> knopf_bild::malen(float radius, const glm::vec4& farbe, bool gedrueckt) {
    const int seite = std::max(1, static_cast<int>(std::ceil(radius * 2.f)));
    auto tex = std::make_shared<engine::ui_texture>(seite, seite);
    // Capped at 1: an opacity of 0.5 becomes 0.8, and 0.9 becomes 1.
    const float deck = gedrueckt ? std::min(1.f, farbe.a + GEDRUECKT) : farbe.a;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (int y = 0; y < seite; ++y) {
        for (int x = 0; x < seite; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            glm::vec3 c(farbe);
            if (d > radius - RAND) c += (glm::vec3(1.f) - c) * 0.5f;  // the bright rim
            uint8_t* p = &tex->pixels[(size_t(y) * seite + x) * 4];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b);
            // The last pixel fades out: with radius 62, d = 61.5 gives half of `deck`, and d from
            // 62 on gives 0, which clears the corners.
            p[3] = byte(deck * std::clamp(radius - d, 0.f, 1.f));
        }
    }
    return tex;
}

}  // namespace spiel
