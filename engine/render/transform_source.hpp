// Where a draw item or a light takes its world transform and visibility from. The renderer reads
// it every frame without knowing what kind of object moves it; scene nodes implement it.
//   item.owner = this;   // a node_3d: its global transform places the item's instances
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class transform_source {
public:
    virtual const glm::mat4& world_transform() const = 0;
    // Changes whenever the world transform does, so cached bounds can be kept.
    virtual uint64_t world_version() const = 0;
    virtual bool shown() const = 0;

protected:
    ~transform_source() = default;
};

}  // namespace engine
