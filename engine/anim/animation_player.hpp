// Plays clips from named libraries on the nodes and bones below its root node (by default
// the player's parent). Clip names are "library/clip"; clips of the library "" play by their
// bare name. Two speeds multiply: the player's speed scale (hit-stop, running faster) and the
// custom speed of one play (a combo step at 1.35, backwards at -1).
//   auto* ap = figur->make_child<engine::animation_player>("AnimationPlayer");
//   ap->add_library("run", lib);
//   ap->play("run/mixamo_com", 0.2);          // cross-fade over 0.2 s
//   ap->set_speed_scale(1.3);
//   ap->animation_finished.connect(this, [](const std::string& name) { ... });
//   ap->set_callback_mode(engine::animation_callback::manual);   // then ap->advance(dt) by hand
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/animation.hpp"
#include "engine/anim/animation_library.hpp"
#include "engine/core/node.hpp"

namespace engine {

class skeleton;
class node_3d;

enum class animation_callback { idle, physics, manual };

class animation_player : public node {
public:
    explicit animation_player(std::string name = "AnimationPlayer") : node(std::move(name)) {}

    // ---- libraries
    void add_library(const std::string& name, std::shared_ptr<animation_library> lib);
    void remove_library(std::string_view name);
    bool has_library(std::string_view name) const;
    std::shared_ptr<animation_library> get_library(std::string_view name) const;
    std::vector<std::string> library_names() const;
    bool has_animation(std::string_view full_name) const;
    std::shared_ptr<animation> get_animation(std::string_view full_name) const;
    std::vector<std::string> animation_names() const;  // full names, libraries in order

    // Track paths are resolved from this node (a path relative to the player; ".." default).
    void set_root_node(std::string path);
    const std::string& root_node() const { return root_path_; }

    // ---- playback
    // Starts `name` ("" resumes the assigned clip). blend < 0 takes default_blend_time.
    // The clip already playing keeps its position (only its custom speed changes); a paused
    // or finished one starts over. Answers false for an unknown clip.
    bool play(std::string_view name = "", double blend = -1, double custom_speed = 1.0, bool from_end = false);
    bool play_backwards(std::string_view name = "", double blend = -1) { return play(name, blend, -1.0, true); }
    void pause();
    // Ends playback: the position goes back to 0 and the bones keep the pose they have; a
    // later play() starts over without blending from the stopped clip.
    void stop();
    // Moves the current clip to `seconds`; with update the pose is applied at once.
    void seek(double seconds, bool update = false);
    // Moves time on by dt (times both speeds) and applies the pose; advance(0) just applies it.
    void advance(double dt);

    bool is_playing() const { return playing_; }
    // The clip playing or paused now, "" once it finished or stopped.
    const std::string& current_animation() const { return current_name_; }
    // The clip last given to play(), kept after it finished.
    const std::string& assigned_animation() const { return assigned_name_; }
    double current_animation_position() const;
    double current_animation_length() const;

    void set_speed_scale(double s) { speed_scale_ = s; }
    double speed_scale() const { return speed_scale_; }
    double custom_speed() const;
    double playing_speed() const { return speed_scale_ * custom_speed(); }
    double default_blend_time = 0.0;

    void set_callback_mode(animation_callback m) { callback_ = m; }
    animation_callback callback_mode() const { return callback_; }

    signal<const std::string&> animation_finished;

protected:
    void enter_tree() override { ++epoch_; }
    void exit_tree() override { ++epoch_; }
    void process(double dt) override;
    void physics_process(double dt) override;

private:
    struct binding {
        int track;
        int target;
    };
    struct playback {
        std::shared_ptr<animation> clip;
        std::string name;
        double pos = 0;
        double speed = 1;
        double blend_total = 0;
        double blend_elapsed = 0;
        uint64_t epoch = ~0ull;
        std::vector<binding> bindings;
        double weight() const { return blend_total > 0 ? std::min(1.0, blend_elapsed / blend_total) : 1.0; }
    };
    struct target {
        node* owner;  // the skeleton or the node
        uint64_t owner_id;
        skeleton* sk;  // for bones
        int bone;
        node_3d* n;  // for nodes
    };
    struct blend_value {
        glm::vec3 pos;
        glm::quat rot;
        glm::vec3 scl;
        uint8_t has;  // bits: 1 position, 2 rotation, 4 scale
    };

    node* resolve_root() const;
    void check_targets();
    void bind(playback& p);
    int target_for(node* n, std::string_view bone);
    bool step(playback& p, double delta);  // true when a clip that does not loop reached its end
    double sample_time(const playback& p) const;
    void apply();
    void apply_direct(playback& p);
    void write(const target& t, const blend_value& v);
    std::shared_ptr<animation> find(std::string_view full_name) const;

    std::vector<std::pair<std::string, std::shared_ptr<animation_library>>> libraries_;
    std::string root_path_ = "..";
    std::vector<playback> fading_;  // older clips still blending out, oldest first
    std::unique_ptr<playback> current_;
    std::string current_name_, assigned_name_;
    bool playing_ = false;
    double speed_scale_ = 1.0;
    animation_callback callback_ = animation_callback::idle;
    uint64_t epoch_ = 0;
    uint64_t removals_seen_ = 0;
    uint64_t targets_epoch_ = 0;
    std::vector<target> targets_;
    std::vector<blend_value> scratch_;
    std::unordered_set<std::string> warned_;
};

}  // namespace engine
