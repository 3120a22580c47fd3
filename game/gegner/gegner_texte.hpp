// The signs over an enemy's head that are not calls (the calls are gegner::SPRUECHE and
// FLUCHT_SPRUECHE). The check that every shown text has its English walks this list, so a new
// sign goes here too.
//   for (std::string_view t : spiel::gegner_texte::ALLE) ...
#pragma once
#include <array>
#include <string_view>

namespace spiel {

struct gegner_texte {
    gegner_texte() = delete;
    static constexpr std::array<std::string_view, 6> ALLE{
        "BLOCK", "BLOCK!", "Block", "Deckung offen!", "▼ FINISH", "Am Boden!",
    };
};

}  // namespace spiel
