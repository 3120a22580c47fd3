// The base of the light nodes: colour, energy, specular factor, shadow flag. The light shines
// along its node's -z. Registers with the renderer while in the tree; hidden lights and
// lights at energy 0 cost nothing.
//   see directional_light, omni_light, spot_light
#pragma once
#include "engine/render/light_item.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class renderer;

class light_3d : public node_3d {
public:
    ~light_3d() override;

    void set_color(const glm::vec3& c) { item_.color = c; }
    const glm::vec3& color() const { return item_.color; }
    void set_energy(float e) { item_.energy = e; }
    float energy() const { return item_.energy; }
    void set_specular(float s) { item_.specular = s; }
    float specular() const { return item_.specular; }
    void set_shadow(bool on) { item_.shadow = on; }
    bool shadow() const { return item_.shadow; }

    const light_item& item() const { return item_; }

protected:
    light_3d(std::string name, light_kind kind) : node_3d(std::move(name)) {
        item_.kind = kind;
        item_.owner = this;
    }
    void enter_tree() override;
    void exit_tree() override;
    light_item item_;

private:
    renderer* renderer_ = nullptr;
};

}  // namespace engine
