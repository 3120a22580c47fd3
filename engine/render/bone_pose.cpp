/*
 * Uploads a pose's joint matrices to a one-row float texture, four RGBA texels per matrix, and
 * reuses it while the version stands. It binds past gl_device's cache.
 */
#include "engine/render/bone_pose.hpp"

namespace engine {

bone_pose::~bone_pose() {
    if (tex_ && gl.loaded) gl.DeleteTextures(1, &tex_);
}

GLuint bone_pose::texture() {
    if (uploaded_ == version_ && tex_) return tex_;
    int width = int(matrices.size()) * 4;
    if (width == 0) {
        matrices.assign(1, glm::mat4(1.f));
        width = 4;
    }
    if (!tex_) gl.GenTextures(1, &tex_);
    gl.BindTexture(GL_TEXTURE_2D, tex_);
    // New storage is needed when the joint count changes; 65 joints give a width of 260.
    if (width != tex_width_) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, 1, 0, GL_RGBA, GL_FLOAT, matrices.data());
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        tex_width_ = width;
    } else {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, 1, GL_RGBA, GL_FLOAT, matrices.data());
    }
    uploaded_ = version_;
    return tex_;
}

} // namespace engine
