/*
 * Keeps pixels on the CPU and copies them to GL lazily. set_image marks the whole picture as
 * changed and update_rows marks a range of rows; gl_id then sends whichever is pending and clears
 * the marks. Wrapped textures skip all of this, because they are not owned and so never need an
 * upload.
 */
#include "engine/render/texture.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

texture::~texture() {
    if (id_ && owned_ && gl.loaded) gl.DeleteTextures(1, &id_);
}

std::shared_ptr<texture> texture::from_image(image img, texture_options o) {
    auto t = std::make_shared<texture>();
    t->options_ = o;
    t->set_image(std::move(img));
    return t;
}

// Loaded textures are not cached: each successful call reads the file and makes a new texture.
std::shared_ptr<texture> texture::load(const std::string& path, texture_options o) {
    image img = image::load(path);
    if (img.empty()) {
        // Callers draw on without the picture; the log says so, once for each file.
        static std::set<std::string, std::less<>> told;
        if (told.insert(path).second) log_warn("picture missing or unreadable, drawn without it: " + path);
        return nullptr;
    }
    return from_image(std::move(img), o);
}

std::shared_ptr<texture> texture::radial_gradient(int size) {
    image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, mapped to -1..1. In a 4 pixel image x = 1 gives 1.5 / 4 *
            // 2 - 1 = -0.25.
            float dx = (float(x) + 0.5f) / float(size) * 2.f - 1.f;
            float dy = (float(y) + 0.5f) / float(size) * 2.f - 1.f;
            float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
            // The smoothstep curve a * a * (3 - 2a) softens both the middle and the rim. At (1, 1)
            // of that 4 pixel image a is about 0.646 and alpha 182; in the corners a is clamped to
            // 0.
            img.set(x, y, {255, 255, 255, uint8_t(std::lround(a * a * (3.f - 2.f * a) * 255.f))});
        }
    return from_image(std::move(img), {.repeat = false, .linear = true, .mipmaps = true});
}

std::shared_ptr<texture> texture::wrap(GLuint id, int w, int h) {
    auto t = std::make_shared<texture>();
    t->id_ = id;
    t->width_ = w;
    t->height_ = h;
    t->dirty_ = false;
    // Not owned: the destructor leaves the id alone and gl_id returns it as it is.
    t->owned_ = false;
    return t;
}

void texture::set_image(image img) {
    image_ = std::move(img);
    width_ = image_.width();
    height_ = image_.height();
    // The size may have changed, so the GL storage must be made anew and a row update will not do.
    dirty_ = true;
}

void texture::update_rows(int y0, int y1, const uint8_t* rgba) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, height_);
    if (y1 <= y0 || image_.empty()) return;
    const size_t row = size_t(width_) * 4;
    std::memcpy(image_.data() + size_t(y0) * row, rgba, size_t(y1 - y0) * row);
    // One range covers all pending changes: rows 2 to 4 and then 10 to 12 become 2 to 12, and the
    // rows between are sent again too.
    if (rows_y1_ > rows_y0_) {
        rows_y0_ = std::min(rows_y0_, y0);
        rows_y1_ = std::max(rows_y1_, y1);
    } else {
        rows_y0_ = y0;
        rows_y1_ = y1;
    }
}

namespace {
std::atomic<uint64_t> g_whole_uploads{0};
}  // namespace

uint64_t texture::whole_uploads() { return g_whole_uploads.load(); }

// An upload leaves this texture bound on the active unit, replacing what was bound there.
GLuint texture::gl_id() {
    if (!needs_upload()) return id_;
    // The marks stay set, so the upload happens on a later call once GL is loaded.
    if (!gl.loaded) return id_;
    // Sending rows alone needs storage of the right size, which holds only when no whole upload is
    // pending.
    if (!dirty_ && id_) {
        gl.BindTexture(GL_TEXTURE_2D, id_);
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, rows_y0_, width_, rows_y1_ - rows_y0_, GL_RGBA, GL_UNSIGNED_BYTE,
                         image_.data() + size_t(rows_y0_) * size_t(width_) * 4);
        // The smaller levels are derived from the full one and would otherwise still show the old
        // rows.
        if (options_.mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
        uploaded_bytes_ += uint64_t(rows_y1_ - rows_y0_) * uint64_t(width_) * 4;
        rows_y0_ = rows_y1_ = 0;
        return id_;
    }
    if (!id_) gl.GenTextures(1, &id_);
    gl.BindTexture(GL_TEXTURE_2D, id_);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, image_.data());
    uploaded_bytes_ += uint64_t(width_) * uint64_t(height_) * 4;
    g_whole_uploads++;
    // The whole image already contained the changed rows.
    rows_y0_ = rows_y1_ = 0;
    GLint mag = options_.linear ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter is chosen only when mipmaps are generated; without them it would leave the
    // texture incomplete.
    GLint min = options_.mipmaps ? (options_.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    GLint wrap_mode = options_.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap_mode);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap_mode);
    if (options_.mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
    return id_;
}

}  // namespace engine
