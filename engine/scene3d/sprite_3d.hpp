// A textured quad in the world, sized by the texture's pixels, optionally facing the camera.
//   auto* s = root->make_child<engine::sprite_3d>("Schild");
//   s->set_texture(engine::texture::load(path));
//   s->set_pixel_size(0.01f);  s->set_billboard(engine::billboard_mode::full);
//   s->set_modulate({1, 1, 1, 0.8f});
#pragma once
#include <memory>

#include "engine/render/standard_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"

namespace engine {

class texture;

class sprite_3d : public mesh_instance {
public:
    explicit sprite_3d(std::string name = "");

    void set_texture(std::shared_ptr<texture> t);
    const std::shared_ptr<texture>& get_texture() const { return material_->albedo_texture; }
    void set_pixel_size(float metres) {
        pixel_size_ = metres;
        rebuild();
    }
    float pixel_size() const { return pixel_size_; }
    void set_billboard(billboard_mode b) { material_->billboard = b; }
    void set_modulate(const glm::vec4& c);
    void set_shaded(bool on) { material_->unshaded = !on; }
    void set_double_sided(bool on) { material_->double_sided = on; }
    void set_no_depth_test(bool on) { material_->no_depth_test = on; }
    standard_material& sprite_material() { return *material_; }

private:
    void rebuild();
    std::shared_ptr<standard_material> material_;
    float pixel_size_ = 0.01f;
};

}  // namespace engine
