/*
 * The held reasons are a list of strings in the root's meta; a change reads a copy, edits it and
 * writes it back, and the pause flag follows from whether the list is empty.
 */
#include "game/gemeinsam/pause_gruende.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"

namespace spiel::pause_gruende {

namespace {
constexpr const char* META = "pause_gruende";

std::vector<std::string> lesen(const engine::scene_tree& tree) {
    return tree.root()->get_meta<std::vector<std::string>>(META, {});
}
}  // namespace

void halten(engine::scene_tree& tree, std::string_view grund, bool an) {
    auto g = lesen(tree);
    auto it = std::find(g.begin(), g.end(), grund);
    // A reason is stored once however often it is held, so one release is enough.
    if (an && it == g.end()) g.emplace_back(grund);
    if (!an && it != g.end()) g.erase(it);
    // Worked out before the move below, after which g can't be relied on.
    const bool pausiert = !g.empty();
    tree.root()->set_meta(META, std::move(g));
    if (tree.paused() != pausiert) tree.set_paused(pausiert);
}

bool haelt(const engine::scene_tree& tree, std::string_view grund) {
    auto g = lesen(tree);
    return std::find(g.begin(), g.end(), grund) != g.end();
}

std::vector<std::string> alle(const engine::scene_tree& tree) { return lesen(tree); }

void alle_loesen(engine::scene_tree& tree) {
    tree.root()->set_meta(META, std::vector<std::string>{});
    tree.set_paused(false);
}

}  // namespace spiel::pause_gruende
