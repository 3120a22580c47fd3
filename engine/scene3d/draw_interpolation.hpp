// Draws moving nodes between two fixed steps, so a 30 Hz physics step looks smooth at 60
// frames: before each step it notes the tracked nodes' local transforms; around the drawing it
// puts each one at the mix of that and its present transform by the step fraction, and back
// afterwards. Character bodies track themselves while in a tree that has the service; a
// camera moved in the physics step (a chase camera) is tracked by its owner. A node moved to a
// new place at once is reset, so it is not smeared from where it was.
//   engine::draw_interpolation interp;
//   tree.set_service<engine::draw_interpolation>(&interp);
//   loop.set_interpolation(&interp);
//   engine::draw_interpolation::follow(kamera);   // no-op without the service
//   engine::draw_interpolation::reset(kamera);    // after placing it somewhere new
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/frame_interpolation.hpp"
#include "engine/core/ref.hpp"

namespace engine {

class node_3d;

class draw_interpolation : public frame_interpolation {
public:
    void track(node_3d* n);
    void untrack(const node_3d* n);
    bool tracks(const node_3d* n) const;
    size_t tracked() const { return entries_.size(); }
    // The node is drawn where it is now until the next step.
    void reset_node(const node_3d* n);

    // Through the node's tree; nothing happens without the service.
    static void follow(node_3d* n);
    static void reset(const node_3d* n);

    void before_step() override;
    void begin_draw(double fraction) override;
    void end_draw() override;

private:
    struct pose {
        glm::vec3 position{0.f};
        glm::vec3 rotation{0.f};
        glm::vec3 scale{1.f};
        bool operator==(const pose&) const = default;
    };
    struct entry {
        ref<node_3d> node;
        const node_3d* key = nullptr;
        pose before;
        pose now;  // restored after drawing
        bool noted = false;
        bool snap = true;
        bool moved = false;  // changed for this drawing
    };
    static pose pose_of(const node_3d& n);
    entry* find(const node_3d* n);

    std::vector<entry> entries_;
    bool drawing_ = false;
};

}  // namespace engine
