// Re-aiming clips made for one rig at another figure's skeleton, and pinning clips in place.
// Bone names of the usual rig start with "mixamorig" (maybe with digits) and "_" or ":";
// that part is replaced by the prefix of the figure's own bones.
//   std::string prefix = engine::bone_prefix(*sk);                 // "mixamorig_" or ""
//   auto lib2 = engine::retarget_library(*lib, engine::track_node_path(*figur, *sk), prefix);
//   auto fest = engine::pin_in_place(*lib2);                       // hips keep x and z
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_library.hpp"

namespace engine {

class node;
class skeleton;

// The path from `from` to `to` as a track path ("Armature/Skeleton"; ".." steps when `to` is
// not below `from`; "" when they are the same node or not in one tree).
std::string track_node_path(const node& from, const node& to);

// What precedes "Hips" in the first bone whose name ends with "Hips"; "" when there is none.
std::string bone_prefix(const skeleton& s);
// A leading "mixamorig", optional digits and one "_" or ":" replaced by prefix; other names stay.
std::string retarget_bone_name(std::string_view bone, std::string_view prefix);
// Deep copies of every clip: each "node:bone" track becomes "skeleton_path:renamed bone";
// tracks without a colon stay as they are.
std::shared_ptr<animation_library> retarget_library(const animation_library& lib, std::string_view skeleton_path,
                                                    std::string_view prefix);
// Deep copies in which every position track whose path ends with "Hips" holds the x and z of
// its first key in all keys (y kept), so the clip plays on the spot.
std::shared_ptr<animation_library> pin_in_place(const animation_library& lib);

}  // namespace engine
