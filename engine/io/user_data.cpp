#include "engine/io/user_data.hpp"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

std::filesystem::path& override_folder() {
    static std::filesystem::path p;
    return p;
}

std::filesystem::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

} // namespace

void user_data::set_folder_override(std::filesystem::path folder) {
    override_folder() = std::move(folder);
}

std::filesystem::path user_data::folder() {
    if (!override_folder().empty()) return override_folder();
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / FOLDER_NAME;
    return home_folder() / ".local" / "share" / FOLDER_NAME;
}

} // namespace engine
