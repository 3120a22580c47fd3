// The scene's environment (sky, ambient light, fog, glow, depth of field, tone map, ramp).
// While in the tree it is what the renderer draws with; edit settings() at any time.
//   auto* env = root->make_child<engine::world_environment>("Umgebung");
//   env->settings().fog = true;  env->settings().fog_density = 0.0085f;
#pragma once
#include "engine/render/environment_settings.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class renderer;

class world_environment : public node_3d {
public:
    explicit world_environment(std::string name = "") : node_3d(std::move(name)) {}
    ~world_environment() override;
    environment_settings& settings() { return settings_; }
    const environment_settings& settings() const { return settings_; }

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    environment_settings settings_;
    renderer* renderer_ = nullptr;
};

}  // namespace engine
