// An animation clip: position, rotation and scale tracks on node or bone paths, with keys.
// A track path is "node/path" (a node property) or "node/path:bone" (a bone of the skeleton
// at node/path), relative to the player's root node.
//   auto clip = std::make_shared<engine::animation>("winken", 1.2f);
//   int t = clip->add_track(engine::track_type::rotation, "Armature/Skeleton:mixamorig:RightArm");
//   clip->insert_key(t, 0.0f, glm::quat(1, 0, 0, 0));
//   clip->set_loop_mode(engine::loop_mode::linear);
//   auto copy = std::make_shared<engine::animation>(*clip);   // deep copy: clips are plain values
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

enum class track_type { position, rotation, scale };
enum class loop_mode { none, linear, pingpong };
enum class interpolation { nearest, linear };

struct animation_track {
    track_type type = track_type::position;
    std::string path;
    interpolation interp = interpolation::linear;
    std::vector<float> times;        // ascending
    std::vector<glm::vec3> vectors;  // position and scale keys
    std::vector<glm::quat> rotations;

    size_t key_count() const { return times.size(); }
    // The part before the first ':' (the node) and after it (the bone, may be empty).
    std::string_view node_path() const;
    std::string_view subname() const;
    bool has_subname() const { return path.find(':') != std::string::npos; }
};

class animation {
public:
    explicit animation(std::string name = "", float length = 1.0f) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    float length() const { return length_; }
    void set_length(float l) { length_ = l < 0 ? 0 : l; }
    loop_mode get_loop_mode() const { return loop_; }
    void set_loop_mode(loop_mode m) { loop_ = m; }

    // ---- tracks
    int add_track(track_type type, std::string path);
    void remove_track(int i);
    int track_count() const { return static_cast<int>(tracks_.size()); }
    int find_track(std::string_view path, track_type type) const;  // -1 when absent
    animation_track& track(int i) { return tracks_[i]; }
    const animation_track& track(int i) const { return tracks_[i]; }
    const std::vector<animation_track>& tracks() const { return tracks_; }
    void set_track_path(int i, std::string path) { tracks_[i].path = std::move(path); }
    const std::string& track_path(int i) const { return tracks_[i].path; }

    // ---- keys (kept sorted by time; a key at an existing time replaces it)
    void insert_key(int track, float time, const glm::vec3& v);
    void insert_key(int track, float time, const glm::quat& q);
    int key_count(int track) const { return static_cast<int>(tracks_[track].times.size()); }
    float key_time(int track, int key) const { return tracks_[track].times[key]; }
    glm::vec3 key_vector(int track, int key) const { return tracks_[track].vectors[key]; }
    glm::quat key_rotation(int track, int key) const { return tracks_[track].rotations[key]; }
    void set_key_vector(int track, int key, const glm::vec3& v) { tracks_[track].vectors[key] = v; }
    void set_key_rotation(int track, int key, const glm::quat& q) { tracks_[track].rotations[key] = q; }

    // ---- sampling at a time in seconds (clamped to the keys; no keys gives the fallback)
    glm::vec3 sample_vector(int track, float t, const glm::vec3& fallback = glm::vec3(0)) const;
    glm::quat sample_rotation(int track, float t, const glm::quat& fallback = glm::quat(1, 0, 0, 0)) const;

private:
    size_t key_slot(animation_track& tr, float time, bool& replaced);

    std::string name_;
    float length_;
    loop_mode loop_ = loop_mode::none;
    std::vector<animation_track> tracks_;
};

// Key lookup shared by the sampler and the player: index i with times[i] <= t < times[i+1]
// and the blend factor between them.
struct key_pair {
    size_t a = 0, b = 0;
    float f = 0;
};
key_pair find_keys(const std::vector<float>& times, float t, interpolation interp);

}  // namespace engine
