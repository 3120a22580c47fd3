// Where the game hears from: put one under the active camera. Each frame it hands its world
// position, its view (local -z), its up axis and its speed (measured on physics steps) to the
// mixer.
//   auto* ohr = camera->make_child<engine::audio_listener_3d>("Ohr");
#pragma once
#include <string>

#include "engine/scene3d/node_3d.hpp"

namespace engine {

class audio_listener_3d : public node_3d {
public:
    explicit audio_listener_3d(std::string name = "") : node_3d(std::move(name)) {
        set_process_mode(process_mode::always);
    }
    const glm::vec3& velocity() const { return velocity_; }
    // Sends the current pose now (the tree does it every frame).
    void update_mixer();

protected:
    void enter_tree() override;
    void process(double dt) override;
    void physics_process(double dt) override;

private:
    glm::vec3 velocity_{0.f};
    glm::vec3 last_position_{0.f};
    bool has_last_ = false;
};

}  // namespace engine
