// What the result card says: how many coins fly, the credits line with the loot, and the hint at
// the next skill training the credits buy (the cheapest next level, as priced in the shop).
//   int n = spiel::ergebnis_regeln::muenzen(lohn);
//   std::string z = spiel::ergebnis_regeln::zeile(45, {"Heilpaket"}, tr);  // "+45 Credits  ·  Heilpaket"
//   auto h = spiel::ergebnis_regeln::naechstes_ziel({0, 0, 0, 0}, 250, tr);   // "Noch 50 Credits bis Kraft 1"
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace spiel {

struct ergebnis_regeln {
    using uebersetzer = std::function<std::string(std::string_view)>;

    struct faehigkeit {
        std::string_view schluessel;
        std::string_view name;
    };
    // The order in which the hint looks at the skills; on equal prices the first wins.
    static constexpr std::array<faehigkeit, 4> NAMEN{{
        {"kraft", "Kraft"},
        {"tempo", "Tempo"},
        {"ausdauer", "Ausdauer"},
        {"konter", "Konter"},
    }};
    static constexpr int MAX_STUFE = 5;

    // The coins of a card: none without credits, else one per 5 credits, 3 to 12.
    static int muenzen(int64_t lohn);
    // "+%d Credits", then the loot after "  ·  "; empty when there is neither.
    static std::string zeile(int64_t lohn, const std::vector<std::string>& beute, const uebersetzer& tr);
    // The price of the next level of a skill at level `stufe`.
    static int64_t preis(int64_t stufe) { return 300 * (stufe + 1); }
    // The skill levels in the order of NAMEN and the balance; "" when every skill is at 5.
    static std::string naechstes_ziel(const std::array<int64_t, 4>& stufen, int64_t credits, const uebersetzer& tr);
};

}  // namespace spiel
