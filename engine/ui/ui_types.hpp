// Small value types of the overlay UI: colour (straight alpha, 0..1), rectangle, 2D affine transform.
//   engine::color c = engine::rgba8(0x14, 0x10, 0x24, 0.6f);
//   engine::rect2 r{{10, 10}, {100, 40}};  r.has_point({20, 20}) == true
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

using color = glm::vec4;

constexpr color rgba8(int r, int g, int b, float a = 1.f) {
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, a};
}
constexpr color WHITE{1, 1, 1, 1};
constexpr color BLACK{0, 0, 0, 1};
constexpr color CLEAR{0, 0, 0, 0};

inline uint32_t pack_color(const color& c) {
    // Clamps, then rounds to the nearest byte, so 0.6 becomes 153. Red sits in the lowest byte:
    // (1, 0.6, 0, 1) packs to 0xff0099ff, which a little-endian machine stores in the order r, g,
    // b, a.
    auto q = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return q(c.r) | (q(c.g) << 8) | (q(c.b) << 16) | (q(c.a) << 24);
}

struct rect2 {
    glm::vec2 pos{0, 0};
    glm::vec2 size{0, 0};
    glm::vec2 end() const { return pos + size; }
    glm::vec2 center() const { return pos + size * 0.5f; }
    bool has_point(glm::vec2 p) const {
        // The right and bottom edges are outside, so two rects that share an edge do not both
        // claim a point on it.
        return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y;
    }
    rect2 intersection(const rect2& o) const {
        glm::vec2 a{std::max(pos.x, o.pos.x), std::max(pos.y, o.pos.y)};
        glm::vec2 b{std::min(end().x, o.end().x), std::min(end().y, o.end().y)};
        // Rects that do not overlap give a size of 0 on the separated axis, never a negative one.
        return {a, {std::max(0.f, b.x - a.x), std::max(0.f, b.y - a.y)}};
    }
    bool operator==(const rect2&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct xform2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    glm::vec2 apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    glm::vec2 apply_vector(glm::vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The right-hand transform applies first: translation({10, 0}) * scaling({2, 2}) takes (3, 0)
    // to (16, 0), the other order to (26, 0).
    xform2 operator*(const xform2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    xform2 inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0, has no inverse; the all-zero
        // result sends every point to the origin.
        if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The offset is the inverted linear part applied to the negated translation, so applying
        // both transforms gives the point back.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Length of a unit vector after the transform (mean of the axes): for line widths and AA.
    float mean_scale() const { return 0.5f * (std::hypot(a, b) + std::hypot(c, d)); }
    // Scaling and mirroring pass, but a quarter turn does not, although it keeps edges parallel to
    // the axes.
    bool axis_aligned() const { return std::abs(b) < 1e-6f && std::abs(c) < 1e-6f; }
    static xform2 translation(glm::vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static xform2 scaling(glm::vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static xform2 rotation(float r) { return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0}; }
};

}  // namespace engine
