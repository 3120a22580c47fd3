// A perspective camera. The current camera of the tree's renderer is what gets drawn; the
// first camera that enters the tree becomes current unless another one is made current.
//   auto* cam = rig->make_child<engine::camera_3d>("Kamera");
//   cam->set_fov(70);  cam->set_far(260);  cam->set_h_offset(0.4f);
//   cam->make_current();
//   engine::camera_3d* now = engine::camera_3d::current(tree);
//   glm::vec3 right = cam->global_basis_x();       // recoil, aiming
#pragma once
#include "engine/render/camera_source.hpp"
#include "engine/scene3d/node_3d.hpp"

namespace engine {

class renderer;
class scene_tree;

class camera_3d : public node_3d, public camera_source {
public:
    explicit camera_3d(std::string name = "") : node_3d(std::move(name)) {}
    ~camera_3d() override;

    void set_fov(float degrees) { fov_ = degrees; }  // vertical
    float fov() const { return fov_; }
    void set_near(float n) { near_ = n; }
    float near_plane() const { return near_; }
    void set_far(float f) { far_ = f; }
    float far_plane() const { return far_; }
    // Picture shift in view units (shoulder offset, shake).
    void set_h_offset(float o) { offset_.x = o; }
    void set_v_offset(float o) { offset_.y = o; }
    float h_offset() const { return offset_.x; }
    float v_offset() const { return offset_.y; }

    void make_current();
    bool is_current() const;
    static camera_3d* current(const scene_tree& tree);

    view_params view() const override;
    // A world point to normalised screen coordinates (0..1, y down); false when behind.
    bool unproject_to_screen(const glm::vec3& world, float aspect, glm::vec2& out) const;

protected:
    void enter_tree() override;
    void exit_tree() override;

private:
    float fov_ = 70.f, near_ = 0.05f, far_ = 260.f;
    glm::vec2 offset_{0.f};
    renderer* renderer_ = nullptr;
};

}  // namespace engine
