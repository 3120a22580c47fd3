/*
 * Groups boxes by block and tracks which blocks should have a body; making and freeing the bodies
 * is left to the caller.
 */
#include "game/welt/wand_strom.hpp"

namespace spiel {

void wand_strom::aufzeichnen(const glm::vec3& groesse, const glm::vec3& mitte) {
    const block_index b = block_von(mitte);
    // The size before the push is the new block's index, so map and vector must grow together.
    auto [it, neu] = nummer_.try_emplace(b, bloecke_.size());
    if (neu) bloecke_.push_back({b, {}, false});
    bloecke_[it->second].boxen.push_back({groesse, mitte});
}

void wand_strom::durchgang(const glm::vec2& p, std::vector<size_t>& neu, std::vector<size_t>& weg) {
    neu.clear();
    weg.clear();
    for (size_t i = 0; i < bloecke_.size(); ++i) {
        auto& b = bloecke_[i];
        const float d = glm::distance(p, block_mitte(b.index));
        // Two limits give hysteresis: a block made at 169 m still stands at 200 m and goes beyond
        // 260 m.
        if (d < KOLLISION_NAH && !b.steht) {
            b.steht = true;
            neu.push_back(i);
        } else if (d > KOLLISION_FERN && b.steht) {
            b.steht = false;
            weg.push_back(i);
        }
    }
}

size_t wand_strom::boxen() const {
    size_t n = 0;
    for (auto& b : bloecke_) n += b.boxen.size();
    return n;
}

size_t wand_strom::stehende() const {
    size_t n = 0;
    for (auto& b : bloecke_) n += b.steht;
    return n;
}

}  // namespace spiel
