/*
 * Gives omni and spot lights tiles in a shared depth atlas and builds the view-projection of each
 * tile. reserve() appends matrices, and the length of matrices_ doubles as the next free tile, so
 * a light's tiles are consecutive. upload() sends the reserved matrices to a float texture, so it
 * belongs after the frame's reservations.
 */
#include "engine/render/local_shadows.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gl_device.hpp"
#include "engine/render/light_grid.hpp"

namespace engine {

namespace {

// Spot cones wider than this still get one tile; the rim beyond it stays unshadowed.
constexpr float MAX_SPOT_FOV_DEGREES = 150.f;

// Full cone angle: cos_outer 0.5 gives a 60 degree half angle, 120 in all. The cap keeps the
// projection usable, as tan(fov / 2) runs away towards 180 degrees.
float spot_fov(const grid_light& l) {
    const float half = std::acos(std::clamp(l.cos_outer, -1.f, 1.f));
    return std::min(2.f * half, glm::radians(MAX_SPOT_FOV_DEGREES));
}

glm::mat4 looking(const glm::vec3& from, const glm::vec3& dir) {
    // lookAt needs an up vector that is not parallel to the view, so near-vertical directions use
    // the z axis.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, dir.y > 0.f ? -1.f : 1.f) : glm::vec3(0, 1, 0);
    return glm::lookAt(from, from + dir, up);
}

}  // namespace

local_shadows::~local_shadows() {
    if (!gl.loaded) return;
    if (fbo_) gl.DeleteFramebuffers(1, &fbo_);
    if (atlas_) gl.DeleteTextures(1, &atlas_);
    if (matrix_tex_) gl.DeleteTextures(1, &matrix_tex_);
}

int local_shadows::cube_face(const glm::vec3& d) {
    const glm::vec3 a = glm::abs(d);
    if (a.x >= a.y && a.x >= a.z) return d.x > 0.f ? 0 : 1;
    if (a.y >= a.z) return d.y > 0.f ? 2 : 3;
    return d.z > 0.f ? 4 : 5;
}

float local_shadows::bias_per_metre(const grid_light& l) {
    const float fov = l.spot ? spot_fov(l) : glm::radians(90.f);
    // A tile spans 2 * tan(fov / 2) metres at one metre, so 90 degrees gives 1.5 * 2 / 256, about
    // 0.0117.
    return 1.5f * 2.f * std::tan(fov * 0.5f) / float(TILE);
}

int local_shadows::reserve(const grid_light& l) {
    const int need = l.spot ? 1 : 6;
    // All or nothing: with 60 tiles taken an omni light is refused but a spot still fits. A range
    // within NEAR would leave no depth to project.
    if (tile_count() + need > TILES || l.range <= NEAR) return -1;
    const int first = tile_count();
    if (l.spot) {
        const glm::mat4 proj = glm::perspective(spot_fov(l), 1.f, NEAR, l.range);
        matrices_.push_back(proj * looking(l.position, glm::normalize(l.direction)));
        return first;
    }
    // 90 degrees exactly, so neighbouring faces meet where the major axis changes.
    const glm::mat4 proj = glm::perspective(glm::radians(90.f), 1.f, NEAR, l.range);
    // Same order as the numbers cube_face() returns, since first + face picks the matrix.
    const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& a : axes) matrices_.push_back(proj * looking(l.position, a));
    return first;
}

void local_shadows::upload() {
    if (!atlas_) {
        atlas_ = dev_.create_texture(ATLAS, ATLAS, GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr,
                                     true);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl.GenFramebuffers(1, &fbo_);
        dev_.bind_framebuffer(fbo_);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, atlas_, 0);
        GLenum none = GL_NONE;
        gl.DrawBuffers(1, &none);
        gl.ReadBuffer(GL_NONE);
        // Four texels per tile: the columns of its matrix.
        matrix_tex_ = dev_.create_texture(TILES * 4, 1, GL_RGBA32F, GL_RGBA, GL_FLOAT, nullptr, false);
    }
    if (matrices_.empty()) return;
    dev_.bind_texture(0, matrix_tex_);
    // glm stores a matrix column by column, so tile 3 begins at texel 12.
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tile_count() * 4, 1, GL_RGBA, GL_FLOAT, matrices_.data());
}

}  // namespace engine
