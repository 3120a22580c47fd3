// The world's texts that are not in its tables (district and landmark names are in
// viertel_tabellen): the landmark banner, the reasons of its credits and the writing on the
// landmarks and over the factory yard. The check that every shown text has its English walks this list, so a new text
// goes here too.
//   for (std::string_view t : spiel::welt_texte::ALLE) ...
#pragma once
#include <array>
#include <string_view>

namespace spiel {

struct welt_texte {
    welt_texte() = delete;
    static constexpr std::array<std::string_view, 7> ALLE{
        "WAHRZEICHEN ENTDECKT",
        "%s  ·  %d / %d",
        "Wahrzeichen entdeckt",
        "alle Wahrzeichen!",
        "SARAH LEBT",
        "VESK",
        "NORDSTAHL",
    };
};

}  // namespace spiel
