// Plays the fight's sounds by itself: it watches the heroine, the enemies and the story
// director change from frame to frame (a swing starting, health falling, a knock-out, a win, the
// next fight) and tells the sound manager "Klang", to which it also hands her position, whether
// she fights, and what of the street it needs (city, nearest fire, rain).
//   root->make_child<spiel::klang>();
//   root->make_child<spiel::klang_wache>();
// Nothing else needs to know it exists; every lookup may come back empty and is then skipped.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/node.hpp"

namespace spiel {

class klang;

class klang_wache : public engine::node {
public:
    explicit klang_wache(std::string name = "KlangWache") : engine::node(std::move(name)) {}

    // One frame of watching; the tree calls it, tests may too.
    void beobachten();

protected:
    void process(double) override { beobachten(); }

private:
    struct gesehen {
        float leben = 0.f;
        bool tot = false;
    };
    klang* klang_finden() const;

    int letzte_runde_ = 0;
    uint64_t verbunden_mit_ = 0;  // the heroine whose own sounds are connected
    std::string letzte_anim_;
    float letztes_leben_ = -1.f;
    bool war_tot_ = false;
    bool war_gewonnen_ = false;
    std::unordered_map<uint64_t, gesehen> gegner_daten_;  // by object id, kept for the scene
};

}  // namespace spiel
