// The heroine's test ground with enemies: each made from the enemy scene with clip stand-ins of
// the asset pack's lengths (the test ground's asset folder is empty) and added at once.
#pragma once
#include <functional>
#include <string>

#include "engine/core/pcg32.hpp"
#include "game/gegner/gegner.hpp"
#include "tests/game/heldin/spieler_testboden.hpp"

class gegner_testboden : public spieler_testboden {
protected:
    static constexpr float HIT = 0.6f, TOD = 1.6f, RUN = 0.666667f, PUNCH = 1.0f;

    void SetUp() override {
        spieler_testboden::SetUp();
        engine::global_random().seed(1234);
    }

    spiel::gegner* feind(glm::vec3 lage, std::string typ = "normal",
                         const std::function<void(spiel::gegner&)>& einstellen = {}) {
        auto g = spiel::gegner::machen();
        g->typ = std::move(typ);
        if (einstellen) einstellen(*g);
        g->set_position(lage);
        auto* ap = g->get_node("Figur")->find_child_of_type<engine::animation_player>();
        for (auto [name, l] : {std::pair{"hit", HIT}, {"tod", TOD}, {"run", RUN}, {"punch", PUNCH}})
            ap->add_library(name, clip_bibliothek(l));
        return tree.root()->add_child(std::move(g));
    }
    // The heroine, standing and facing +z, with the enemy stand-ins' clips.
    test_spieler* sie(glm::vec3 lage = {0, 0, 0}) {
        bereit(lage);
        s->figur->set_yaw(0.f);
        return s;
    }
    void frame() { tick(1); }
};
