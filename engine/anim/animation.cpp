/*
 * Stores animation keys and samples them at a given time. A track keeps its times sorted, with a
 * value array parallel to them. Inserting goes through key_slot, which places the time and tells
 * the caller where the value belongs; sampling goes through find_keys, which returns two key
 * indices and a blend factor.
 */
#include "engine/anim/animation.hpp"

#include <algorithm>

namespace engine {

std::string_view animation_track::node_path() const {
    std::string_view p = path;
    size_t c = p.find(':');
    return c == std::string_view::npos ? p : p.substr(0, c);
}

// Only the first colon splits, so "Armature/Skeleton:mixamorig:RightArm" gives
// "mixamorig:RightArm". The view points into path and is invalid once path changes.
std::string_view animation_track::subname() const {
    std::string_view p = path;
    size_t c = p.find(':');
    return c == std::string_view::npos ? std::string_view{} : p.substr(c + 1);
}

int animation::add_track(track_type type, std::string path) {
    animation_track t;
    t.type = type;
    t.path = std::move(path);
    tracks_.push_back(std::move(t));
    return track_count() - 1;
}

// Later tracks move down by one, so indices held by callers must be looked up again.
void animation::remove_track(int i) {
    if (i >= 0 && i < track_count()) tracks_.erase(tracks_.begin() + i);
}

int animation::find_track(std::string_view path, track_type type) const {
    for (int i = 0; i < track_count(); ++i)
        if (tracks_[i].type == type && tracks_[i].path == path) return i;
    return -1;
}

// A new time is inserted here already, so the caller must insert its value at the returned index.
// Times {0, 1} with 0.5 give index 1.
size_t animation::key_slot(animation_track& tr, float time, bool& replaced) {
    auto it = std::lower_bound(tr.times.begin(), tr.times.end(), time);
    size_t i = static_cast<size_t>(it - tr.times.begin());
    replaced = it != tr.times.end() && *it == time;
    if (!replaced) tr.times.insert(it, time);
    return i;
}

void animation::insert_key(int track, float time, const glm::vec3& v) {
    auto& tr = tracks_[track];
    bool replaced;
    size_t i = key_slot(tr, time, replaced);
    if (replaced)
        tr.vectors[i] = v;
    else
        tr.vectors.insert(tr.vectors.begin() + i, v);
}

void animation::insert_key(int track, float time, const glm::quat& q) {
    auto& tr = tracks_[track];
    bool replaced;
    size_t i = key_slot(tr, time, replaced);
    if (replaced)
        tr.rotations[i] = q;
    else
        tr.rotations.insert(tr.rotations.begin() + i, q);
}

key_pair find_keys(const std::vector<float>& times, float t, interpolation interp) {
    key_pair k;
    size_t n = times.size();
    // Zero keys also return indices 0, so the samplers check for an empty value array first.
    if (n <= 1 || t <= times[0]) return k;
    if (t >= times[n - 1]) {
        k.a = k.b = n - 1;
        return k;
    }
    // The early returns guarantee a key on both sides. Times {0, 1, 3} with t = 1.5 give a = 1, b
    // = 2 and f = 0.25.
    size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    k.a = hi - 1;
    k.b = hi;
    if (interp == interpolation::linear) {
        float span = times[k.b] - times[k.a];
        k.f = span > 0 ? (t - times[k.a]) / span : 0.f;
    } else {
        // Holds the earlier key until the next one is reached, even when the next is closer.
        k.b = k.a;
    }
    return k;
}

glm::vec3 animation::sample_vector(int track, float t, const glm::vec3& fallback) const {
    const auto& tr = tracks_[track];
    if (tr.vectors.empty()) return fallback;
    key_pair k = find_keys(tr.times, t, tr.interp);
    return glm::mix(tr.vectors[k.a], tr.vectors[k.b], k.f);
}

glm::quat animation::sample_rotation(int track, float t, const glm::quat& fallback) const {
    const auto& tr = tracks_[track];
    if (tr.rotations.empty()) return fallback;
    key_pair k = find_keys(tr.times, t, tr.interp);
    return glm::slerp(tr.rotations[k.a], tr.rotations[k.b], k.f);
}

}  // namespace engine
