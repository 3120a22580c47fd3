/*
 * Works out the save folder afresh at each call: first the override, then on the web a fixed path,
 * elsewhere XDG_DATA_HOME or the home folder.
 */
#include "engine/io/user_data.hpp"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>

namespace engine {
namespace {

// An empty path means no override is set.
std::filesystem::path& override_folder() {
    static std::filesystem::path p;
    return p;
}

#ifndef __EMSCRIPTEN__
std::filesystem::path home_folder() {
    // An empty HOME counts as unset; then the password database is asked, and last the working
    // directory is used.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}
#endif

}  // namespace

void user_data::set_folder_override(std::filesystem::path folder) { override_folder() = std::move(folder); }

std::filesystem::path user_data::folder() {
    if (!override_folder().empty()) return override_folder();
#ifdef __EMSCRIPTEN__
    return std::filesystem::path(WEB_FOLDER);
#else
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::filesystem::path(xdg) / FOLDER_NAME;
    return home_folder() / ".local" / "share" / FOLDER_NAME;
#endif
}

}  // namespace engine
