/*
 * Connects a scene node to the renderer's single current camera and supplies its view. Entering
 * the tree looks up the renderer and claims the place if it is free; leaving gives it up without
 * naming a successor. renderer_ is a borrowed pointer, held between those two points.
 */
#include "engine/scene3d/camera_3d.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

camera_3d::~camera_3d() {
    // The renderer holds a plain pointer to its camera, which must not outlive this object.
    if (renderer_ && renderer_->camera() == this) renderer_->set_camera(nullptr);
}

void camera_3d::enter_tree() {
    renderer_ = tree() ? tree()->service<renderer>() : nullptr;
    if (renderer_ && !renderer_->camera()) renderer_->set_camera(this);
}

void camera_3d::exit_tree() {
    if (renderer_ && renderer_->camera() == this) renderer_->set_camera(nullptr);
    renderer_ = nullptr;
}

void camera_3d::make_current() {
    // Looks the renderer up here too, in case enter_tree has not stored it. Outside a tree the
    // call does nothing.
    if (!renderer_ && tree()) renderer_ = tree()->service<renderer>();
    if (renderer_) renderer_->set_camera(this);
}

bool camera_3d::is_current() const { return renderer_ && renderer_->camera() == this; }

camera_3d* camera_3d::current(const scene_tree& tree) {
    auto* r = tree.service<renderer>();
    if (!r) return nullptr;
    // Gives null when there is no camera or when the current source is not a camera_3d.
    return dynamic_cast<camera_3d*>(const_cast<camera_source*>(r->camera()));
}

view_params camera_3d::view() const {
    view_params v;
    v.transform = global_transform();
    // Cameras ignore scale: rebuild an orthonormal basis.
    v.transform[0] = glm::vec4(global_basis_x(), 0.f);
    // Only the three axes are replaced; the fourth column keeps the position.
    v.transform[1] = glm::vec4(global_basis_y(), 0.f);
    v.transform[2] = glm::vec4(global_basis_z(), 0.f);
    v.fov_y_degrees = fov_;
    v.near_plane = near_;
    v.far_plane = far_;
    v.offset = offset_;
    return v;
}

bool camera_3d::unproject_to_screen(const glm::vec3& world, float aspect, glm::vec2& out) const {
    view_params v = view();
    glm::vec4 c = v.projection(aspect) * v.view() * glm::vec4(world, 1.f);
    // Dividing by a w of zero or less would give a meaningless or mirrored point.
    if (c.w <= 0.f) return false;
    glm::vec2 ndc = glm::vec2(c) / c.w;
    // Maps -1..1 to 0..1 and flips y: (0.5, 0.5) becomes (0.75, 0.25). Points beside the picture
    // still return true, with values outside 0..1.
    out = {ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f};
    return true;
}

}  // namespace engine
