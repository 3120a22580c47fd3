// Her defence and close-in moves, owned by the heroine: the held block with its parry window,
// the counter on a block press, the blocked-hit popup, and the grab of a held punch press with
// the hold and the throw. She forwards her entry points here; what it calls that tests or later
// systems may replace, it calls on her.
//   s.abwehr.block_takt(schritt);   // (s.block_takt(schritt) says the same)
#pragma once
#include <glm/glm.hpp>

namespace engine {
class canvas_layer;
class node;
}  // namespace engine

namespace spiel {

class spieler;

class heldin_abwehr {
public:
    explicit heldin_abwehr(spieler& s) : s_(s) {}
    heldin_abwehr(const heldin_abwehr&) = delete;
    heldin_abwehr& operator=(const heldin_abwehr&) = delete;

    void griff_takt(float schritt);
    void block_takt(float schritt);
    bool kontern();
    void parieren(engine::node* angreifer, const glm::vec3& richtung);
    void zeige_konter();
    void block_anzeige();
    void gepackt_lassen();
    bool werfen();

    engine::canvas_layer* block_ebene() const { return block_ebene_; }
    int block_nr() const { return block_nr_; }

private:
    spieler& s_;
    engine::canvas_layer* block_ebene_ = nullptr;  // the block popup, built at the first blocked hit
    int block_nr_ = 0;                             // identifies the latest block popup
};

}  // namespace spiel
