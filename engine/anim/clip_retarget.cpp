/*
 * Rewrites the track paths of copied clips so they address another skeleton, and can hold the hips
 * in place. Source clips stay untouched because each one is copied before its tracks are changed.
 */
#include "engine/anim/clip_retarget.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/anim/skeleton.hpp"

namespace engine {

// Climbs from `from` to the first node that is also an ancestor of `to`, or `to` itself, counting
// ".." steps, then walks down. For a player beside "Armature", the path to its child "Skeleton" is
// "../Armature/Skeleton".
std::string track_node_path(const node& from, const node& to) {
    std::vector<const node*> up;  // from `to` up to the root
    for (const node* n = &to; n; n = n->parent()) up.push_back(n);
    int ups = 0;
    for (const node* a = &from; a; a = a->parent(), ++ups) {
        auto it = std::find(up.begin(), up.end(), a);
        if (it == up.end()) continue;
        std::string path;
        for (int i = 0; i < ups; ++i) path += path.empty() ? ".." : "/..";
        // The reversed iterator starts one below the common ancestor, so that node's own name
        // stays out of the path.
        for (auto d = std::make_reverse_iterator(it); d != up.rend(); ++d)
            path += (path.empty() ? "" : "/") + (*d)->name();
        return path;
    }
    return "";
}

std::string bone_prefix(const skeleton& s) {
    int i = s.find_bone_ending_with("Hips");
    if (i < 0) return "";
    const std::string& n = s.bone_name(i);
    // Cuts the four letters of "Hips": "mixamorig_Hips" gives "mixamorig_", and a bare "Hips"
    // gives "".
    return n.substr(0, n.size() - 4);
}

std::string retarget_bone_name(std::string_view bone, std::string_view prefix) {
    constexpr std::string_view RIG = "mixamorig";
    if (!bone.starts_with(RIG)) return std::string(bone);
    size_t i = RIG.size();
    while (i < bone.size() && std::isdigit(static_cast<unsigned char>(bone[i]))) ++i;
    // Without a separator the name is left whole. With prefix "", "mixamorig1:Spine" becomes
    // "Spine".
    if (i >= bone.size() || (bone[i] != '_' && bone[i] != ':')) return std::string(bone);
    return std::string(prefix) + std::string(bone.substr(i + 1));
}

std::shared_ptr<animation_library> retarget_library(const animation_library& lib, std::string_view skeleton_path,
                                                    std::string_view prefix) {
    auto out = std::make_shared<animation_library>();
    for (auto& [name, clip] : lib.entries()) {
        auto copy = std::make_shared<animation>(*clip);
        for (int t = 0; t < copy->track_count(); ++t) {
            const animation_track& tr = copy->track(t);
            if (!tr.has_subname()) continue;
            std::string path = std::string(skeleton_path) + ":" + retarget_bone_name(tr.subname(), prefix);
            copy->set_track_path(t, std::move(path));
        }
        out->add(name, copy);
    }
    return out;
}

std::shared_ptr<animation_library> pin_in_place(const animation_library& lib) {
    auto out = std::make_shared<animation_library>();
    for (auto& [name, clip] : lib.entries()) {
        auto copy = std::make_shared<animation>(*clip);
        for (int t = 0; t < copy->track_count(); ++t) {
            animation_track& tr = copy->track(t);
            if (tr.type != track_type::position || tr.vectors.empty() || !std::string_view(tr.path).ends_with("Hips"))
                continue;
            glm::vec3 first = tr.vectors[0];
            // A first key of (1, 2, 3) turns a later (5, 6, 7) into (1, 6, 3), so the vertical bob
            // survives.
            for (auto& v : tr.vectors) v = {first.x, v.y, first.z};
        }
        out->add(name, copy);
    }
    return out;
}

}  // namespace engine
