/*
 * Each packer walks the target picture texel by texel and fetches the matching texel of every
 * source, without filtering. One picture sets the target size, the others are stretched or shrunk
 * to it; with no picture to set it, the result is an empty image.
 */
#include "game/welt/bild_pack.hpp"

#include <cmath>

namespace spiel {

namespace {

// The texel of `b` at the place of (x, y) in a picture of size w x h.
glm::u8vec4 bei(const engine::image& b, int x, int y, int w, int h) {
    // Multiplying before dividing keeps whole numbers exact enough: x = 100 of w = 1024 reads
    // texel 50 of a 512 wide picture. As x stays below w, the result stays below the width.
    return b.at(x * b.width() / w, y * b.height() / h);
}

}  // namespace

uint8_t bild_pack::hell(glm::u8vec4 c) {
    const float l = 0.2126f * float(c.r) + 0.7152f * float(c.g) + 0.0722f * float(c.b);
    // White sums to about 255, and the cap keeps a rounding error from wrapping round in the byte.
    // Pure red gives 54.
    return uint8_t(std::lround(std::fmin(l, 255.f)));
}

engine::image bild_pack::helligkeiten(const engine::image* r, const engine::image* g, const engine::image* b) {
    const engine::image* erstes = nullptr;
    for (const engine::image* q : {r, g, b})
        if (q && !q->empty() && !erstes) erstes = q;
    if (!erstes) return {};
    const int w = erstes->width(), h = erstes->height();
    engine::image aus(w, h);
    auto kanal = [&](const engine::image* q, int x, int y) {
        return q && !q->empty() ? hell(bei(*q, x, y, w, h)) : uint8_t(255);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) aus.set(x, y, {kanal(r, x, y), kanal(g, x, y), kanal(b, x, y), 255});
    return aus;
}

engine::image bild_pack::normal_und_hell(const engine::image* normal, const engine::image& farbe) {
    if (farbe.empty()) return {};
    const int w = farbe.width(), h = farbe.height();
    engine::image aus(w, h);
    const bool mit_normal = normal && !normal->empty();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::u8vec4 n = mit_normal ? bei(*normal, x, y, w, h) : glm::u8vec4(255);
            aus.set(x, y, {n.r, n.g, n.b, hell(farbe.at(x, y))});
        }
    return aus;
}

}  // namespace spiel
