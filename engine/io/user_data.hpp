// The per-user data folder where every save file lives.
//   auto path = engine::user_data::file("einstellungen.cfg");
// Desktop: $XDG_DATA_HOME/vesk3417, else ~/.local/share/vesk3417. Web: WEB_FOLDER, which the page
// keeps in the browser's storage (web/user_storage.js). The folder is not created here;
// atomic_write creates it with the first save.
#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

class user_data {
public:
    static constexpr std::string_view FOLDER_NAME = "vesk3417";
    // Must match the folder web/user_storage.js mounts before the game starts.
    static constexpr std::string_view WEB_FOLDER = "/home/web_user/.local/share/vesk3417";

    static std::filesystem::path folder();
    static std::filesystem::path file(std::string_view name) { return folder() / name; }

    // Tests point the folder at a temporary one; an empty path goes back to the real one.
    static void set_folder_override(std::filesystem::path folder);
};

}  // namespace engine
