/*
 * A blow is kept as an axis, an angle and a start time; modify turns the one spine bone by that
 * angle, scaled with the curve's value for the time passed. skeleton_entered has to pick the bone
 * first, since modify does nothing while it is -1. Once DAUER is over the angle goes back to 0,
 * which means idle.
 */
#include "game/gegner/treffer_biegung.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/skeleton.hpp"
#include "engine/platform/clock.hpp"
#include "game/kampf/gegner_regeln.hpp"

namespace spiel {

int treffer_biegung::wirbel_finden(const engine::skeleton& s) {
    for (const char* name : {"Spine1", "Spine", "mixamorig_Spine1", "mixamorig:Spine1", "Spine2"})
        if (int i = s.find_bone(name); i >= 0) return i;
    for (int i = 0; i < s.bone_count(); ++i) {
        std::string n = s.bone_name(i);
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
        if (n.find("spine") != std::string::npos) return i;
    }
    return -1;
}

void treffer_biegung::skeleton_entered(engine::skeleton& s) { knochen = wirbel_finden(s); }

void treffer_biegung::stoss(const glm::vec3& richtung_welt, float staerke) {
    auto* s = get_skeleton();
    glm::vec3 d = richtung_welt;
    if (s) d = glm::inverse(glm::mat3(s->global_transform())) * richtung_welt;
    // Only the ground direction counts; a purely vertical blow returns below and leaves a running
    // bend as it was.
    d.y = 0.f;
    if (glm::length(d) < 0.01f) return;
    // Up cross direction: a blow along +z gives +x, and a positive turn about +x tips up toward
    // +z.
    achse = glm::normalize(glm::cross(glm::vec3(0.f, 1.f, 0.f), glm::normalize(d)));
    winkel = staerke;
    start_ms = engine::clock::ms_since_start();
}

void treffer_biegung::modify(engine::skeleton& s, double) {
    if (knochen < 0 || knochen >= s.bone_count() || winkel == 0.f) return;
    float t = static_cast<float>(engine::clock::ms_since_start() - start_ms) / 1000.f;
    if (t > DAUER) {
        winkel = 0.f;
        return;
    }
    float k = gegner_regeln::biege_kurve(t);
    // The skeleton-space axis seen from the bone, so the tip follows the blow whatever the pose.
    glm::mat3 m(s.bone_global_pose(knochen));
    // quat_cast needs a pure rotation, so scale is taken out of each column; a near-zero one is
    // left alone to avoid dividing by zero.
    for (int i = 0; i < 3; ++i)
        if (glm::length(m[i]) > 1e-6f) m[i] = glm::normalize(m[i]);
    glm::quat bone_rot = glm::quat_cast(m);
    glm::vec3 lokal = glm::inverse(bone_rot) * achse;
    if (glm::length(lokal) < 1e-6f) return;
    lokal = glm::normalize(lokal);
    const auto& pose = s.bone_pose(knochen);
    // Multiplied on the right, the turn is about the bone's own axes, the space lokal is in.
    s.set_bone_pose_rotation(knochen, pose.rotation * glm::angleAxis(winkel * k, lokal));
}

}  // namespace spiel
