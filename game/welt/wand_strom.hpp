// Static collision kept only near the heroine: every house, shed, container stack and piece of
// street furniture records an unturned box in the block of its centre, and a block's boxes
// stand as one body only while she is close. Made within 170 m of the block centre, freed
// beyond 260 m; in between nothing changes, so a body never flickers at one boundary.
//   wand_strom w;
//   w.aufzeichnen({12, 10, 8}, {-20, 5, 24});        // size and centre, in world space
//   w.durchgang({x, z}, neu, weg);                   // block numbers to make and to free
//   for (size_t i : neu) make_body(w.block(i).boxen);
#pragma once
#include <map>
#include <vector>

#include "game/welt/raster.hpp"

namespace spiel {

struct wand_box {
    glm::vec3 groesse{1.f};
    glm::vec3 mitte{0.f};
};

struct wand_block {
    block_index index;
    std::vector<wand_box> boxen;
    bool steht = false;  // its body exists
};

class wand_strom {
public:
    void aufzeichnen(const glm::vec3& groesse, const glm::vec3& mitte);

    // One streaming pass from her position on the ground plane, over the blocks in the order
    // they were first recorded. Fills `neu` with the blocks that get a body now and `weg` with
    // those that lose theirs, and marks them so.
    void durchgang(const glm::vec2& p, std::vector<size_t>& neu, std::vector<size_t>& weg);

    size_t size() const { return bloecke_.size(); }
    const wand_block& block(size_t i) const { return bloecke_[i]; }
    const std::vector<wand_block>& bloecke() const { return bloecke_; }
    size_t boxen() const;
    size_t stehende() const;

private:
    std::vector<wand_block> bloecke_;
    std::map<block_index, size_t> nummer_;
};

}  // namespace spiel
