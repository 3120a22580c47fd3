// The heroine's combo techniques: each takes the place of the third combo step once the career
// level reaches its level. The career reads the table too, to announce a technique on a level-up.
#pragma once
#include <array>
#include <string_view>

namespace spiel {

struct technik {
    std::string_view bibliothek;  // clip library
    std::string_view name;        // shown name
    int stufe;                    // career level that frees it
    int schaden;
};

inline constexpr std::array<technik, 3> TECHNIKEN{{
    {"aufwaerts", "Aufwärtshaken", 3, 42},
    {"knie", "Kniestoß", 5, 36},
    {"kopfstoss", "Kopfstoß", 8, 32},
}};

}  // namespace spiel
