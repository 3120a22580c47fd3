// Lets the mixer hear from wherever the renderer's current camera is (the heroine's, a chase
// camera, a scene camera) unless a listener node placed the ear itself this frame.
//   engine::camera_listener ear;
//   uint64_t before = mixer.listener_serial();
//   loop.iteration(dt);
//   ear.follow(mixer, renderer, before, dt);
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class mixer;
class renderer;

class camera_listener {
public:
    // `serial_before` is the mixer's listener_serial() from before the frame's process pass.
    void follow(mixer& m, const renderer& r, uint64_t serial_before, double dt);

private:
    glm::vec3 last_position_{0.f};
    bool has_last_ = false;
};

}  // namespace engine
