// `Umgebung`, the first thing of the city world to start: gives the scene's sky, sun and fill
// light their start values, hides the plain ground, creates the world root `Stadt`, parks her
// own car at home and applies the saved graphics level.
//   root->add_child(std::make_unique<umgebung>(fabriken));   // everything happens on entering
//   umgebung::start_werte(env->settings());                  // the start values alone
#pragma once
#include <memory>
#include <span>

#include <glm/glm.hpp>

#include "engine/core/node.hpp"
#include "game/welt/welt_dienste.hpp"

namespace engine {
class node_3d;
struct environment_settings;
class directional_light;
}  // namespace engine

namespace spiel {

class fahrzeug;
class stadt;
struct park_auto;

class umgebung : public engine::node {
public:
    static constexpr const char* WELT = "stadt";
    // Where her car stands: on the kerb south of her block, 4 m east and 2.7 m south of home.
    static constexpr glm::vec3 PARKPLATZ{-156.f, 0.05f, 116.3f};
    static constexpr float PARK_GIER = 1.5707963f;
    // Names of what the main scene holds beside us, under its root.
    static constexpr const char* UMWELT = "Umwelt";
    static constexpr const char* SONNE = "Sonne";
    static constexpr const char* BODEN = "Boden";
    static constexpr const char* FUELLLICHT = "Fuelllicht";
    static constexpr const char* TAGESZEIT = "tageszeit";  // the day clock's group

    explicit umgebung(welt_fabriken fabriken = {});

    // The environment's start values; the day clock and the graphics level change some later.
    static void start_werte(engine::environment_settings& e);
    static void sonne_einrichten(engine::directional_light& s);
    static void fuelllicht_einrichten(engine::directional_light& f);
    // The career's engine tuning and paint on a car: bonus 1 + 0.1 x motor, paint from the shop's
    // table when `lack` is 0 or more (a missing table keeps the factory colours).
    static void karriere_anwenden(fahrzeug& f, std::span<const glm::vec4> lacke);

    // Without a day clock in the city the night look stands in for it, so the game opens at night:
    // night sky, fog, exposure and grading, a faint moon for the sun, lamp heads at full glow.
    static void nacht_ohne_uhr(engine::node* root, stadt& s);

    // A parked car of the city's plan: a driverless car of the one car class.
    static std::unique_ptr<engine::node_3d> geparktes_auto(const park_auto& a);

    // Makes her car and adds it to the scene root at the end of the frame.
    void fahrzeug_abstellen();

protected:
    void enter_tree() override;

private:
    welt_fabriken fabriken_;
    bool gestartet_ = false;
};

}  // namespace spiel
