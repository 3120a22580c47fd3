/*
 * Derives each block's kind from its index alone and keeps the finished plan for all callers.
 */
#include "game/welt/stadtplan.hpp"

namespace spiel {

block_plan stadtplan::von(block_index b) {
    block_plan p;
    p.index = b;
    p.mitte = block_mitte(b);
    const float cx = p.mitte.x, cz = p.mitte.y;
    // Exact comparison of floats works here because both sides are whole multiples of 80.
    for (size_t i = 0; i < STORY_BLOECKE.size(); ++i)
        if (STORY_BLOECKE[i] == p.mitte) p.kapitel = static_cast<int>(i) + 1;
    // A courtyard wins over the harbour: chapter 4's yard lies in the harbour corner.
    if (p.kapitel > 0)
        p.art = block_art::hof;
    else if (cx > 0.f && cz < 0.f && (cx >= 320.f || cz <= -320.f))
        p.art = block_art::hafen;
    p.zentrum = b == block_index{0, 0};
    return p;
}

const std::vector<block_plan>& stadtplan::bloecke() {
    static const std::vector<block_plan> alle = [] {
        std::vector<block_plan> v;
        // Runs z within x, from (-5, -5) to (5, 5), 121 blocks; the city build draws random
        // numbers in this order, so changing it changes the city.
        for (int bx = -BLOECKE_RADIUS; bx <= BLOECKE_RADIUS; ++bx)
            for (int bz = -BLOECKE_RADIUS; bz <= BLOECKE_RADIUS; ++bz) v.push_back(von({bx, bz}));
        return v;
    }();
    return alle;
}

}  // namespace spiel
