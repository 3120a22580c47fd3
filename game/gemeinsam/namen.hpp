// The names the game's parts find each other by: groups, node names and paths, meta keys. A
// typo here is a compile error instead of a lookup that quietly comes back empty.
//   node->add_to_group(gruppe::GEGNER);
//   auto* k = tree.root()->get_node_as<karriere>(knoten::KARRIERE);   // may be none: skip
//   if (n->get_meta<float>(meta::GAFFT, 0.f) > 0.f) ...
#pragma once

namespace spiel {

namespace gruppe {
inline constexpr const char* SPIELER = "spieler";    // the heroine, its only member
inline constexpr const char* GEGNER = "gegner";      // every enemy, standing or down
inline constexpr const char* KARRIERE = "karriere";  // the career node
inline constexpr const char* FAHRZEUG = "fahrzeug";  // cars she can be slammed into or get in
inline constexpr const char* BLUT = "blut";          // blood stains on the ground, oldest first
inline constexpr const char* PASSANT = "passant";    // bystanders that cheer a fight
inline constexpr const char* NPC = "npc";            // other people of the street
inline constexpr const char* RUNDEN = "runden";      // the story director, when there is one
inline constexpr const char* ERGEBNIS = "ergebnis";  // the result card
inline constexpr const char* HUD_TEXT = "hud_text";  // HUD layers the start page hides
}  // namespace gruppe

// Node names; a path is relative to the node it is asked of.
namespace knoten {
// Under the scene root.
inline constexpr const char* SPIELER = "Spieler";
inline constexpr const char* KARRIERE = "Karriere";
inline constexpr const char* STEUERUNG = "Steuerung";
inline constexpr const char* UMGEBUNG = "Umgebung";
inline constexpr const char* STADT = "Umgebung/Stadt";
inline constexpr const char* RUNDEN = "Runden";
inline constexpr const char* MENUE = "Menue";
inline constexpr const char* KLANG = "Klang";
inline constexpr const char* UMWELT = "Umwelt";          // the environment: sky, fog, grading
inline constexpr const char* SONNE = "Sonne";            // the sun, a directional light
inline constexpr const char* FUELLLICHT = "Fuelllicht";  // the fill light, added after the first frame
// Under the city.
inline constexpr const char* VERKEHR = "Verkehr";
inline constexpr const char* PASSANTEN = "Passanten";
// Under a person (the heroine or an enemy).
inline constexpr const char* FIGUR = "Figur";
inline constexpr const char* KAMERA = "Kamera";
inline constexpr const char* GEGNER = "Gegner";
inline constexpr const char* TYP = "Typ";                          // an enemy's type label
inline constexpr const char* KONTAKTSCHATTEN = "Kontaktschatten";  // under a figure
inline constexpr const char* HUD = "Hud";                          // the heroine's HUD
inline constexpr const char* ERGEBNIS = "Ergebnis";                // the result card, under the city
// Inside the heroine's popups and letterbox.
inline constexpr const char* TEXT = "Text";
inline constexpr const char* OBEN = "Oben";
inline constexpr const char* UNTEN = "Unten";
}  // namespace knoten

namespace meta {
inline constexpr const char* GEFLOHEN = "geflohen";              // an enemy that ran off
inline constexpr const char* GAFFT = "gafft";                    // seconds a bystander still stares
inline constexpr const char* HATTE_SCHATTEN = "hatte_schatten";  // a lamp's own shadow setting
}  // namespace meta

}  // namespace spiel
