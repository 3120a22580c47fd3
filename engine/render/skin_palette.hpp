// The bone matrices of every skinned mesh drawn in a frame, packed into one float texture, so
// that figures sharing a mesh and material draw as one instanced draw: each instance carries
// the offset of its own pose (in joints) beside its transform. The renderer owns one.
//   palette.begin_frame();
//   float at = palette.place(*pose);      // once per pose and frame; again gives the same offset
//   palette.upload();                     // before drawing
//   bind(UNIT_BONES, palette.texture());  // shaders read joint j of an instance at offset + j
// The texture is ROW_TEXELS wide; a joint is four texels (the matrix columns) in one row.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/gl_api.hpp"

namespace engine {

class bone_pose;

class skin_palette {
public:
    static constexpr int ROW_TEXELS = 1024;
    static constexpr int ROW_JOINTS = ROW_TEXELS / 4;

    skin_palette() = default;
    ~skin_palette();
    skin_palette(const skin_palette&) = delete;
    skin_palette& operator=(const skin_palette&) = delete;

    void begin_frame();
    // The pose's offset in joints in this frame's palette, packed on its first call.
    float place(bone_pose& pose);
    // Sends the packed rows to the texture (grown when needed).
    void upload();
    GLuint texture() const { return tex_; }
    size_t joints() const { return used_; }  // packed this frame

private:
    std::vector<glm::mat4> data_;
    size_t used_ = 0;
    uint64_t frame_ = 0;
    GLuint tex_ = 0;
    int rows_ = 0;
};

}  // namespace engine
