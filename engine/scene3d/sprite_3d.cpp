/*
 * Draws a texture on a quad through a material of its own, installed as the mesh's override.
 * Texture and pixel size changes go through rebuild(), which replaces the quad; other setters only
 * edit the material.
 */
#include "engine/scene3d/sprite_3d.hpp"

#include "engine/render/primitives.hpp"
#include "engine/render/texture.hpp"

namespace engine {

sprite_3d::sprite_3d(std::string name) : mesh_instance(std::move(name)) {
    material_ = std::make_shared<standard_material>();
    material_->unshaded = true;
    material_->double_sided = true;
    material_->transparency = transparency_mode::alpha_blend;
    material_->cast_shadows = false;
    set_material_override(material_);
    set_cast_shadow(false);
    rebuild();
}

void sprite_3d::set_texture(std::shared_ptr<texture> t) {
    material_->albedo_texture = std::move(t);
    rebuild();
}

void sprite_3d::set_modulate(const glm::vec4& c) { material_->albedo = c; }

// Without a texture it assumes 64 by 64 pixels, 0.64 units square at the default pixel size.
void sprite_3d::rebuild() {
    const texture* t = material_->albedo_texture.get();
    glm::vec2 px = t ? glm::vec2(float(t->width()), float(t->height())) : glm::vec2(64.f);
    set_mesh(primitives::quad(px * pixel_size_));
}

}  // namespace engine
