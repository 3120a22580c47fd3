/*
 * Resolves asset names against an ordered list of root folders. find() and list() both strip
 * leading slashes and walk roots(), but find() stops at the first hit while list() merges what
 * every root holds. The override list is shared by the whole process and replaces both built-in
 * roots when it is not empty.
 */
#include "engine/io/asset_lookup.hpp"

#include <algorithm>
#include <set>

#include "engine/core/log.hpp"

namespace engine {
namespace {

std::vector<std::filesystem::path>& override_roots() {
    // Built on first use, so it exists however early a caller sets the override.
    static std::vector<std::filesystem::path> r;
    return r;
}

bool ends_with(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Asset names are relative to a root; a leading slash must not escape it.
std::filesystem::path relative_name(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    // Joining a root with an absolute path would discard the root, so "/a.ogg" has to become
    // "a.ogg" first.
    return std::filesystem::path(name);
}

}  // namespace

std::vector<std::filesystem::path> asset_lookup::roots() {
    if (!override_roots().empty()) return override_roots();
    return {VESK_BUILD_ASSETS, VESK_SOURCE_ASSETS};
}

void asset_lookup::set_roots_override(std::vector<std::filesystem::path> r) { override_roots() = std::move(r); }

std::string asset_lookup::plain_name(std::string_view name) {
    // The order matters: "x.tex.remap.import" becomes "x.tex", but "x.tex.import.remap" loses only
    // ".remap".
    if (ends_with(name, ".import")) name.remove_suffix(7);
    if (ends_with(name, ".remap")) name.remove_suffix(6);
    return std::string(name);
}

std::optional<std::filesystem::path> asset_lookup::find(std::string_view name) {
    const std::filesystem::path rel = relative_name(name);
    // An empty name, or one made only of slashes, would mean the root folder itself.
    if (rel.empty()) return std::nullopt;
    for (const auto& root : roots()) {
        std::error_code ec;
        std::filesystem::path p = root / rel;
        // With an error code, a missing or unreadable root counts as no match instead of throwing.
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> asset_lookup::require(std::string_view name) {
    auto p = find(name);
    if (!p) {
        static std::set<std::string, std::less<>> told;
        // emplace reports true only for a new name, so repeated requests stay quiet. The caller
        // still gets an empty result.
        if (told.emplace(name).second) log_warn("asset missing, a stand-in is used: " + std::string(name));
    }
    return p;
}

std::vector<std::string> asset_lookup::list(std::string_view folder, bool recursive) {
    std::vector<std::string> out;
    const std::filesystem::path rel = relative_name(folder);
    for (const auto& root : roots()) {
        const std::filesystem::path base = root / rel;
        std::error_code ec;
        if (!std::filesystem::is_directory(base, ec)) continue;
        auto take = [&](const std::filesystem::directory_entry& e) {
            std::error_code fec;
            if (!e.is_regular_file(fec)) return;
            std::filesystem::path r = e.path().lexically_relative(base);
            std::string name = r.generic_string();
            auto slash = name.rfind('/');
            std::string dir = slash == std::string::npos ? "" : name.substr(0, slash + 1);
            // Only the last part is stripped: "stadt/hupe.wav.import" is listed as
            // "stadt/hupe.wav".
            out.push_back(dir + plain_name(slash == std::string::npos ? name : name.substr(slash + 1)));
        };
        if (recursive) {
            // An error while stepping ends the walk of this root; names already taken are kept.
            for (auto it = std::filesystem::recursive_directory_iterator(
                     base, std::filesystem::directory_options::skip_permission_denied, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                take(*it);
        } else {
            for (auto it = std::filesystem::directory_iterator(base, ec);
                 !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
                take(*it);
        }
    }
    std::sort(out.begin(), out.end());
    // unique removes only neighbouring repeats, so the sort must come first. Repeats arise when
    // two roots hold a file, or when "x.ogg" lies beside "x.ogg.import".
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace engine
