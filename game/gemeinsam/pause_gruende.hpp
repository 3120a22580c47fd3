// Who holds the game paused. Every owner (a menu page, the hideout, the portrait blocker) holds
// its own reason; the tree is paused while any reason is held, so one owner letting go never
// lifts another's pause. The reasons sit on the tree's root and outlive a reload of the scene.
//   pause_gruende::halten(tree, pause_gruende::MENUE, true);    // a page opens
//   pause_gruende::halten(tree, pause_gruende::MENUE, false);   // paused on while others hold
//   if (pause_gruende::haelt(tree, pause_gruende::HOCHKANT)) ...
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class scene_tree;
}  // namespace engine

namespace spiel::pause_gruende {

inline constexpr const char* MENUE = "menue";
inline constexpr const char* UNTERSCHLUPF = "unterschlupf";
inline constexpr const char* HOCHKANT = "hochkant";

void halten(engine::scene_tree& tree, std::string_view grund, bool an);
bool haelt(const engine::scene_tree& tree, std::string_view grund);
std::vector<std::string> alle(const engine::scene_tree& tree);
// Lets go of every reason and unpauses (a restart of the chapter).
void alle_loesen(engine::scene_tree& tree);

}  // namespace spiel::pause_gruende
