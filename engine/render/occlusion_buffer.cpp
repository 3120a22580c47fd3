#include "engine/render/occlusion_buffer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pixel corners in [0, WIDTH] x [0, HEIGHT]; z is 1 / view depth, which runs linearly across a
// flat face on screen.
glm::dvec3 on_screen(const glm::vec4& clip) {
    const double w = double(clip.w);
    return {(double(clip.x) / w * 0.5 + 0.5) * occlusion_buffer::WIDTH,
            (double(clip.y) / w * 0.5 + 0.5) * occlusion_buffer::HEIGHT, 1.0 / w};
}

// Before the near plane (z >= -w in clip space), as the driver clips.
float near_side(const glm::vec4& c) { return c.z + c.w; }

constexpr int LEVELS = 5;          // 256x144 down to 16x9
constexpr int COARSE_SPAN = 8;     // texels across a box's rectangle on the level it is tested first
constexpr float NEARER = 1.0001f;  // a face must be this much nearer (in 1 / depth) to hide

}  // namespace

occlusion_buffer::occlusion_buffer() {
    int w = WIDTH, h = HEIGHT;
    for (int l = 0; l < LEVELS; ++l) {
        sizes_.push_back({w, h});
        levels_.emplace_back(size_t(w * h), 0.f);
        w /= 2, h /= 2;
    }
}

void occlusion_buffer::begin(const glm::mat4& view_projection, const glm::vec3& camera) {
    view_projection_ = view_projection;
    camera_ = camera;
    std::fill(levels_[0].begin(), levels_[0].end(), 0.f);
    boxes_ = 0;
}

void occlusion_buffer::add_box(const glm::mat4& transform, const aabb& local) {
    if (local.empty()) return;
    // The camera in the box's own space: a face faces it when the camera is outside its plane.
    const glm::vec3 eye = glm::vec3(glm::inverse(transform) * glm::vec4(camera_, 1.f));
    const glm::mat4 to_clip = view_projection_ * transform;
    glm::vec4 corner[8];
    bool cut = false;  // a corner before the near plane
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                          i & 4 ? local.max.z : local.min.z);
        corner[i] = to_clip * glm::vec4(p, 1.f);
        cut = cut || near_side(corner[i]) < 0.f || corner[i].w <= 0.f;
    }
    // Corners of each face by index bits, in order round the face.
    static constexpr int FACES[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    depth_plane planes[6];
    int plane_count = 0;
    glm::dvec3 hull_in[8];
    bool in_hull[8] = {};
    bool drew = false;
    for (int f = 0; f < 6; ++f) {
        const int axis = f / 2;
        const bool high = f % 2 == 1;
        if (high ? !(eye[axis] > local.max[axis]) : !(eye[axis] < local.min[axis])) continue;
        // Clip the quad at the near plane.
        glm::vec4 poly[8];
        int n = 0;
        for (int k = 0; k < 4; ++k) {
            const glm::vec4& a = corner[FACES[f][k]];
            const glm::vec4& b = corner[FACES[f][(k + 1) % 4]];
            const float da = near_side(a), db = near_side(b);
            if (da >= 0.f) poly[n++] = a;
            if ((da >= 0.f) != (db >= 0.f)) poly[n++] = a + (b - a) * (da / (da - db));
        }
        if (n < 3) continue;
        glm::dvec3 s[8];
        for (int k = 0; k < n; ++k) {
            if (poly[k].w <= 0.f) return;  // not a perspective view in front of the camera
            s[k] = on_screen(poly[k]);
        }
        depth_plane pl;
        if (!plane_through(s[0], s[1], s[2], pl) && !(n > 3 && plane_through(s[0], s[2], s[3], pl))) continue;
        if (cut) {
            // Faces on their own: where the near plane cuts the box, the driver shows through it.
            fill_polygon(s, n, &pl, 1);
        } else {
            planes[plane_count++] = pl;
            for (int k = 0; k < 4; ++k) in_hull[FACES[f][k]] = true;
        }
        drew = true;
    }
    if (!cut && plane_count > 0) {
        // The front faces of a box together cover the hull of its corners on screen; at each point
        // the face the ray enters by is the farthest of their planes (a solid box is convex).
        int n = 0;
        for (int i = 0; i < 8; ++i)
            if (in_hull[i]) hull_in[n++] = on_screen(corner[i]);
        glm::dvec3 hull[20];
        const int h = convex_hull(hull_in, n, hull);
        if (h >= 3) fill_polygon(hull, h, planes, plane_count);
    }
    if (drew) ++boxes_;
}

bool occlusion_buffer::plane_through(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c, depth_plane& out) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9) return false;  // edge on: covers nothing
    out.qa = ((b.z - a.z) * (c.y - a.y) - (c.z - a.z) * (b.y - a.y)) / area;
    out.qb = ((c.z - a.z) * (b.x - a.x) - (b.z - a.z) * (c.x - a.x)) / area;
    // Lowered by the most the plane falls within half a pixel of a centre: the pixel's farthest.
    out.qc = a.z - out.qa * a.x - out.qb * a.y - 0.5 * (std::abs(out.qa) + std::abs(out.qb));
    return true;
}

int occlusion_buffer::convex_hull(glm::dvec3* p, int n, glm::dvec3* out) {
    std::sort(p, p + n,
              [](const glm::dvec3& a, const glm::dvec3& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turn = [](const glm::dvec3& o, const glm::dvec3& a, const glm::dvec3& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    int k = 0;
    for (int i = 0; i < n; ++i) {  // lower chain, then upper: counter-clockwise
        while (k >= 2 && turn(out[k - 2], out[k - 1], p[i]) <= 0) --k;
        out[k++] = p[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && turn(out[k - 2], out[k - 1], p[i]) <= 0) --k;
        out[k++] = p[i];
    }
    return std::max(0, k - 1);
}

void occlusion_buffer::fill_polygon(const glm::dvec3* v, int n, const depth_plane* planes, int plane_count) {
    // Counter-clockwise on screen.
    double area = 0;
    for (int k = 0; k < n; ++k) area += v[k].x * v[(k + 1) % n].y - v[(k + 1) % n].x * v[k].y;
    if (std::abs(area) < 1e-9) return;
    glm::dvec3 ccw[16];
    for (int k = 0; k < n; ++k) ccw[k] = area > 0 ? v[k] : v[n - 1 - k];
    double minx = 1e30, maxx = -1e30, miny = 1e30, maxy = -1e30;
    for (int k = 0; k < n; ++k) {
        minx = std::min(minx, ccw[k].x), maxx = std::max(maxx, ccw[k].x);
        miny = std::min(miny, ccw[k].y), maxy = std::max(maxy, ccw[k].y);
    }
    // Only pixels the polygon covers whole, each at the farthest depth it has inside the pixel:
    // a pixel marked is hidden everywhere behind that depth.
    const int x0 = std::max(0, int(std::floor(minx))), x1 = std::min(WIDTH - 1, int(std::ceil(maxx)) - 1);
    const int y0 = std::max(0, int(std::floor(miny))), y1 = std::min(HEIGHT - 1, int(std::ceil(maxy)) - 1);
    if (x0 > x1 || y0 > y1) return;
    std::vector<float>& px = levels_[0];
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        double lo = x0 + 0.5, hi = x1 + 0.5;  // pixel centres
        bool empty = false;
        for (int e = 0; e < n && !empty; ++e) {
            const glm::dvec3& p = ccw[e];
            const glm::dvec3& q = ccw[(e + 1) % n];
            // Inside by half a pixel each way: (q.x - p.x)(cy - p.y) - (q.y - p.y)(cx - p.x) >= margin.
            const double margin = 0.5 * (std::abs(q.x - p.x) + std::abs(q.y - p.y));
            const double k = -(q.y - p.y), e0 = (q.x - p.x) * (cy - p.y) - margin;
            if (k > 0)
                lo = std::max(lo, p.x - e0 / k);
            else if (k < 0)
                hi = std::min(hi, p.x - e0 / k);
            else if (e0 < 0)
                empty = true;
        }
        if (empty || !(lo <= hi)) continue;
        const int i0 = std::max(x0, int(std::ceil(lo - 0.5))), i1 = std::min(x1, int(std::floor(hi - 0.5)));
        float* row = px.data() + size_t(y) * WIDTH;
        for (int i = i0; i <= i1; ++i) {
            double z = 1e30;
            for (int k = 0; k < plane_count; ++k) {
                const depth_plane& d = planes[k];
                z = std::min(z, d.qa * (i + 0.5) + d.qb * cy + d.qc);
            }
            if (z > 0) row[i] = std::max(row[i], float(z));
        }
    }
}

void occlusion_buffer::finish() {
    for (int l = 1; l < LEVELS; ++l) {
        const std::vector<float>& fine = levels_[size_t(l - 1)];
        std::vector<float>& coarse = levels_[size_t(l)];
        const int fw = sizes_[size_t(l - 1)].x, w = sizes_[size_t(l)].x, h = sizes_[size_t(l)].y;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float* r0 = &fine[size_t(2 * y) * size_t(fw) + size_t(2 * x)];
                const float* r1 = r0 + fw;
                coarse[size_t(y * w + x)] = std::min(std::min(r0[0], r0[1]), std::min(r1[0], r1[1]));
            }
    }
}

bool occlusion_buffer::hidden_in(int level, int x0, int y0, int x1, int y1, float nearest) const {
    const std::vector<float>& px = levels_[size_t(level)];
    const int w = sizes_[size_t(level)].x;
    for (int y = y0; y <= y1; ++y) {
        const float* row = px.data() + size_t(y) * size_t(w);
        for (int x = x0; x <= x1; ++x)
            if (!(row[x] > nearest)) return false;
    }
    return true;
}

bool occlusion_buffer::visible(const aabb& box) const {
    if (boxes_ == 0 || box.empty()) return true;
    double minx = 1e30, miny = 1e30, maxx = -1e30, maxy = -1e30, nearest = 0;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = view_projection_ * glm::vec4(i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                                         i & 4 ? box.max.z : box.min.z, 1.f);
        if (near_side(c) <= 0.f || c.w <= 0.f) return true;  // reaches the camera
        const glm::dvec3 s = on_screen(c);
        minx = std::min(minx, s.x), maxx = std::max(maxx, s.x);
        miny = std::min(miny, s.y), maxy = std::max(maxy, s.y);
        nearest = std::max(nearest, s.z);
    }
    // Every pixel the box touches: the occluders mark only pixels they cover whole.
    const int x0 = std::max(0, int(std::floor(minx))), x1 = std::min(WIDTH - 1, int(std::floor(maxx)));
    const int y0 = std::max(0, int(std::floor(miny))), y1 = std::min(HEIGHT - 1, int(std::floor(maxy)));
    if (x0 > x1 || y0 > y1) return true;
    const float limit = float(nearest) * NEARER;
    int level = 0;
    while (level + 1 < LEVELS &&
           ((x1 >> level) - (x0 >> level) >= COARSE_SPAN || (y1 >> level) - (y0 >> level) >= COARSE_SPAN))
        ++level;
    if (hidden_in(level, x0 >> level, y0 >> level, x1 >> level, y1 >> level, limit)) return false;
    return level == 0 || !hidden_in(0, x0, y0, x1, y1, limit);
}

}  // namespace engine
