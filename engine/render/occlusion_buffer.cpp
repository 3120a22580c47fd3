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
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                          i & 4 ? local.max.z : local.min.z);
        corner[i] = to_clip * glm::vec4(p, 1.f);
    }
    // Corners of each face by index bits, in order round the face.
    static constexpr int FACES[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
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
        for (int k = 1; k + 1 < n; ++k) draw_triangle(s[0], s[k], s[k + 1]);
        drew = true;
    }
    if (drew) ++boxes_;
}

void occlusion_buffer::draw_triangle(const glm::dvec3& a, glm::dvec3 b, glm::dvec3 c) {
    double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9) return;  // edge on: covers nothing
    if (area < 0) std::swap(b, c), area = -area;
    // Pixel centres at i + 0.5 inside the triangle's bounds.
    const int x0 = std::max(0, int(std::ceil(std::min({a.x, b.x, c.x}) - 0.5)));
    const int x1 = std::min(WIDTH - 1, int(std::floor(std::max({a.x, b.x, c.x}) - 0.5)));
    const int y0 = std::max(0, int(std::ceil(std::min({a.y, b.y, c.y}) - 0.5)));
    const int y1 = std::min(HEIGHT - 1, int(std::floor(std::max({a.y, b.y, c.y}) - 0.5)));
    if (x0 > x1 || y0 > y1) return;
    // 1 / depth as a plane over the screen.
    const double qa = ((b.z - a.z) * (c.y - a.y) - (c.z - a.z) * (b.y - a.y)) / area;
    const double qb = ((c.z - a.z) * (b.x - a.x) - (b.z - a.z) * (c.x - a.x)) / area;
    const double qc = a.z - qa * a.x - qb * a.y;
    const glm::dvec3* v[3] = {&a, &b, &c};
    std::vector<float>& px = levels_[0];
    for (int y = y0; y <= y1; ++y) {
        const double cy = y + 0.5;
        // Each edge keeps the centres on its inner side: a span per row.
        double lo = x0 + 0.5, hi = x1 + 0.5;
        bool empty = false;
        for (int e = 0; e < 3 && !empty; ++e) {
            const glm::dvec3& p = *v[e];
            const glm::dvec3& q = *v[(e + 1) % 3];
            // Inside: (q.x - p.x) (cy - p.y) - (q.y - p.y) (cx - p.x) >= 0.
            const double k = -(q.y - p.y), e0 = (q.x - p.x) * (cy - p.y);
            if (k > 0)
                lo = std::max(lo, p.x - e0 / k);
            else if (k < 0)
                hi = std::min(hi, p.x - e0 / k);
            else if (e0 < 0)
                empty = true;
        }
        if (empty) continue;
        const int i0 = int(std::ceil(lo - 0.5)), i1 = int(std::floor(hi - 0.5));
        float* row = px.data() + size_t(y) * WIDTH;
        double q = qa * (i0 + 0.5) + qb * cy + qc;
        for (int i = i0; i <= i1; ++i, q += qa) row[i] = std::max(row[i], float(q));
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
    // Every pixel the box touches and one more round it.
    const int x0 = std::max(0, int(std::floor(minx)) - 1), x1 = std::min(WIDTH - 1, int(std::floor(maxx)) + 1);
    const int y0 = std::max(0, int(std::floor(miny)) - 1), y1 = std::min(HEIGHT - 1, int(std::floor(maxy)) + 1);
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
