// Finds the game's asset files by their name below the asset root, e.g. "klaenge/musik.ogg".
//   if (auto p = engine::asset_lookup::find("vesk_start.png")) load_picture(*p);
//   for (auto& name : engine::asset_lookup::list("klaenge", true)) ...   // "regen.ogg", "stadt/hupe.wav"
// Roots, searched in order: the build's asset folder (generated and copied files), then the
// source asset folder. Listings strip a trailing ".import" and then ".remap" from every name,
// the way an exported build names its converted files, and give each name once.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class asset_lookup {
public:
    static std::vector<std::filesystem::path> roots();
    // Tests use their own folders; an empty list goes back to the built-in roots.
    static void set_roots_override(std::vector<std::filesystem::path> roots);

    // The first root holding a regular file of this name.
    static std::optional<std::filesystem::path> find(std::string_view name);
    static bool exists(std::string_view name) { return find(name).has_value(); }
    // find() for a file the game needs and replaces with a stand-in when it is missing: logs the
    // missing name, once for each name.
    static std::optional<std::filesystem::path> require(std::string_view name);

    // File names in a folder of every root, relative to that folder with '/' between parts,
    // sorted and without repeats; into subfolders too when recursive.
    static std::vector<std::string> list(std::string_view folder, bool recursive = false);

    // "x.ogg.import" -> "x.ogg", "x.tex.remap" -> "x.tex", other names unchanged.
    static std::string plain_name(std::string_view name);
};

}  // namespace engine
