/*
 * Reads, writes, averages and flips RGBA8 pixels and moves them to and from PNG through stb. Pixel
 * access outside the picture is harmless: reads give transparent black and writes are dropped.
 */
#include "engine/render/image.hpp"

#include <algorithm>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

glm::u8vec4 image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void image::set(int x, int y, glm::u8vec4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

glm::vec4 image::mean(int x, int y, int w, int h) const {
    // Clipping comes first and the mean divides by the clipped area: x = -2 with w = 4 averages
    // columns 0 and 1 only.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x1 <= x0 || y1 <= y0) return glm::vec4(0.f);
    glm::dvec4 sum(0.0);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) sum += glm::dvec4(at(i, j));
    return glm::vec4(sum / (255.0 * double(x1 - x0) * double(y1 - y0)));
}

void image::flip_rows() {
    const size_t row = size_t(width_) * 4;
    std::vector<uint8_t> tmp(row);
    // Stops at half the height, or the rows would be swapped back. With 5 rows, 0 and 4 then 1 and
    // 3 trade places and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* a = &pixels_[size_t(y) * row];
        uint8_t* b = &pixels_[size_t(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool image::save_png(const std::string& path) const {
    if (empty()) return false;
    return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

std::vector<uint8_t> image::encode_png() const {
    std::vector<uint8_t> out;
    if (empty()) return out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            auto* d = static_cast<uint8_t*>(data);
            // stb may deliver the file in several pieces, so each one is appended.
            v->insert(v->end(), d, d + size);
        },
        &out, width_, height_, 4, pixels_.data(), width_ * 4);
    return out;
}

image image::load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand any channel count to RGBA, which the copy size below relies on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return {};
    image img(w, h);
    std::memcpy(img.data(), data, size_t(w) * h * 4);
    stbi_image_free(data);
    return img;
}

}  // namespace engine
