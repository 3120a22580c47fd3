/*
 * Gathers joint matrices on the CPU during a frame and sends them to a float texture in one go.
 * begin_frame starts a new count, place appends a pose and stamps it with the frame and its
 * offset, and upload sends the rows in use. Poses placed after upload reach the texture only with
 * another upload.
 */
#include "engine/render/skin_palette.hpp"

#include <algorithm>

#include "engine/render/bone_pose.hpp"

namespace engine {

skin_palette::~skin_palette() {
    if (tex_ && gl.loaded) gl.DeleteTextures(1, &tex_);
}

void skin_palette::begin_frame() {
    ++frame_;
    used_ = 0;
}

float skin_palette::place(bone_pose& pose) {
    // The stamp makes a repeated call return the first offset without copying the matrices again.
    if (pose.palette_frame_ == frame_) return float(pose.palette_offset_);
    // An empty pose still takes one slot, filled with the identity, so its offset points at a
    // valid matrix.
    const size_t n = std::max<size_t>(pose.matrices.size(), 1);
    if (data_.size() < used_ + n) data_.resize(std::max(used_ + n, data_.size() * 2));
    if (pose.matrices.empty())
        data_[used_] = glm::mat4(1.f);
    else
        std::copy(pose.matrices.begin(), pose.matrices.end(), data_.begin() + std::ptrdiff_t(used_));
    pose.palette_frame_ = frame_;
    pose.palette_offset_ = used_;
    used_ += n;
    return float(pose.palette_offset_);
}

void skin_palette::upload() {
    // Rounds up to whole rows of 256 joints: 300 joints give (300 + 255) / 256 = 2. At least one
    // row is allocated even when nothing was placed.
    const int rows = std::max(1, int((used_ + ROW_JOINTS - 1) / ROW_JOINTS));
    // Whole rows go up, so the last one is padded.
    if (data_.size() < size_t(rows) * ROW_JOINTS) data_.resize(size_t(rows) * ROW_JOINTS, glm::mat4(1.f));
    if (!tex_) gl.GenTextures(1, &tex_);
    gl.BindTexture(GL_TEXTURE_2D, tex_);
    if (rows > rows_) {
        // At least doubling keeps reallocation rare. The old contents are lost, which is harmless
        // because every row in use is sent below.
        rows_ = std::max(rows, rows_ * 2);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, ROW_TEXELS, rows_, 0, GL_RGBA, GL_FLOAT, nullptr);
        // Without mipmaps the default minifying filter would leave the texture incomplete, and
        // 32-bit float texels need nearest sampling in plain ES 3.0.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    if (used_ > 0) gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, ROW_TEXELS, rows, GL_RGBA, GL_FLOAT, data_.data());
}

}  // namespace engine
