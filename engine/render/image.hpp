// An RGBA8 picture in memory, top row first: what frame capture returns, what tests compare
// and what the photo saves.
//   engine::image shot = device.read_pixels(0, 0, 320, 180);
//   shot.save_png("/tmp/frame.png");
//   engine::image back = engine::image::load("/tmp/frame.png");   // empty() when unreadable
//   glm::u8vec4 p = shot.at(10, 20);
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class image {
public:
    image() = default;
    image(int w, int h) : width_(w), height_(h), pixels_(size_t(w) * h * 4, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    glm::u8vec4 at(int x, int y) const;
    void set(int x, int y, glm::u8vec4 c);
    // Mean colour (0..1) over a rectangle, clipped to the picture.
    glm::vec4 mean(int x, int y, int w, int h) const;
    glm::vec4 mean() const { return mean(0, 0, width_, height_); }
    // Flips the rows in place (GL's bottom-up order to top-down).
    void flip_rows();

    // Written as PNG through stb_image_write; false when the file cannot be written.
    bool save_png(const std::string& path) const;
    std::vector<uint8_t> encode_png() const;
    static image load(const std::string& path);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
