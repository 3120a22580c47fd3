// The nine people models of the street: a person dressed with its model's shared materials,
// ready to stand in the city, and looping in-place motions by kind. Class-level operations
// only; never instantiated. Callers check vorhanden() first and use figures of their own
// otherwise.
//   if (spiel::menschen::vorhanden()) {
//       auto p = spiel::menschen::bauen(3);                    // Male_Adult_08; -1: any of the nine
//       p->set_position({4, 0, 2});
//       auto* person = stadt->add_child(std::move(p));
//       auto* ap = spiel::menschen::bewegen(person, "reden");  // plays from a random point
//       spiel::anim_lod::melden(tree, ap, person);             // far people cost nothing
//   }
//   if (spiel::menschen::bewegung_laden("fliehen")) ...        // does the kind exist?
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/pcg32.hpp"

namespace engine {
class node;
class node_3d;
class animation_player;
class animation_library;
class standard_material;
}  // namespace engine

namespace spiel {

class menschen {
public:
    menschen() = delete;

    struct modell {
        const char* name;  // folder name and file name
        const char* code;  // the start of its pictures' names
    };
    static constexpr std::array<modell, 9> LISTE = {{
        {"Male_Adult_01", "m002"},
        {"Male_Adult_03", "m004"},
        {"Male_Adult_05", "m009"},
        {"Male_Adult_08", "m014"},
        {"Male_Adult_11", "m001"},
        {"Female_Adult_02", "f002"},
        {"Female_Adult_04", "f004"},
        {"Female_Adult_07", "f007"},
        {"Female_Adult_10", "f201"},
    }};
    static constexpr float SICHTWEITE = 75.f;                // metres from the camera a person is drawn within
    static constexpr const char* SPIELER_NAME = "Bewegung";  // the person's animation player
    static constexpr const char* CLIP = "mixamo_com";
    static constexpr const char* SCHATTENWURF = "Schattenwurf";  // the one shadow caster of a person

    // True when the file of model 0 exists.
    static bool vorhanden();
    // A new person of model `nr` (any of the nine when below 0, or past the last); none when
    // the model file is missing.
    static std::unique_ptr<engine::node_3d> bauen(int nr = -1);
    // Makes the person play the kind from a random point of its clip; the player comes back
    // also when the kind has no clips (then nothing was started).
    static engine::animation_player* bewegen(engine::node* person, const std::string& art);
    // The looping in-place clips of a kind, or none while its file is missing.
    static std::shared_ptr<engine::animation_library> bewegung_laden(const std::string& art);

    // ---- the rules, as the builders use them
    static std::string modell_pfad(int nr);                                      // "menschen/<m>/<m>.fbx"
    static std::string bild_pfad(int nr, const std::string& teil, bool normal);  // the part's picture
    static std::string bewegung_pfad(const std::string& art);                    // "menschen/anim_<art>.fbx"
    // "head", "opacity" or "body", from a surface's material name ("" when it has none).
    static std::string teil_von(const std::string& material_name);
    // The shared material of a model's part, made on first use.
    static std::shared_ptr<engine::standard_material> material(int nr, const std::string& teil);

    // The random source of the model choice and the start points (tests seed it).
    static engine::pcg32& zufall();
    // Forgets the process-wide caches: for tests, which load their own asset folders and
    // change GL contexts between cases.
    static void vergessen();
};

}  // namespace spiel
