/*
 * Builds the vertex and index data of basic solids and flat shapes, and wraps that data into
 * single-surface meshes. The functions returning surface_arrays do the geometry; those returning a
 * mesh pointer pass the result through wrap() with a material. Curved shapes are laid out as a
 * grid of rows and columns whose last column repeats the first position, so that the texture can
 * run from 0 to 1 without a jump. Triangles are wound counter-clockwise as seen from the side the
 * normals point to, and code that culls back faces depends on that. Nothing is shared between
 * calls.
 */
#include "engine/render/primitives.hpp"

#include <algorithm>
#include <cmath>

namespace engine::primitives {

namespace {

// One full turn in radians. Angles here start at +z and grow towards +x, because x takes the sine
// and z the cosine.
constexpr float TAU = 6.28318530717958647692f;

// The mesh gets exactly one surface. An empty material pointer is handed on as it is; when such a
// surface is drawn, renderer::material_of() falls back to the default material.
std::shared_ptr<mesh> wrap(surface_arrays a, std::shared_ptr<material> m) {
    auto out = std::make_shared<mesh>();
    out->add_surface(std::move(a), std::move(m));
    return out;
}

// Grows the three vertex arrays together, so one index addresses the same vertex in each. Callers
// read positions.size() beforehand to learn the index the next vertex will get.
void add_vertex(surface_arrays& a, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    a.positions.push_back(p);
    a.normals.push_back(n);
    a.uvs.push_back(uv);
}

// A flat cap (disc) at height y facing up or down.
void add_cap(surface_arrays& a, float radius, float y, int segments, bool up) {
    // The pointed end of a cone has radius 0, where a cap would be nothing but zero-area
    // triangles.
    if (radius <= 0.f) return;
    // The cap may be appended to arrays that already hold a side wall, so its indices are counted
    // from here. It has its own rim vertices, since the wall's have sideways normals and the
    // shared edge has to stay sharp.
    uint32_t centre = uint32_t(a.positions.size());
    glm::vec3 n(0, up ? 1 : -1, 0);
    add_vertex(a, {0, y, 0}, n, {0.5f, 0.5f});
    // Runs one step past the last segment, giving segments + 1 rim vertices, so v0 + 1 below needs
    // no wrap-around. The division needs segments above 0; cylinder_arrays passes at least 3.
    for (int i = 0; i <= segments; ++i) {
        float t = TAU * float(i) / float(segments);
        float s = std::sin(t), c = std::cos(t);
        add_vertex(a, {s * radius, y, c * radius}, n, {0.5f + 0.5f * s, 0.5f - 0.5f * c});
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t v0 = centre + 1 + uint32_t(i), v1 = v0 + 1;
        // With angles growing from +z to +x, centre, v0, v1 is counter-clockwise seen from above.
        // The lower cap swaps the last two to face down.
        if (up)
            a.indices.insert(a.indices.end(), {centre, v0, v1});
        else
            a.indices.insert(a.indices.end(), {centre, v1, v0});
    }
}

}  // namespace

surface_arrays box_arrays(const glm::vec3& size, const glm::vec3& offset) {
    surface_arrays a;
    // Corners are built in a cube from -1 to 1 and scaled by the half size, so a size of 2 puts
    // faces at -1 and 1 before the offset is added.
    const glm::vec3 h = size * 0.5f;
    // Each face: normal, then the two in-plane axes (u, v) with u x v = normal.
    struct face {
        glm::vec3 n, u, v;
    };
    const face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const face& f : faces) {
        // Each face has four vertices of its own, 24 in all, because a corner shared by three
        // faces would need three different normals.
        uint32_t base = uint32_t(a.positions.size());
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                glm::vec3 p = f.n + f.u * float(i * 2 - 1) + f.v * float(j * 2 - 1);
                add_vertex(a, p * h + offset, f.n, {float(i), 1.f - float(j)});
            }
        // The corners come in the order (-u,-v), (+u,-v), (-u,+v), (+u,+v). Both triangles turn
        // from u towards v, which is counter-clockwise around n because u x v = n.
        a.indices.insert(a.indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
    return a;
}

surface_arrays plane_arrays(const glm::vec2& size, int subdivide_width, int subdivide_depth) {
    surface_arrays a;
    // The arguments count cuts, not cells: 0 gives one cell and 2 gives three. Negative values
    // count as 0, so the divisions by cols and rows stay valid.
    int cols = std::max(0, subdivide_width) + 1, rows = std::max(0, subdivide_depth) + 1;
    // Rows run from -z to +z, columns from -x to +x; seen from above that is clockwise, so the
    // grid helper's winding is flipped by walking rows towards +z.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            float u = float(c) / float(cols), v = float(r) / float(rows);
            add_vertex(a, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // A row holds cols + 1 vertices, so the vertex one row further on is cols + 1 indices
            // away. With cols = 2, cell (r 1, c 0) uses i0 = 3, i1 = 4, i2 = 6 and i3 = 7.
            uint32_t i0 = uint32_t(r * (cols + 1) + c), i1 = i0 + 1;
            uint32_t i2 = i0 + uint32_t(cols + 1), i3 = i2 + 1;
            a.indices.insert(a.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    return a;
}

surface_arrays quad_arrays(const glm::vec2& size) {
    surface_arrays a;
    glm::vec2 h = size * 0.5f;
    // The lower corners get v = 1 and the upper ones v = 0, so the top of the texture lies at +y.
    add_vertex(a, {-h.x, -h.y, 0}, {0, 0, 1}, {0, 1});
    add_vertex(a, {h.x, -h.y, 0}, {0, 0, 1}, {1, 1});
    add_vertex(a, {-h.x, h.y, 0}, {0, 0, 1}, {0, 0});
    add_vertex(a, {h.x, h.y, 0}, {0, 0, 1}, {1, 0});
    a.indices = {0, 1, 2, 1, 3, 2};
    return a;
}

surface_arrays cylinder_arrays(const cylinder_options& o) {
    surface_arrays a;
    // Three segments are the fewest that enclose a volume, and one ring is the fewest that joins
    // top to bottom; lower values are raised to these.
    const int seg = std::max(3, o.radial_segments), rings = std::max(1, o.rings);
    const float hh = o.height * 0.5f;
    // Side normal tilts by the slope between the radii.
    const float slope = (o.bottom_radius - o.top_radius) / std::max(o.height, 1e-6f);
    for (int r = 0; r <= rings; ++r) {
        float v = float(r) / float(rings);
        float y = hh - v * o.height;
        float rad = o.top_radius + (o.bottom_radius - o.top_radius) * v;
        for (int i = 0; i <= seg; ++i) {
            float u = float(i) / float(seg), t = TAU * u;
            float s = std::sin(t), c = std::cos(t);
            glm::vec3 n = glm::normalize(glm::vec3(s, slope, c));
            add_vertex(a, {s * rad, y, c * rad}, n, {u, v});
        }
    }
    // Rows go downwards, columns around +y seen from outside run right to left.
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < seg; ++i) {
            uint32_t i0 = uint32_t(r * (seg + 1) + i), i1 = i0 + 1;
            uint32_t i2 = i0 + uint32_t(seg + 1), i3 = i2 + 1;
            a.indices.insert(a.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    // The caps use the clamped segment count, so their rim points coincide with the wall's and no
    // gap opens.
    if (o.cap_top) add_cap(a, o.top_radius, hh, seg, true);
    if (o.cap_bottom) add_cap(a, o.bottom_radius, -hh, seg, false);
    return a;
}

surface_arrays sphere_arrays(const sphere_options& o) {
    surface_arrays a;
    // At least two rings are needed: with one, both rows would be poles and there would be no body
    // between them.
    const int seg = std::max(3, o.radial_segments), rings = std::max(2, o.rings);
    const float hy = o.height * 0.5f;
    for (int r = 0; r <= rings; ++r) {
        // phi goes from 0 at the top pole to half a turn at the bottom one. At both poles the ring
        // factor is about 0, so the whole row falls on one point, yet its vertices keep separate u
        // values.
        float v = float(r) / float(rings), phi = v * TAU * 0.5f;
        float y = std::cos(phi), ring = std::sin(phi);
        for (int i = 0; i <= seg; ++i) {
            float u = float(i) / float(seg), t = TAU * u;
            glm::vec3 unit(std::sin(t) * ring, y, std::cos(t) * ring);
            glm::vec3 p(unit.x * o.radius, unit.y * hy, unit.z * o.radius);
            // Normal of the squashed ellipsoid.
            glm::vec3 n = glm::normalize(glm::vec3(unit.x / std::max(o.radius, 1e-6f), unit.y / std::max(hy, 1e-6f),
                                                   unit.z / std::max(o.radius, 1e-6f)));
            add_vertex(a, p, n, {u, v});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < seg; ++i) {
            uint32_t i0 = uint32_t(r * (seg + 1) + i), i1 = i0 + 1;
            uint32_t i2 = i0 + uint32_t(seg + 1), i3 = i2 + 1;
            // In the first row i0 and i1 both lie on the top pole and in the last row i2 and i3
            // both lie on the bottom one, so the triangle using that pair has no area and is left
            // out. With 16 segments and 8 rings this leaves 16 * (2 * 8 - 2) = 224 triangles.
            if (r != 0) a.indices.insert(a.indices.end(), {i0, i2, i1});
            if (r != rings - 1) a.indices.insert(a.indices.end(), {i1, i2, i3});
        }
    return a;
}

surface_arrays torus_arrays(const torus_options& o) {
    surface_arrays a;
    const int rings = std::max(3, o.rings), segs = std::max(3, o.ring_segments);
    // The radii are measured from the axis to the inner and outer edge of the ring. Radii of 0.25
    // and 0.5 give a tube of radius 0.125 whose centre runs at 0.375.
    const float tube = (o.outer_radius - o.inner_radius) * 0.5f;
    const float mid = (o.outer_radius + o.inner_radius) * 0.5f;
    for (int r = 0; r <= rings; ++r) {
        float u = float(r) / float(rings), t = TAU * u;
        glm::vec3 dir(std::sin(t), 0, std::cos(t));
        for (int s = 0; s <= segs; ++s) {
            float v = float(s) / float(segs), q = TAU * v;
            // The tube's cross-section lies in the plane of dir and +y. The normal is already of
            // unit length, because dir and +y are perpendicular unit vectors.
            glm::vec3 n = dir * std::cos(q) + glm::vec3(0, std::sin(q), 0);
            add_vertex(a, dir * mid + n * tube, n, {u, v});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segs; ++s) {
            uint32_t i0 = uint32_t(r * (segs + 1) + s), i1 = i0 + 1;
            uint32_t i2 = i0 + uint32_t(segs + 1), i3 = i2 + 1;
            a.indices.insert(a.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    return a;
}

surface_arrays capsule_arrays(const capsule_options& o) {
    surface_arrays a;
    const int seg = std::max(3, o.radial_segments), rings = std::max(1, o.rings);
    // Half the length of the straight part. Height 2 and radius 0.5 give 0.5; a height below twice
    // the radius gives 0, and the shape becomes a ball of that radius, taller than asked for.
    const float half_cyl = std::max(0.f, o.height * 0.5f - o.radius);
    // Rows from the top pole down: top hemisphere, then the bottom one shifted down.
    const int rows = rings * 2 + 1;
    for (int r = 0; r <= rows; ++r) {
        float phi;
        float shift;
        // The equator occurs twice, as row rings shifted up and row rings + 1 shifted down, and
        // the band between them is the straight wall. With rings = 4 these are rows 4 and 5 of 0
        // to 9. Both have level normals, so the wall shades smoothly into the hemispheres.
        if (r <= rings) {
            phi = float(r) / float(rings) * TAU * 0.25f;
            shift = half_cyl;
        } else {
            phi = TAU * 0.25f + float(r - rings - 1) / float(rings) * TAU * 0.25f;
            shift = -half_cyl;
        }
        float y = std::cos(phi), ring = std::sin(phi);
        for (int i = 0; i <= seg; ++i) {
            float u = float(i) / float(seg), t = TAU * u;
            glm::vec3 n(std::sin(t) * ring, y, std::cos(t) * ring);
            add_vertex(a, n * o.radius + glm::vec3(0, shift, 0), n, {u, float(r) / float(rows)});
        }
    }
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < seg; ++i) {
            uint32_t i0 = uint32_t(r * (seg + 1) + i), i1 = i0 + 1;
            uint32_t i2 = i0 + uint32_t(seg + 1), i3 = i2 + 1;
            if (r != 0) a.indices.insert(a.indices.end(), {i0, i2, i1});
            if (r != rows - 1) a.indices.insert(a.indices.end(), {i1, i2, i3});
        }
    return a;
}

surface_arrays prism_arrays(const glm::vec3& size, float left_to_right) {
    const glm::vec3 h = size * 0.5f;
    // The fraction is clamped, so the apex stays above the base: 0 puts it over the left edge, 0.5
    // in the middle and 1 over the right edge.
    const float apex_x = -h.x + size.x * std::clamp(left_to_right, 0.f, 1.f);
    const glm::vec3 fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z), ft(apex_x, h.y, h.z);
    const glm::vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), bt(apex_x, h.y, -h.z);
    surface_arrays a;
    // Adds a flat-shaded triangle with its own vertices. The normal comes from the winding, so the
    // corners must be passed counter-clockwise as seen from outside.
    auto tri = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2) {
        glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        uint32_t b = uint32_t(a.positions.size());
        add_vertex(a, p0, n, {0, 1});
        add_vertex(a, p1, n, {1, 1});
        add_vertex(a, p2, n, {0.5f, 0});
        a.indices.insert(a.indices.end(), {b, b + 1, b + 2});
    };
    auto quadf = [&](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {  // ccw
        glm::vec3 n = glm::normalize(glm::cross(p1 - p0, p2 - p0));
        uint32_t b = uint32_t(a.positions.size());
        add_vertex(a, p0, n, {0, 1});
        add_vertex(a, p1, n, {1, 1});
        add_vertex(a, p2, n, {1, 0});
        add_vertex(a, p3, n, {0, 0});
        a.indices.insert(a.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    tri(fl, fr, ft);
    tri(br, bl, bt);
    quadf(bl, br, fr, fl);  // bottom
    quadf(fl, ft, bt, bl);  // left slope
    quadf(fr, br, bt, ft);  // right slope
    return a;
}

surface_arrays annulus_arrays(float inner_radius, float outer_radius, int segments) {
    surface_arrays a;
    segments = std::max(3, segments);
    for (int i = 0; i <= segments; ++i) {
        float u = float(i) / float(segments), t = TAU * u;
        glm::vec3 d(std::sin(t), 0, std::cos(t));
        // Scales the inner edge's texture coordinates so that the ring shows the part of a flat
        // picture it would cover as a disc. An inner radius of 0.5 and an outer one of 1 give
        // 0.25, half way from the picture's centre to its edge.
        float ri = inner_radius / std::max(outer_radius, 1e-6f) * 0.5f;
        add_vertex(a, d * outer_radius, {0, 1, 0}, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        add_vertex(a, d * inner_radius, {0, 1, 0}, {0.5f + d.x * ri, 0.5f + d.z * ri});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate outer, inner, so segment i starts at 2 * i and the next pair follows
        // directly. The repeated closing pair spares a wrap-around.
        uint32_t o0 = uint32_t(i * 2), i0 = o0 + 1, o1 = o0 + 2, i1 = o0 + 3;
        a.indices.insert(a.indices.end(), {o0, o1, i0, i0, o1, i1});
    }
    return a;
}

std::shared_ptr<mesh> box(const glm::vec3& size, std::shared_ptr<material> m) {
    return wrap(box_arrays(size), std::move(m));
}
std::shared_ptr<mesh> plane(const glm::vec2& size, int sw, int sd, std::shared_ptr<material> m) {
    return wrap(plane_arrays(size, sw, sd), std::move(m));
}
std::shared_ptr<mesh> quad(const glm::vec2& size, std::shared_ptr<material> m) {
    return wrap(quad_arrays(size), std::move(m));
}
std::shared_ptr<mesh> cylinder(const cylinder_options& o, std::shared_ptr<material> m) {
    return wrap(cylinder_arrays(o), std::move(m));
}
std::shared_ptr<mesh> sphere(const sphere_options& o, std::shared_ptr<material> m) {
    return wrap(sphere_arrays(o), std::move(m));
}
std::shared_ptr<mesh> torus(const torus_options& o, std::shared_ptr<material> m) {
    return wrap(torus_arrays(o), std::move(m));
}
std::shared_ptr<mesh> capsule(const capsule_options& o, std::shared_ptr<material> m) {
    return wrap(capsule_arrays(o), std::move(m));
}
std::shared_ptr<mesh> prism(const glm::vec3& size, float ltr, std::shared_ptr<material> m) {
    return wrap(prism_arrays(size, ltr), std::move(m));
}
std::shared_ptr<mesh> annulus(float inner_radius, float outer_radius, int segments, std::shared_ptr<material> m) {
    return wrap(annulus_arrays(inner_radius, outer_radius, segments), std::move(m));
}
std::shared_ptr<mesh> from_triangles(std::vector<glm::vec3> positions, std::vector<uint32_t> indices,
                                     std::shared_ptr<material> m) {
    surface_arrays a;
    a.positions = std::move(positions);
    a.indices = std::move(indices);
    // Needs positions and indices in place first. The texture coordinates are sized afterwards
    // from the array's own positions, since the parameter has been moved from; they are all zero,
    // so a texture would show a single point.
    a.compute_normals();
    a.uvs.assign(a.positions.size(), glm::vec2(0.f));
    return wrap(std::move(a), std::move(m));
}

}  // namespace engine::primitives
