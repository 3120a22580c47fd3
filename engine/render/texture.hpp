// A 2D texture made from pixels (an image, code-built pixel buffers or a PNG file), uploaded on
// first use. Shared by materials through std::shared_ptr.
//   auto t = engine::texture::from_image(engine::image::load(path), {.repeat = true});
//   auto disc = engine::texture::radial_gradient(64);       // soft particle disc
//   GLuint id = t->gl_id();                                  // uploads when needed
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/gl_api.hpp"
#include "engine/render/image.hpp"

namespace engine {

struct texture_options {
    bool repeat = false;
    bool linear = true;
    bool mipmaps = true;
};

class texture {
public:
    texture() = default;
    ~texture();
    texture(const texture&) = delete;
    texture& operator=(const texture&) = delete;

    static std::shared_ptr<texture> from_image(image img, texture_options o = {});
    // nullptr when the file is missing or unreadable (callers treat textures as optional).
    static std::shared_ptr<texture> load(const std::string& path, texture_options o = {});
    // White disc fading to transparent at the rim.
    static std::shared_ptr<texture> radial_gradient(int size = 64);
    // Wraps a texture made elsewhere (a glyph atlas); not deleted here.
    static std::shared_ptr<texture> wrap(GLuint id, int w, int h);

    int width() const { return width_; }
    int height() const { return height_; }
    const image& pixels() const { return image_; }
    // Replace the pixels; uploaded again on next use.
    void set_image(image img);
    // Replace rows [y0, y1) with `rgba` (their width x 4 bytes a row); on the next use only those
    // rows go to the GPU, unless the whole image has not been uploaded yet.
    void update_rows(int y0, int y1, const uint8_t* rgba);
    GLuint gl_id();
    bool needs_upload() const { return (dirty_ || rows_y1_ > rows_y0_) && owned_ && !image_.empty(); }
    // Bytes sent to the GPU so far, whole uploads and row updates together.
    uint64_t uploaded_bytes() const { return uploaded_bytes_; }
    // Whole uploads of any texture so far in this process (a warm-up leaves none for later).
    static uint64_t whole_uploads();

private:
    image image_;
    texture_options options_;
    int width_ = 0, height_ = 0;
    GLuint id_ = 0;
    bool dirty_ = true;
    bool owned_ = true;
    int rows_y0_ = 0, rows_y1_ = 0;  // rows changed since the last upload
    uint64_t uploaded_bytes_ = 0;
};

}  // namespace engine
