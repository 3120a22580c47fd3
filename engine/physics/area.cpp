/*
 * Answers from the node ids in inside_; an id that no longer resolves to a collision_object is
 * left out of the list.
 */
#include "engine/physics/area.hpp"

#include <algorithm>

namespace engine {

std::vector<collision_object*> area::overlapping_bodies() const {
    std::vector<collision_object*> out;
    for (uint64_t id : inside_)
        if (auto* b = dynamic_cast<collision_object*>(object_registry::find(id))) out.push_back(b);
    return out;
}

bool area::overlaps(const collision_object* body) const {
    return body && std::find(inside_.begin(), inside_.end(), body->id()) != inside_.end();
}

}  // namespace engine
