// One pedestrian: walks the pavement ring of its block from corner to corner, now and then
// crosses to a neighbouring block, waits when the heroine on foot stands in its way, flees
// from a fight or stops to watch and film it. Moved by setting its position every fixed step.
//   auto p = std::make_unique<passant>();
//   p->block = {0, 1};  p->ecke = 2;  p->ziel = passant::ecke_punkt({0, 1}, 2);
//   manager->add_child(std::move(p));        // joins group "passant"
#pragma once
#include <string>

#include "engine/core/ref.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/welt/raster.hpp"

namespace engine {
class animation_player;
}  // namespace engine

namespace spiel {

class passant : public engine::node_3d {
public:
    static constexpr float WEG = 33.9f;  // half side of the walking ring
    static constexpr float TEMPO = 1.25f;
    static constexpr float FLUCHT = 4.2f;  // m/s
    static constexpr float ANKUNFT = 0.4f;
    static constexpr float VOR_IHR = 1.6f;  // she stands in the way within this
    static constexpr float WARTEN = 0.6f;

    passant();

    block_index block;
    int ecke = 0;
    int richtung = 1;
    glm::vec3 ziel{0.f};
    float tempo = TEMPO;
    float warten = 0.f;
    float flieht = 0.f;
    float gafft = 0.f;
    glm::vec3 weg_von{0.f};
    engine::ref<engine::animation_player> anim;
    std::string lauf_name;
    engine::ref<engine::node_3d> figur;  // a people-library figure, or none for a passer-by model
    std::string akt_art = "gehen";
    unsigned film = 0;  // fixed at creation: mod 5 below 3 films, else panics
    // Whether a flight that ends has chosen its next target (once per flight).
    bool flucht_ziel = false;

    // Corner e of a block's ring: (+,+), (-,+), (-,-), (+,-) for e = 0..3.
    static glm::vec3 ecke_punkt(block_index b, int e);
    // The next target, with the chance to cross (the draws from `u`, in order).
    void naechstes_ziel(float u_queren, float u_achse);

    // One fixed step: `sie` her position, `sie_zu_fuss` whether she is there and not in a car.
    void schritt(double dt, const glm::vec3& sie, bool sie_zu_fuss);

protected:
    void physics_process(double dt) override;

private:
    void drehen(const glm::vec3& richtung, float rate, double dt);
    void art_spielen(const char* art, float tempo);
};

}  // namespace spiel
