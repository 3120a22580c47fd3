// The texts of driving that are not in a table: the offences the car reports to the wanted level,
// and what the wanted level shows.
// The check that every shown text has its English walks this list, so a new text goes here too.
//   for (std::string_view t : spiel::unterwegs_texte::ALLE) ...
#pragma once
#include <array>
#include <string_view>

namespace spiel {

struct unterwegs_texte {
    unterwegs_texte() = delete;
    static constexpr std::array<std::string_view, 13> ALLE{
        "Polizeiauto gerammt!",
        "Passant angefahren!",
        "Zu schnell an der Streife vorbei!",
        "Polizeiauto gestohlen!",
        "Autodiebstahl!",
        "Autodiebstahl – die Polizei hat's gesehen!",
        "Abgehängt!",
        "Die Polizei verliert deine Spur …",
        "Polizei! Fahr weg! (%.0f)",
        "-%d  Strafe",
        "FESTGENOMMEN\n%s",
        "Strafe: %d Credits",
        "Diesmal nur verwarnt",
    };
};

}  // namespace spiel
