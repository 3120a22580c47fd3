// Reads the GLSL files below assets/shader once and keeps them (the same files serve the
// browser build, packed into its file system).
//   const std::string& src = engine::shader_files::get("scene.frag.glsl");   // "" when missing
//   engine::shader_files::set_folder("/other/shaders");                       // tests, tools
#pragma once
#include <string>
#include <string_view>

namespace engine::shader_files {

const std::string& get(std::string_view file);
void set_folder(std::string folder);
const std::string& folder();

} // namespace engine::shader_files
