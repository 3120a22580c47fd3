/*
 * Turns shapes, text and pictures into triangles appended to the shared draw list. Public calls
 * move their points through the transform and tint their colours, then most solid shapes go to
 * fill_screen_polygon or stroke_screen, which work in window pixels and add a transparent rim as
 * the soft edge. Text goes line by line through draw_text_run to glyph_pass, one pass each for
 * shadow, outline and face. Each path sets the draw state before it adds vertices, and takes the
 * current vertex count as the base for its indices.
 */
#include "engine/ui/canvas.hpp"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/utf8.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/glyph_atlas.hpp"
#include "engine/ui/ui_shader.hpp"
#include "engine/ui/ui_texture.hpp"

namespace engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: the sign gives the winding. With y pointing down, a positive area runs clockwise
// on screen: (0,0), (1,0), (1,1), (0,1) gives +1.
float signed_area(const std::vector<glm::vec2>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) a += cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

bool is_convex(const std::vector<glm::vec2>& p, float orient) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        // Multiplying by orient makes a proper turn positive for either winding. The small
        // tolerance lets straight runs and rounding noise still count as convex.
        if (cross(b - a, c - b) * orient < -1e-4f) return false;
    }
    return true;
}

bool in_triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    // A point on an edge gives a zero, which is neither sign, so it counts as inside. Testing for
    // mixed signs makes the winding of the triangle irrelevant.
    return !(neg && pos);
}

// Ear clipping; the points are in positive orientation. Degenerate leftovers are fanned.
void triangulate(const std::vector<glm::vec2>& p, std::vector<std::array<uint32_t, 3>>& out) {
    std::vector<uint32_t> v(p.size());
    for (uint32_t i = 0; i < v.size(); ++i) v[i] = i;
    size_t guard = 0;
    // Every pass removes one corner or leaves the loop. Six points lose three ears and the fan
    // below adds the last triangle: four in all, n - 2.
    while (v.size() > 3 && guard < p.size() * p.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < v.size(); ++i) {
            uint32_t ia = v[(i + v.size() - 1) % v.size()], ib = v[i], ic = v[(i + 1) % v.size()];
            glm::vec2 a = p[ia], b = p[ib], c = p[ic];
            // In positive orientation a corner that turns the other way or runs straight cannot be
            // an ear. This is why callers must reverse a negative outline first.
            if (cross(b - a, c - b) <= 1e-6f) continue;
            bool ear = true;
            for (uint32_t k : v) {
                if (k == ia || k == ib || k == ic) continue;
                if (in_triangle(p[k], a, b, c)) {
                    ear = false;
                    break;
                }
            }
            if (!ear) continue;
            out.push_back({ia, ib, ic});
            v.erase(v.begin() + ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    for (size_t i = 1; i + 1 < v.size(); ++i) out.push_back({v[0], v[i], v[i + 1]});
}

// Outward miter offsets of unit fringe width for a closed outline.
std::vector<glm::vec2> outward_offsets(const std::vector<glm::vec2>& p, float orient) {
    size_t n = p.size();
    std::vector<glm::vec2> normals(n), offs(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 e = p[(i + 1) % n] - p[i];
        float l = std::hypot(e.x, e.y);
        // For a positive outline (e.y, -e.x) points outward: a top edge (1, 0) gives (0, -1), up
        // on screen. A zero-length edge gets a zero normal instead of a division by zero.
        normals[i] = l > 0 ? glm::vec2(e.y, -e.x) * (orient / l) : glm::vec2(0, 0);
    }
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 n0 = normals[(i + n - 1) % n], n1 = normals[i];
        glm::vec2 m = n0 + n1;
        float l = std::hypot(m.x, m.y);
        if (l < 1e-5f) {
            offs[i] = n1;
            continue;
        }
        m /= l;
        float d = m.x * n1.x + m.y * n1.y;
        // Dividing by the cosine of the half angle keeps the rim one unit wide along both edges: a
        // square corner has d = 0.707, so the offset is 1.414 long. The cap of 3 stops sharp tips
        // from throwing long spikes.
        offs[i] = m * std::min(1.f / std::max(d, 1e-3f), 3.f);
    }
    return offs;
}

// Drops neighbours closer than about a thousandth of a pixel; for a closed outline the end is also
// compared with the start. stroke_screen relies on this, as it divides by each segment's length
// without a check.
std::vector<glm::vec2> dedupe(std::vector<glm::vec2> p, bool closed) {
    std::vector<glm::vec2> out;
    out.reserve(p.size());
    for (auto& q : p)
        if (out.empty() || std::abs(q.x - out.back().x) + std::abs(q.y - out.back().y) > 1e-3f) out.push_back(q);
    if (closed)
        while (out.size() > 1 &&
               std::abs(out.front().x - out.back().x) + std::abs(out.front().y - out.back().y) <= 1e-3f)
            out.pop_back();
    return out;
}

// Segments per quarter circle, from the radius in window pixels: 4 gives int(1.4) + 2 = 3, 100 is
// capped at 16. Zero means a sharp corner with a single point.
int corner_segments(float r_px) { return r_px <= 0.01f ? 0 : std::clamp(int(r_px * 0.35f) + 2, 2, 16); }

std::vector<glm::vec2> rounded_points(const rect2& r, const std::array<float, 4>& radii,
                                      const std::array<int, 4>& segs) {
    std::vector<glm::vec2> pts;
    float maxr = std::min(r.size.x, r.size.y) * 0.5f;
    const glm::vec2 corners[4] = {
        {r.pos.x, r.pos.y}, {r.end().x, r.pos.y}, {r.end().x, r.end().y}, {r.pos.x, r.end().y}};
    const glm::vec2 dir[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int k = 0; k < 4; ++k) {
        // Radii are held to half the shorter side so that two corners cannot overlap: in a 100 x
        // 30 rect a radius of 20 becomes 15. The segment count is left alone, so the number of
        // points depends on segs and not on this clamp.
        float rad = std::clamp(radii[size_t(k)], 0.f, std::max(0.f, maxr));
        int s = segs[size_t(k)];
        if (s == 0) {
            pts.push_back(corners[k]);
            continue;
        }
        glm::vec2 c = corners[k] + dir[k] * rad;
        // Corners go top left, top right, bottom right, bottom left. The first arc starts at PI,
        // pointing left, and sweeps to the top; each later one starts a quarter turn on, so the
        // outline runs clockwise on screen.
        float a0 = PI + float(k) * PI * 0.5f;
        for (int i = 0; i <= s; ++i) {
            float a = a0 + PI * 0.5f * float(i) / float(s);
            pts.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * rad);
        }
    }
    return pts;
}

}  // namespace

canvas::canvas(draw_list& dl, glyph_atlas* atlas) : dl_(dl), atlas_(atlas) {}

// Solid shapes and text share this state, with no texture or shader of their own. Call it before
// adding their vertices, because a picture or custom shader may have been set last.
void canvas::use_atlas() { dl_.set_state(nullptr, nullptr, clip_, clip_radius_); }

ui_vertex canvas::solid(glm::vec2 p, const color& c) const {
    // A plain colour samples the atlas's white spot. The last pair is the same threshold and
    // softness slot that glyph_pass fills for text.
    return {p, glyph_atlas::white_uv(), pack_color(c), {0.5f, 0.f}};
}

std::vector<glm::vec2> canvas::rounded_rect_points(const rect2& r, const std::array<float, 4>& radii, float px_scale) {
    std::array<int, 4> segs{};
    // The points stay in the rect's own units, but smoothness depends on the size on screen, hence
    // the scale here.
    for (size_t k = 0; k < 4; ++k) segs[k] = corner_segments(radii[k] * px_scale);
    return rounded_points(r, radii, segs);
}

void canvas::fill_screen_polygon(const std::vector<glm::vec2>& in, const color& c, float fringe) {
    std::vector<glm::vec2> p = dedupe(in, true);
    // Fewer than three distinct points, a fully transparent colour or a near-zero area adds
    // nothing to the list.
    if (p.size() < 3 || c.a <= 0) return;
    float area = signed_area(p);
    if (std::abs(area) < 1e-6f) return;
    float orient = area > 0 ? 1.f : -1.f;
    use_atlas();
    uint32_t base = uint32_t(dl_.vertices.size());
    for (auto& q : p) dl_.add_vertex(solid(q, c));
    if (is_convex(p, orient)) {
        for (uint32_t i = 1; i + 1 < p.size(); ++i) dl_.add_triangle(base, base + i, base + i + 1);
    } else {
        std::vector<glm::vec2> pos = p;
        // The vertices were added in the caller's order, so only this copy is reversed. map turns
        // an index back: with five points, reversed index 0 is original vertex 4.
        if (orient < 0) std::reverse(pos.begin(), pos.end());
        std::vector<std::array<uint32_t, 3>> tris;
        triangulate(pos, tris);
        uint32_t n = uint32_t(p.size());
        for (auto& t : tris) {
            auto map = [&](uint32_t i) { return orient < 0 ? base + (n - 1 - i) : base + i; };
            dl_.add_triangle(map(t[0]), map(t[1]), map(t[2]));
        }
    }
    if (fringe <= 0) return;
    auto offs = outward_offsets(p, orient);
    color clear = c;
    // Only alpha drops to zero; the rim keeps its red, green and blue, so the edge fades without
    // shifting towards another colour.
    clear.a = 0;
    uint32_t outer = uint32_t(dl_.vertices.size());
    for (size_t i = 0; i < p.size(); ++i) dl_.add_vertex(solid(p[i] + offs[i] * fringe, clear));
    uint32_t n = uint32_t(p.size());
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = (i + 1) % n;
        dl_.add_triangle(base + i, base + j, outer + j);
        dl_.add_triangle(base + i, outer + j, outer + i);
    }
}

void canvas::stroke_screen(const std::vector<glm::vec2>& in, const color& c0, float width, bool closed) {
    std::vector<glm::vec2> p = dedupe(in, closed);
    if (p.size() < 2 || c0.a <= 0) return;
    if (closed && p.size() < 3) closed = false;
    color c = c0;
    float hw = width * 0.5f;
    if (hw < 0.5f) {  // hairlines: one pixel wide, fainter
        c.a *= std::max(width, 0.f);
        hw = 0.5f;
    }
    color clear = c;
    clear.a = 0;
    size_t n = p.size();
    size_t segs = closed ? n : n - 1;
    std::vector<glm::vec2> seg_n(segs);
    for (size_t i = 0; i < segs; ++i) {
        glm::vec2 e = p[(i + 1) % n] - p[i];
        float l = std::hypot(e.x, e.y);
        seg_n[i] = glm::vec2(-e.y, e.x) / l;
    }
    use_atlas();
    uint32_t base = uint32_t(dl_.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 m;
        float scale = 1;
        bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
        // At the ends of an open line both normals come from the one segment there, so the line is
        // cut square. A closed line wraps round to the last or first segment.
        glm::vec2 np = has_prev ? seg_n[(i + segs - 1) % segs] : seg_n[0];
        glm::vec2 nn = has_next ? seg_n[i % segs] : seg_n[segs - 1];
        m = np + nn;
        float l = std::hypot(m.x, m.y);
        if (l < 1e-5f) {
            m = nn;
        } else {
            m /= l;
            // The miter is lengthened so the width holds through a bend, 1.414 times at a right
            // angle, and capped at 4 for sharp turns.
            scale = std::min(1.f / std::max(m.x * nn.x + m.y * nn.y, 1e-3f), 4.f);
        }
        // Four vertices lie across the line at each point: clear, solid, solid, clear. A width of
        // 4 gives offsets of 2 and 3, so a one-pixel fade lies outside each side of the full
        // width.
        glm::vec2 a = m * (hw * scale), f = m * ((hw + 1.f) * scale);
        dl_.add_vertex(solid(p[i] + f, clear));
        dl_.add_vertex(solid(p[i] + a, c));
        dl_.add_vertex(solid(p[i] - a, c));
        dl_.add_vertex(solid(p[i] - f, clear));
    }
    for (size_t i = 0; i < segs; ++i) {
        uint32_t a = base + uint32_t(i * 4), b = base + uint32_t(((i + 1) % n) * 4);
        // Three strips join neighbouring points: fade, body, fade. On a closed line the modulo
        // joins the last point to the first.
        for (uint32_t k = 0; k < 3; ++k) {
            dl_.add_triangle(a + k, b + k, b + k + 1);
            dl_.add_triangle(a + k, b + k + 1, a + k + 1);
        }
    }
}

void canvas::draw_line(glm::vec2 a, glm::vec2 b, const color& c, float width) {
    stroke_screen({xf_.apply(a), xf_.apply(b)}, tint(c), width * xf_.mean_scale(), false);
}

void canvas::draw_polyline(std::span<const glm::vec2> pts, const color& c, float width, bool closed) {
    std::vector<glm::vec2> s;
    s.reserve(pts.size());
    for (auto& q : pts) s.push_back(xf_.apply(q));
    stroke_screen(s, tint(c), width * xf_.mean_scale(), closed);
}

void canvas::draw_rect(const rect2& r, const color& c, bool filled, float width) {
    std::vector<glm::vec2> pts{xf_.apply(r.pos), xf_.apply({r.end().x, r.pos.y}), xf_.apply(r.end()),
                               xf_.apply({r.pos.x, r.end().y})};
    if (filled) {
        // Axis-aligned rects need no soft edge; rotated ones do.
        fill_screen_polygon(pts, tint(c), xf_.axis_aligned() ? 0.f : 1.f);
    } else {
        // The stroke is centred on the rect's edge, so half of its width falls outside the rect.
        stroke_screen(pts, tint(c), width * xf_.mean_scale(), true);
    }
}

void canvas::draw_gradient_rect(const rect2& r, const color& from, const color& to, bool vertical) {
    use_atlas();
    color a = tint(from), b = tint(to);
    glm::vec2 q[4] = {r.pos, {r.end().x, r.pos.y}, r.end(), {r.pos.x, r.end().y}};
    // In corner order from the top left, a horizontal run is from, to, to, from and a vertical one
    // from, from, to, to. The colours blend between the vertices.
    const color* cs[4] = {&a, vertical ? &a : &b, &b, vertical ? &b : &a};
    uint32_t base = uint32_t(dl_.vertices.size());
    for (int k = 0; k < 4; ++k) dl_.add_vertex(solid(xf_.apply(q[k]), *cs[k]));
    dl_.add_triangle(base, base + 1, base + 2);
    dl_.add_triangle(base, base + 2, base + 3);
}

void canvas::draw_circle(glm::vec2 center, float radius, const color& c) {
    float r_px = radius * xf_.mean_scale();
    // Point count follows the size on screen: a radius of 50 pixels gets 40 points, tiny circles
    // 12, huge ones 128.
    int n = std::clamp(int(r_px * 0.6f) + 10, 12, 128);
    std::vector<glm::vec2> pts;
    pts.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        float a = 2 * PI * float(i) / float(n);
        pts[size_t(i)] = xf_.apply(center + glm::vec2(std::cos(a), std::sin(a)) * radius);
    }
    fill_screen_polygon(pts, tint(c));
}

void canvas::draw_arc(glm::vec2 center, float radius, float a0, float a1, int points, const color& c, float width) {
    float span = a1 - a0;
    bool full = std::abs(span) >= 2 * PI - 1e-4f;
    if (points <= 1) {
        float r_px = radius * xf_.mean_scale();
        // The count is scaled by the share of a full turn: a half circle with a radius of 52
        // pixels gets int(15.6) + 8 = 23 points.
        points = std::clamp(int(r_px * 0.6f * std::abs(span) / (2 * PI)) + 8, 8, 128);
    }
    points = std::max(points, 2);
    std::vector<glm::vec2> pts;
    pts.reserve(size_t(points));
    // A full circle closes on itself, so its last point is not repeated.
    float steps = full ? float(points) : float(points - 1);
    for (int i = 0; i < points; ++i) {
        float a = a0 + span * float(i) / steps;
        pts.push_back(xf_.apply(center + glm::vec2(std::cos(a), std::sin(a)) * radius));
    }
    stroke_screen(pts, tint(c), width * xf_.mean_scale(), full);
}

void canvas::draw_polygon(std::span<const glm::vec2> pts, const color& c) {
    std::vector<glm::vec2> s;
    s.reserve(pts.size());
    for (auto& q : pts) s.push_back(xf_.apply(q));
    fill_screen_polygon(s, tint(c));
}

void canvas::draw_style_box(const style_box& st, const rect2& r) {
    float px = xf_.mean_scale();
    auto to_screen = [&](std::vector<glm::vec2> v) {
        for (auto& q : v) q = xf_.apply(q);
        return v;
    };
    if (st.shadow_color.a > 0 && (st.shadow_size > 0 || st.shadow_offset != glm::vec2(0, 0))) {
        rect2 sr{r.pos + st.shadow_offset, r.size};
        auto pts = to_screen(rounded_rect_points(sr, st.corner_radius, px));
        // The shadow is the box's own outline with a wide rim: its alpha falls to zero over
        // shadow_size, and over at least one pixel. It is added first so that the box covers it.
        fill_screen_polygon(pts, tint(st.shadow_color), std::max(1.f, st.shadow_size * px));
    }
    bool has_border =
        st.border_color.a > 0 && (st.border[0] > 0 || st.border[1] > 0 || st.border[2] > 0 || st.border[3] > 0);
    std::array<int, 4> segs{};
    for (size_t k = 0; k < 4; ++k) segs[k] = corner_segments(st.corner_radius[k] * px);
    auto outer = to_screen(rounded_points(r, st.corner_radius, segs));
    if (!has_border) {
        if (st.bg.a > 0) fill_screen_polygon(outer, tint(st.bg));
        return;
    }
    // Inner outline: inset by each side, corner radii shrunk by the thicker adjacent side.
    rect2 in{r.pos + glm::vec2(st.border[0], st.border[1]),
             r.size - glm::vec2(st.border[0] + st.border[2], st.border[1] + st.border[3])};
    // Borders thicker than the box would give a negative size: 6 + 6 on a width of 10 leaves -2,
    // held at 0.
    in.size = glm::max(in.size, glm::vec2(0, 0));
    const std::array<float, 4>& b = st.border;
    std::array<float, 4> ir{std::max(0.f, st.corner_radius[0] - std::max(b[0], b[1])),
                            std::max(0.f, st.corner_radius[1] - std::max(b[2], b[1])),
                            std::max(0.f, st.corner_radius[2] - std::max(b[2], b[3])),
                            std::max(0.f, st.corner_radius[3] - std::max(b[0], b[3]))};
    // Same point count as the outer outline so the ring pairs them one to one.
    std::array<int, 4> iseg = segs;
    // A corner whose inner radius shrinks to 0 still adds s + 1 points on one spot. A 4 pixel
    // corner has 3 segments, so both outlines hold 16 points when all four corners match, and
    // index i means the same place in each.
    std::vector<glm::vec2> inner_local;
    {
        float maxr = std::min(in.size.x, in.size.y) * 0.5f;
        const glm::vec2 corners[4] = {
            {in.pos.x, in.pos.y}, {in.end().x, in.pos.y}, {in.end().x, in.end().y}, {in.pos.x, in.end().y}};
        const glm::vec2 dir[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int k = 0; k < 4; ++k) {
            float rad = std::clamp(ir[size_t(k)], 0.f, std::max(0.f, maxr));
            glm::vec2 cc = corners[k] + dir[k] * rad;
            int s = iseg[size_t(k)];
            if (s == 0) {
                inner_local.push_back(corners[k]);
                continue;
            }
            float a0 = PI + float(k) * PI * 0.5f;
            for (int i = 0; i <= s; ++i) {
                float a = a0 + PI * 0.5f * float(i) / float(s);
                inner_local.push_back(cc + glm::vec2(std::cos(a), std::sin(a)) * rad);
            }
        }
    }
    auto inner = to_screen(inner_local);
    // No rim is needed, since the border ring starts on these very points and hides the edge.
    if (st.bg.a > 0) fill_screen_polygon(inner, tint(st.bg), 0.f);
    // Border ring with a soft outer edge.
    color bc = tint(st.border_color);
    color clear = bc;
    clear.a = 0;
    // Needed even after the fill above, which is skipped for a transparent background.
    use_atlas();
    size_t n = outer.size();
    // The winding is read from the transformed points, because a mirroring transform reverses it
    // and would turn the offsets inward.
    float area = signed_area(outer);
    auto offs = outward_offsets(outer, area > 0 ? 1.f : -1.f);
    // Three rings of n vertices: outer edge, inner edge and transparent rim. They use the full
    // point lists, without dedupe, as dropping a point from one ring would break the pairing.
    uint32_t o = uint32_t(dl_.vertices.size());
    for (size_t i = 0; i < n; ++i) dl_.add_vertex(solid(outer[i], bc));
    uint32_t iv = uint32_t(dl_.vertices.size());
    for (size_t i = 0; i < n; ++i) dl_.add_vertex(solid(inner[i], bc));
    uint32_t f = uint32_t(dl_.vertices.size());
    for (size_t i = 0; i < n; ++i) dl_.add_vertex(solid(outer[i] + offs[i], clear));
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t j = (i + 1) % uint32_t(n);
        dl_.add_triangle(o + i, o + j, iv + j);
        dl_.add_triangle(o + i, iv + j, iv + i);
        dl_.add_triangle(f + i, f + j, o + j);
        dl_.add_triangle(f + i, o + j, o + i);
    }
}

void canvas::glyph_pass(font* f, glm::vec2 pos, const std::u32string& text, size_t begin, size_t end, float size,
                        const color& c, float threshold, float softness) {
    float s = font::scale(size);
    uint32_t col = pack_color(c);
    glm::vec2 pen = pos;
    char32_t prev = 0;
    for (size_t i = begin; i < end; ++i) {
        char32_t cp = text[i];
        // The difference between the advance with and without the previous character is the pair's
        // kerning: 9 against 10 moves the pen back by 1. The plain advance follows after the
        // glyph.
        pen.x += prev ? f->advance(prev, cp, size) - f->advance(0, cp, size) : 0;  // kerning only
        const font_glyph& g = f->glyph(cp);
        // Spaces and missing glyphs add no quad, but the pen still moves on below.
        if (g.found && g.region.w > 0) {
            // pos is on the baseline and y points down, so the glyph's top is subtracted.
            glm::vec2 p0{pen.x + g.left * s, pen.y - g.top * s};
            glm::vec2 sz{float(g.region.w) * s, float(g.region.h) * s};
            glm::vec2 uv0{float(g.region.x), float(g.region.y)}, uv1 = uv0 + glm::vec2(g.region.w, g.region.h);
            glm::vec2 q[4] = {p0, {p0.x + sz.x, p0.y}, p0 + sz, {p0.x, p0.y + sz.y}};
            glm::vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
            uint32_t base = uint32_t(dl_.vertices.size());
            for (int k = 0; k < 4; ++k) dl_.add_vertex({xf_.apply(q[k]), uv[k], col, {threshold, softness}});
            dl_.add_triangle(base, base + 1, base + 2);
            dl_.add_triangle(base, base + 2, base + 3);
        }
        pen.x += f->advance(0, cp, size);
        prev = cp;
    }
}

void canvas::draw_text_run(font* f, glm::vec2 pos, const std::u32string& text, size_t begin, size_t end, float size,
                           const color& c, const text_effects& fx) {
    if (!f || begin >= end || size <= 0) return;
    use_atlas();
    // Distances in the atlas: byte 128 is the edge, 128 / SPREAD bytes per base pixel.
    float px_per_base = font::scale(size) * xf_.mean_scale();
    auto threshold_for = [&](float outward_px) {
        float base_px = outward_px / std::max(px_per_base, 1e-4f);
        // The distance field only reaches SPREAD base pixels, so wider outlines are cut just short
        // of that, which keeps the threshold above zero.
        base_px = std::min(base_px, float(font_face::SPREAD) * 0.95f);
        // Lowering the threshold moves the edge outward. If SPREAD were 8, an outline of 4 base
        // pixels would give (128 - 64) / 255, about 0.25, against 0.5 for the plain face.
        return (128.f - base_px * 128.f / float(font_face::SPREAD)) / 255.f;
    };
    float edge = 128.f / 255.f;
    if (fx.shadow_color.a > 0) {
        // With an outline set, the shadow takes the widened shape, so it matches the silhouette
        // that is drawn over it.
        float t = fx.outline_size > 0 ? threshold_for(fx.outline_size * xf_.mean_scale()) : edge;
        glyph_pass(f, pos + fx.shadow_offset, text, begin, end, size, tint(fx.shadow_color), t,
                   fx.shadow_softness * 0.25f);
    }
    if (fx.outline_size > 0 && fx.outline_color.a > 0)
        glyph_pass(f, pos, text, begin, end, size, tint(fx.outline_color),
                   threshold_for(fx.outline_size * xf_.mean_scale()), 0);
    glyph_pass(f, pos, text, begin, end, size, tint(c), edge, 0);
}

void canvas::draw_text(font* f, glm::vec2 pos, std::string_view text, float size, const color& c,
                       const text_effects& fx, float line_spacing) {
    if (!f) return;
    auto cps = utf8::decode(text);
    size_t start = 0;
    glm::vec2 p = pos;
    // Empty lines draw nothing but still move down: with a line height of 20 and a spacing of 2,
    // "a\n\nb" puts b 44 below a.
    while (start <= cps.size()) {
        size_t nl = cps.find(U'\n', start);
        size_t e = nl == std::u32string::npos ? cps.size() : nl;
        draw_text_run(f, p, cps, start, e, size, c, fx);
        if (nl == std::u32string::npos) break;
        p.y += f->line_height(size) + line_spacing;
        start = nl + 1;
    }
}

void canvas::draw_texture_rect(const ui_texture* tex, const rect2& r, const color& m, const rect2& uv) {
    if (!tex) return;
    dl_.set_state(tex, nullptr, clip_, clip_radius_);
    uint32_t col = pack_color(tint(m));
    glm::vec2 q[4] = {r.pos, {r.end().x, r.pos.y}, r.end(), {r.pos.x, r.end().y}};
    glm::vec2 t[4] = {uv.pos, {uv.end().x, uv.pos.y}, uv.end(), {uv.pos.x, uv.end().y}};
    uint32_t base = uint32_t(dl_.vertices.size());
    // The -1 in the threshold slot lies outside the range used for glyphs and solid shapes, and so
    // sets picture vertices apart.
    for (int k = 0; k < 4; ++k) dl_.add_vertex({xf_.apply(q[k]), t[k], col, {-1.f, 0.f}});
    dl_.add_triangle(base, base + 1, base + 2);
    dl_.add_triangle(base, base + 2, base + 3);
}

void canvas::draw_shader_rect(const ui_shader* shader, const rect2& r, const color& c, const ui_texture* tex) {
    if (!shader) return;
    // tex may be null here, unlike the shader: the state is then set with the shader alone.
    dl_.set_state(tex, shader, clip_, clip_radius_);
    uint32_t col = pack_color(tint(c));
    glm::vec2 q[4] = {r.pos, {r.end().x, r.pos.y}, r.end(), {r.pos.x, r.end().y}};
    glm::vec2 t[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    uint32_t base = uint32_t(dl_.vertices.size());
    for (int k = 0; k < 4; ++k) dl_.add_vertex({xf_.apply(q[k]), t[k], col, {-1.f, 0.f}});
    dl_.add_triangle(base, base + 1, base + 2);
    dl_.add_triangle(base, base + 2, base + 3);
}

}  // namespace engine
