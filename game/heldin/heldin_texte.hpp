// Every text the heroine shows: her popups, the knock-out message, the finisher calls and the
// reasons of her credits. The check that every shown text has its English walks this list, so
// a new text she shows goes here too.
//   for (std::string_view t : spiel::heldin_texte::ALLE) ...
#pragma once
#include <array>
#include <string_view>

namespace spiel {

struct heldin_texte {
    heldin_texte() = delete;
    static constexpr std::array<std::string_view, 14> ALLE{
        "K.O.",
        "K.O.\n\nLeichter Modus ist jetzt an:\nGegner schlagen schwächer und seltener zu.\n(Ausschalten in "
        "den "
        "Einstellungen)",
        "NOCHMAL",
        "KONTER!",
        "GEBLOCKT",
        "Gepackt!",
        "WURF!",
        "AUTO-CRASH!",
        "WANDKRACHER!",
        "FINISHER!",
        "ULTIMATIV!",
        "ULTI BEREIT!",
        "Umgebungs-Finisher",
        "Finisher",
    };
};

}  // namespace spiel
