// A body moved by code: set a velocity, call move_and_slide() once per physics step, read what
// it touched. It sweeps its shape (never tunnels), slides along what it hits, tells floors from
// walls and ceilings by the floor angle, snaps down onto the floor when walking down slopes,
// and first pushes itself out of anything it was left inside.
//   void physics_process(double dt) override {
//       auto v = velocity(); v.y -= 9.8f * dt; set_velocity(v);
//       move_and_slide();
//       if (is_on_floor()) ...;  for (auto& c : slide_collisions()) c.collider.get();
//   }
// To place it somewhere else at once, use teleport() rather than set_position(), so that
// drawing does not smear it from the old place to the new.
#pragma once
#include <vector>

#include "engine/physics/collision_object.hpp"
#include "engine/physics/physics_query.hpp"

namespace engine {

class character_body : public collision_object {
public:
    explicit character_body(std::string name = "");

    const glm::vec3& velocity() const { return velocity_; }
    void set_velocity(const glm::vec3& v) { velocity_ = v; }
    const glm::vec3& up_direction() const { return up_; }
    void set_up_direction(const glm::vec3& up);
    float floor_max_angle() const { return floor_max_angle_; }  // radians, 45° by default
    void set_floor_max_angle(float radians) { floor_max_angle_ = radians; }
    float floor_snap_length() const { return floor_snap_length_; }
    void set_floor_snap_length(float metres) { floor_snap_length_ = metres < 0 ? 0 : metres; }
    int max_slides() const { return max_slides_; }
    void set_max_slides(int n) { max_slides_ = n < 1 ? 1 : n; }
    float safe_margin() const { return safe_margin_; }
    void set_safe_margin(float metres);
    // Standing still on a slope does not slide down it.
    bool floor_stop_on_slope() const { return stop_on_slope_; }
    void set_floor_stop_on_slope(bool on) { stop_on_slope_ = on; }

    // Moves by velocity × the tree's scaled physics step. Velocity loses what walls, ceilings
    // and the floor took away. Returns whether anything was hit.
    bool move_and_slide();
    bool move_and_slide(double dt);

    bool is_on_floor() const { return on_floor_; }
    bool is_on_wall() const { return on_wall_; }
    bool is_on_ceiling() const { return on_ceiling_; }
    const glm::vec3& floor_normal() const { return floor_normal_; }
    const glm::vec3& wall_normal() const { return wall_normal_; }
    // The contacts of the last move, in the order they happened.
    const std::vector<physics_hit>& slide_collisions() const { return collisions_; }
    // The velocity actually achieved by the last move.
    const glm::vec3& real_velocity() const { return real_velocity_; }

    // Puts the body there at once, with no smoothing from where it was.
    void teleport(const glm::vec3& global_position);
    // For drawing between physics steps: the position before the last move (or teleport).
    const glm::vec3& previous_position() const { return previous_position_; }
    glm::vec3 interpolated_position(float fraction) const;

protected:
    // Joins the tree's draw_interpolation (when it has one) so it is drawn between steps.
    void enter_tree() override;
    void exit_tree() override;
    float inflate() const override { return safe_margin_; }
    void configure(btCollisionObject& o) override;

private:
    struct move_state;
    void recover(move_state& m);
    bool sweep(move_state& m, const glm::vec3& motion, physics_hit& hit, glm::vec3& travel);
    void snap_to_floor(move_state& m);
    bool is_floor(const glm::vec3& n) const;
    bool is_ceiling(const glm::vec3& n) const;

    glm::vec3 velocity_{0.f};
    glm::vec3 up_{0.f, 1.f, 0.f};
    float floor_max_angle_;
    float floor_snap_length_ = 0.1f;
    int max_slides_ = 4;
    float safe_margin_ = 0.01f;
    bool stop_on_slope_ = true;

    bool on_floor_ = false, on_wall_ = false, on_ceiling_ = false;
    glm::vec3 floor_normal_{0.f, 1.f, 0.f};
    glm::vec3 wall_normal_{0.f};
    std::vector<physics_hit> collisions_;
    glm::vec3 real_velocity_{0.f};
    glm::vec3 previous_position_{0.f};
};

}  // namespace engine
