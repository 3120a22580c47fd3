/*
 * Reads shader sources from one folder on first request and serves them from a map shared by the
 * whole process afterwards. get() takes the path from folder(), which searches for a default only
 * while none is set. set_folder() empties the map, so references obtained from get() before that
 * call dangle and must be fetched again.
 */
#include "engine/render/shader_files.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.hpp"

namespace engine::shader_files {

namespace {

std::string& folder_ref() {
    static std::string f;
    return f;
}

std::map<std::string, std::string, std::less<>>& cache() {
    static std::map<std::string, std::string, std::less<>> c;
    return c;
}

std::string default_folder() {
    // The build copy first (installed layout), then the source tree (development).
    for (const char* base : {VESK_BUILD_ASSETS, VESK_SOURCE_ASSETS, "assets"}) {
        std::filesystem::path p = std::filesystem::path(base) / "shader";
        std::error_code ec;
        // One known file stands for the whole folder. With the error_code overload a failed probe
        // counts as absent instead of throwing.
        if (std::filesystem::exists(p / "scene.frag.glsl", ec)) return p.string();
    }
    return "assets/shader";
}

}  // namespace

void set_folder(std::string f) {
    folder_ref() = std::move(f);
    cache().clear();
}

const std::string& folder() {
    if (folder_ref().empty()) folder_ref() = default_folder();
    return folder_ref();
}

const std::string& get(std::string_view file) {
    auto& c = cache();
    if (auto it = c.find(file); it != c.end()) return it->second;
    std::ifstream in(std::filesystem::path(folder()) / std::string(file), std::ios::binary);
    std::string text;
    if (in) {
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    } else {
        log_error("shader file missing: " + std::string(file));
    }
    // A missing file is stored as "" too, so later calls neither retry nor log. Map nodes stay
    // put, so references returned earlier survive this insertion.
    return c.emplace(std::string(file), std::move(text)).first->second;
}

std::vector<std::string> missing_core() {
    std::vector<std::string> out;
    for (std::string_view f : CORE)
        if (get(f).empty()) out.emplace_back(f);
    return out;
}

}  // namespace engine::shader_files
