// The game's English: one constant table from the German text as the game shows it (byte for
// byte: umlauts, „“, "–", "·" with its blanks, line breaks) to its English. Only the translation
// lookup reads it, by exact key and once in row order to build its patterns, so a row with
// placeholders that is more specific stands before the general one.
//   for (const auto& z : spiel::sprache_en::T) use(z.de, z.en);
// Rules for a new row: the English has the same placeholders in the same order; every line of a
// several-line row is a row of its own too, with the matching English line.
#pragma once
#include <span>
#include <string_view>

namespace spiel {

class sprache_en {
public:
    sprache_en() = delete;

    struct zeile {
        std::string_view de;
        std::string_view en;
    };
    static const std::span<const zeile> T;
};

}  // namespace spiel
