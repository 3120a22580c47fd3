// What the home door needs of the menu "Menue": opening the hideout overview. The menu derives
// from it; the door pauses the game while the overview it gets back is in the scene.
//   if (auto* m = dynamic_cast<spiel::unterschlupf_anbieter*>(root->get_node(spiel::knoten::MENUE)))
//       engine::node* seite = m->unterschlupf_zeigen();   // none: nothing opened
#pragma once

namespace engine {
class node;
}  // namespace engine

namespace spiel {

class unterschlupf_anbieter {
public:
    virtual ~unterschlupf_anbieter() = default;
    // Opens the overview as the menu's last child and answers it.
    virtual engine::node* unterschlupf_zeigen() = 0;
};

}  // namespace spiel
