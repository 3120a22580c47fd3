// `Passanten`, the walking crowd around the heroine: keeps the wanted number of pedestrians,
// set by the graphics level and the hour, placing at most one new one per half second out of
// her sight (busier in the centre, sparse in the harbour) and removing those far behind. When
// a fight is on near her it makes the close ones flee and the farther ones stop and watch.
//   stadt->add_child(std::make_unique<passanten>());   // as the world service "Passanten"
//   passanten->anzahl_setzen(20);                        // level 1
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene3d/node_3d.hpp"
#include "game/schale/grafik_ziel.hpp"
#include "game/welt/passant_modelle.hpp"
#include "game/welt/raster.hpp"

namespace spiel {

class passant;

class passanten : public engine::node_3d, public grafik_ziel {
public:
    static constexpr float ENTFERNT = 150.f;
    static constexpr float NEU_MIN = 35.f, NEU_MAX = 110.f, NEU_ANFANG = 12.f;
    static constexpr double ANFANG = 3.0;  // seconds in which new ones may come as close as 12 m
    static constexpr float ANTEIL_REALISTISCH = 0.75f;
    static constexpr std::array<float, 5> DICHTE = {1.f, 0.35f, 0.8f, 0.3f, 0.6f};
    static constexpr float KAMPF = 9.f, FLIEHEN = 12.f, GAFFEN = 26.f;
    static constexpr double TAKT = 0.5;

    passanten();

    int anzahl = 10;
    double takt = 0.0;
    double laufzeit = 0.0;
    // Whether pedestrians can be made (passer-by models or the people library exist).
    bool mit_leuten = false;

    void anzahl_setzen(int n) override { anzahl = n; }

    // The hour from the day clock; -1 (factor 1) when there is none.
    static float stunden_faktor(float uhr);
    static int gewollt(int anzahl, float uhr);
    float stunde() const;
    // The half-second pass: removal, fight test, at most one placement.
    void durchgang(const glm::vec3& p, bool kampf);
    // A fight is on: a living enemy within 9 m of her.
    bool kampf_an(const glm::vec3& p) const;
    std::vector<passant*> leute() const;
    // One placement with up to 12 attempts; true when one was placed.
    bool platzieren(const glm::vec3& p, float min_abstand);

protected:
    void enter_tree() override;
    void process(double dt) override;

private:
    void figur_geben(passant& p);

    bool gestartet_ = false;
    passant_modelle modelle_;
};

}  // namespace spiel
