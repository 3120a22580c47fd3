// The camera for one frame, as camera_3d hands it to the renderer.
//   engine::view_params v;  v.transform = cam->global_transform();  v.fov_y_degrees = 70;
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct view_params {
    glm::mat4 transform{1.f};  // camera world transform; it looks along its -z
    float fov_y_degrees = 70.f;
    float near_plane = 0.05f;
    float far_plane = 260.f;
    glm::vec2 offset{0.f};  // shifts the picture (shoulder offset, shake), in view units

    glm::mat4 view() const { return glm::inverse(transform); }
    glm::mat4 projection(float aspect) const;
};

}  // namespace engine
