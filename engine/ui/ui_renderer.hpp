// Draws the gui's draw list with GL ES 3 through the render module's device: one vertex upload
// per frame and one draw call per batch (the glyph atlas batches all text and shapes; another
// picture, a custom shader or a clip starts a new batch). A clip is a scissor rect; a rounded
// clip (a round map) also fades out what lies past its corners in the default shader. Alpha-blended over whatever the
// framebuffer holds (the 3D frame), without depth.
//   engine::ui_renderer ui_gl(device);
//   ui_gl.init();
//   ui_gl.render(gui.build_frame(), gui.atlas(), {win.drawable_width(), win.drawable_height()});
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/ext/vector_int2.hpp>

#include "engine/platform/gl_api.hpp"
#include "engine/render/shader_program.hpp"

namespace engine {

class gl_device;
class draw_list;
class glyph_atlas;
class ui_shader;
class ui_texture;

class ui_renderer {
public:
    explicit ui_renderer(gl_device& dev);
    ~ui_renderer();
    ui_renderer(const ui_renderer&) = delete;
    ui_renderer& operator=(const ui_renderer&) = delete;

    // False (with error()) when the shaders do not build.
    bool init();
    const std::string& error() const { return error_; }

    // time feeds u_time of custom shaders that leave their own time at 0.
    void render(const draw_list& dl, glyph_atlas* atlas, glm::ivec2 framebuffer, float time = 0);

    // Of the last render() call.
    int draws() const { return draws_; }
    int triangles() const { return triangles_; }

private:
    struct texture_entry {
        GLuint name = 0;
        uint64_t serial = 0, version = 0;
        uint64_t last_frame = 0;
    };
    struct shader_entry {
        std::unique_ptr<shader_program> program;
        bool failed = false;
    };
    gl_device& dev_;
    shader_program base_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint atlas_tex_ = 0;
    int atlas_h_ = 0;
    uint64_t atlas_gen_ = ~0ull;
    std::unordered_map<const ui_texture*, texture_entry> textures_;
    std::unordered_map<uint64_t, shader_entry> shaders_;
    uint64_t frame_ = 0;
    int draws_ = 0, triangles_ = 0;
    std::string error_;

    void upload_atlas(glyph_atlas& a);
    GLuint texture_for(const ui_texture* t);
    shader_program* program_for(const ui_shader* s);
    void drop_stale_textures();
};

}  // namespace engine
