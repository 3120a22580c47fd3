// What the renderer asks its current camera each frame; camera_3d implements it.
//   class my_camera : public engine::camera_source { view_params view() const override; };
//   renderer.set_camera(&cam);
#pragma once
#include "engine/render/view_params.hpp"

namespace engine {

class camera_source {
public:
    virtual ~camera_source() = default;
    virtual view_params view() const = 0;
};

}  // namespace engine
