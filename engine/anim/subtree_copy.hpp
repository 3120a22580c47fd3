// Deep copy of a node subtree (the ghost car, a second figure from a built one): names,
// transforms, visibility and groups, skeletons with their pose, meshes with their material
// overrides (meshes and clip libraries stay shared), plain mesh instances, attachments and
// players. A skinned mesh whose skeleton is inside the copied subtree follows the copy's
// skeleton. Other kinds of node come out as plain 3D nodes (or nodes) of the same name.
//   auto geist = engine::duplicate_subtree(*karosserie);
//   parent->add_child(std::move(geist));
#pragma once
#include <memory>

#include "engine/core/node.hpp"

namespace engine {

std::unique_ptr<node> duplicate_subtree(const node& source);

}  // namespace engine
