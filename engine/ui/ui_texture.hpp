// A picture the 2D renderer can draw: RGBA8 pixels kept on the CPU (uploaded on first use and
// again after `touch()`), or a texture name another renderer already owns (a render target).
//   auto tex = std::make_shared<engine::ui_texture>(64, 64);
//   tex->pixels[...] = ...; tex->touch();
//   rect->set_texture(tex);
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class ui_texture {
public:
    ui_texture() : serial(next_serial()) {}
    ui_texture(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 255), serial(next_serial()) {}
    static ui_texture external(unsigned gl_name, int w, int h) {
        ui_texture t;
        t.width = w;
        t.height = h;
        t.external_name = gl_name;
        return t;
    }
    void touch() { ++version; }

    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // RGBA8, rows top to bottom
    uint64_t version = 1;
    unsigned external_name = 0;  // non-zero: drawn as is, never uploaded
    // Tells the renderer's cache apart from a freed texture that had the same address.
    uint64_t serial;

private:
    static uint64_t next_serial() {
        static uint64_t n = 0;
        return ++n;
    }
};

}  // namespace engine
