// Reads .glb/.gltf and .fbx files (through assimp) into a model_prototype. Lengths come out
// in metres (FBX centimetre units are converted), y up; every node, mesh, material, bone and
// clip keeps its name; clip times are in seconds.
//   std::string err;
//   auto proto = engine::model_importer::load("assets/fahrzeuge/auto.glb", &err);
//   if (!proto) engine::log_warn(err);
#pragma once
#include <memory>
#include <string>

#include "engine/anim/model_prototype.hpp"

namespace engine {

class model_importer {
public:
    // nullptr when the file is missing or unreadable (the reason goes to *error).
    static std::shared_ptr<model_prototype> load(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine
