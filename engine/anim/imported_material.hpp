// A material as a model file describes it: name, colours, texture and surface values. The
// model turns it into the renderer's standard material when it is instantiated.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class alpha_mode { opaque, blend, scissor };

struct imported_texture {
    std::string path;             // a file beside the model, when the texture is external
    std::vector<uint8_t> encoded; // the file bytes (png or jpg), when it is embedded
    int width = 0, height = 0;    // set only for raw embedded pixels
    std::vector<uint8_t> rgba;    // raw embedded pixels (rare; assimp's uncompressed form)
};

struct imported_material {
    std::string name;
    glm::vec4 albedo{1.f};
    std::shared_ptr<imported_texture> albedo_texture;
    std::shared_ptr<imported_texture> normal_texture;
    float roughness = 1.f;
    float metallic = 0.f;
    glm::vec3 emission{0.f};
    float emission_energy = 1.f;
    alpha_mode alpha = alpha_mode::opaque;
    float alpha_cutoff = 0.5f;
    bool double_sided = false;
};

} // namespace engine
