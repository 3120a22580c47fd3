// The graphics levels 0 to 2 (read, saved and applied) and the phone test most of the game scales
// itself by.
//   if (spiel::grafik::handy()) ...
//   int s = spiel::grafik::stufe_laden();
//   spiel::grafik::anwenden(tree.root(), spiel::grafik::stufe_laden());   // once the city stands
// anwenden reaches the renderer and the main loop as services of the scene's tree.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include "game/gemeinsam/lauf_zustand.hpp"

namespace engine {
class node;
class scene_tree;
}  // namespace engine

namespace spiel {

class grafik {
public:
    static constexpr std::array<std::string_view, 3> NAMEN = {"Niedrig", "Mittel", "Hoch"};

    // The level last applied or saved is `lauf().merker_stufe`, the frame-rate cap of the last
    // applied level `lauf().bild_grenze` (0 except in native phone builds).

    // A native phone build, or a browser on an Android or iOS device.
    static bool handy();
    // 0 on a phone or in any browser, else 1.
    static int standard();
    static int stufe_laden();
    static void stufe_speichern(int stufe);

    // The traffic's and the pedestrians' number at level `stufe` (clamped to 0..2).
    static int verkehr_anzahl(int stufe);
    static int passanten_anzahl(int stufe);

    // Applies level `stufe` (clamped to 0..2) to the main view and to the main scene under `welt`
    // (every object it touches is optional), and remembers it as the current level.
    static void anwenden(engine::node* welt, int stufe);
};

}  // namespace spiel
