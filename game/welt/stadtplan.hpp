// What each of the 121 blocks is, decided by rules in a fixed order: a story courtyard first,
// then the harbour corner, then the centre rule, else an ordinary perimeter block.
//   const block_plan& p = stadtplan::von({5, -5});     // the chapter-4 courtyard, not harbour
//   for (const block_plan& b : stadtplan::bloecke()) ... // bx outer, bz inner, as the build runs
#pragma once
#include <vector>

#include "game/welt/raster.hpp"

namespace spiel {

enum class block_art {
    hof,     // story courtyard: perimeter rows with a fixed alley in the south row
    hafen,   // sheds and container stacks instead of rows
    normal,  // ordinary perimeter block
};

struct block_plan {
    block_index index;
    glm::vec2 mitte{0.f};
    block_art art = block_art::normal;
    int kapitel = 0;       // 1..5 for a story courtyard, else 0
    bool zentrum = false;  // built with the centre rule (low houses, one facade kind)
};

class stadtplan {
public:
    // The plan of one block; an index outside the grid is an ordinary block with no chapter.
    static block_plan von(block_index b);
    // Every block in build order: bx from -5 to 5 outside, bz from -5 to 5 inside.
    static const std::vector<block_plan>& bloecke();
};

}  // namespace spiel
