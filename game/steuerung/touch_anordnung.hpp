// The eight round touch buttons as data, and where each sits on foot and in the car: the layout
// of a w x h screen at size factor f, mirrored (x to w - x) for left-handed players.
//   auto p = spiel::touch_anordnung::punkt(knopf::schlag, {915, 412}, 1.2f, false, true);
//   if (p) button->set_position(*p - halb);   // none: hidden in that layout
#pragma once
#include <array>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace spiel {

enum class knopf { schlag, block, rolle, auto_, trick, gas, bremse, ulti };

struct knopf_daten {
    const char* name;    // the button's name, e.g. "Schlag"
    const char* aktion;  // the input action it presses
    const char* text;    // its label on foot
    float radius;        // before the size factor
    glm::vec4 farbe;     // red, green, blue, opacity
    const char* symbol;  // picture "texturen/symbole/<symbol>.png" when the pack has it
};

class touch_anordnung {
public:
    static constexpr std::array<knopf_daten, 8> KNOEPFE{{
        {"Schlag", "schlagen", "Schlag", 62, {0.55f, 0.42f, 1.0f, 0.55f}, "schlag"},
        {"Block", "blocken", "Block", 46, {0.5f, 0.89f, 1.0f, 0.45f}, "block"},
        {"Rolle", "rollen", "Rolle", 46, {1.f, 1.f, 1.f, 0.35f}, "rolle"},
        {"Auto", "einsteigen", "Auto", 40, {1.0f, 0.76f, 0.24f, 0.45f}, "auto"},
        {"Trick", "trick", "Trick", 44, {0.9f, 0.35f, 1.0f, 0.5f}, "trick"},
        {"Gas", "gas", "Gas", 62, {0.3f, 1.0f, 0.45f, 0.5f}, "gas"},
        {"Bremse", "bremse", "Bremse", 48, {1.0f, 0.35f, 0.3f, 0.5f}, "bremse"},
        {"ULTI", "ulti", "ULTI", 40, {1.0f, 0.75f, 0.15f, 0.5f}, "ulti"},
    }};
    static constexpr const char* HANDBREMSE = "Hand-\nbremse";  // the Schlag button in the car
    static constexpr const char* ZUHAUSE = "Zuhause";           // the Auto button at her door

    static const knopf_daten& daten(knopf k) { return KNOEPFE[static_cast<size_t>(k)]; }

    // The stick's rest centre.
    static glm::vec2 stick_ruhe(glm::vec2 bildschirm, float f, bool linkshaendig);
    // A button's centre in the foot or car layout; none where that layout hides it.
    static std::optional<glm::vec2> punkt(knopf k, glm::vec2 bildschirm, float f, bool linkshaendig, bool im_auto);
};

}  // namespace spiel
