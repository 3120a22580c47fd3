/*
 * Renames a save file that failed to load to a free name beside it and tells the caller how the
 * load ended. load_or_keep_aside reads and parses, and falls back on keep_aside for a failed read
 * as well as for rejected text.
 */
#include "engine/io/keep_aside.hpp"

#include <cstdio>
#include <string>

#include "engine/core/log.hpp"
#include "engine/io/file_io.hpp"

namespace engine {

std::optional<std::filesystem::path> keep_aside(const std::filesystem::path& file) {
    constexpr int MAX_KEPT = 1000;
    for (int n = 1; n <= MAX_KEPT; ++n) {
        std::filesystem::path target = file;
        if (n > 1) {
            target += ".";
            target += std::to_string(n);
        }
        target += KEPT_ASIDE_SUFFIX;
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link also counts as a taken name.
        // rename would replace an existing file.
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
        if (std::rename(file.c_str(), target.c_str()) != 0) {
            log_warn("could not keep unreadable file aside: " + file.string());
            return std::nullopt;
        }
        log_warn("unreadable file kept as " + target.string());
        return target;
    }
    log_warn("too many kept files beside " + file.string());
    return std::nullopt;
}

load_status load_or_keep_aside(const std::filesystem::path& file, const std::function<bool(std::string_view)>& parse) {
    read_result r = read_whole_file(file);
    if (r.status == read_status::missing) return load_status::missing;
    if (r.status == read_status::ok && parse(r.text)) return load_status::loaded;
    // Moved away means a later save has a free path; otherwise the file is still in place.
    return keep_aside(file) ? load_status::kept_aside : load_status::unreadable;
}

}  // namespace engine
