#include "engine/app/camera_listener.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

void camera_listener::follow(mixer& m, const renderer& r, uint64_t serial_before, double dt) {
    if (!r.camera() || m.listener_serial() != serial_before) {
        has_last_ = false;
        return;
    }
    const glm::mat4 t = r.camera()->view().transform;
    const glm::vec3 p(t[3]);
    // The camera's speed for Doppler; a cut (a jump of more than 50 m in a frame) is no speed.
    glm::vec3 v(0.f);
    if (has_last_ && dt > 0 && glm::length(p - last_position_) < 50.f) v = (p - last_position_) / float(dt);
    last_position_ = p;
    has_last_ = true;
    m.set_listener(p, -glm::vec3(t[2]), glm::vec3(t[1]), v);
}

}  // namespace engine
