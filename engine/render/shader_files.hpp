// Reads the GLSL files below assets/shader once and keeps them (the same files serve the
// browser build, packed into its file system).
//   const std::string& src = engine::shader_files::get("scene.frag.glsl");   // "" when missing
//   engine::shader_files::set_folder("/other/shaders");                       // tests, tools
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine::shader_files {

// The files without which nothing of the world can be drawn.
inline constexpr std::array<std::string_view, 8> CORE{
    "frame_block.glsl",     "scene.vert.glsl", "scene.frag.glsl", "standard_material.glsl",
    "fullscreen.vert.glsl", "sky.vert.glsl",   "sky.frag.glsl",   "composite.frag.glsl"};

// A missing file is logged as an error once and gives "".
const std::string& get(std::string_view file);
// The CORE files that are missing or empty.
std::vector<std::string> missing_core();
void set_folder(std::string folder);
const std::string& folder();

}  // namespace engine::shader_files
