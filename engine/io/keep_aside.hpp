// The rule for save files that exist but cannot be read: they are kept aside before defaults are
// used, so that a later save never replaces the player's data silently.
//   auto st = engine::load_or_keep_aside(path, [&](std::string_view text) { return parse(text); });
//   if (st == engine::load_status::unreadable) return; // still there and not moved: do not save
// The file is renamed to "<name>.kaputt"; when that exists already, to "<name>.2.kaputt",
// "<name>.3.kaputt" and so on, so an earlier bad file is never overwritten.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

inline constexpr const char* KEPT_ASIDE_SUFFIX = ".kaputt";

// Returns the new path, or nothing when the file could not be moved.
std::optional<std::filesystem::path> keep_aside(const std::filesystem::path& file);

enum class load_status {
    loaded,      // read and understood
    missing,     // no file: a first run
    kept_aside,  // existed but could not be read or understood; now renamed to .kaputt
    unreadable,  // could not be read and could not be moved either: a save would destroy it
};

// Reads the whole file and hands it to parse; when reading or parsing fails, keeps the file aside.
load_status load_or_keep_aside(const std::filesystem::path& file, const std::function<bool(std::string_view)>& parse);

// True when a save may write the file after a load with this result.
constexpr bool may_save_after(load_status s) { return s != load_status::unreadable; }

}  // namespace engine
