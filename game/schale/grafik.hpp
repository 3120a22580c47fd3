// The graphics levels 0 to 2 (read, saved and applied), the phone test most of the game scales
// itself by, and the hint texts whose wording follows the input device used last.
//   if (spiel::grafik::handy()) ...
//   int s = spiel::grafik::stufe_laden();
//   std::string t = spiel::grafik::tasten_text(tree, "Schlag / Enter = weiter");
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace engine {
class scene_tree;
}

namespace spiel {

class grafik {
public:
    static constexpr std::array<std::string_view, 3> NAMEN = {"Niedrig", "Mittel", "Hoch"};

    // The level last applied or saved; -1 until the first of either in a program run.
    static inline int merker_stufe = -1;

    // A native phone build, or a browser on an Android or iOS device.
    static bool handy();
    // 0 on a phone or in any browser, else 1.
    static int standard();
    static int stufe_laden();
    static void stufe_speichern(int stufe);

    static std::string tasten_text(const engine::scene_tree* baum, std::string_view text);
    static std::string einsteig_text();
    static std::string fahr_text();
};

} // namespace spiel
