// The five story courtyards, each furnished once with its own scenery in chapter order: the back
// yard with dumpsters and fire barrels, the warehouse yard of containers under floodlights, the
// boxing ring with its spectators, the pier door with crates and the factory yard under its
// sign. Only the dumpsters, containers and machines stand as bodies. The fire lights go into
// `feuer`, which flickers them every frame; heat shimmers above them from graphics level 1.
//   hof_bau h{stadt, stroeme.zufall, liste};
//   h.einrichten();                             // draws from the main stream
//   for (auto* l : h.feuer) l->set_energy(hof_bau::feuer_energie(ms, x, u));
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class node_3d;
class omni_light;
class animation_player;
class shader_material;
}  // namespace engine

namespace spiel {

class material_liste;

// A ring spectator's place and the start of its idle clip.
struct zuschauer_platz {
    int platz;           // 0..6
    const char* modell;  // "figuren/<modell>.fbx"
    glm::vec3 ort{0.f};
    float gier = 0.f;   // front towards the ring's centre
    float start = 0.f;  // seconds into the idle clip
};

class hof_bau {
public:
    static constexpr std::array<const char*, 7> ZUSCHAUER = {"james", "bryce", "adam", "david",
                                                             "lewis", "james", "alex"};
    static constexpr float ZUSCHAUER_ABSTAND = 9.5f;
    static constexpr float ZUSCHAUER_SICHT = 70.f;
    static constexpr glm::vec3 FEUER_FARBE{1.f, 0.55f, 0.25f};
    static constexpr float FLIMMERN_SICHT = 30.f;

    using figur_pruefer = std::function<bool(const char* modell)>;
    // Hands a spectator's animation player to the animation level of detail; may be empty.
    using anim_melder = std::function<void(engine::animation_player*, engine::node_3d* figur)>;

    hof_bau(engine::node_3d& stadt, engine::pcg32& z, material_liste& liste) : stadt_(stadt), z_(z), liste_(liste) {}

    figur_pruefer hat_figur = figur_da;
    anim_melder melden;
    bool figuren_laden = true;  // false plans the spectators (and their draws) without loading them

    // The fire point lights, in creation order: the back yard's two, then the ring's two.
    std::vector<engine::ref<engine::omni_light>> feuer;
    std::vector<zuschauer_platz> zuschauer;

    void einrichten();
    void hinterhof_einrichten();
    void lagerhalle_einrichten();
    void ring_einrichten();
    void pier_einrichten();
    void fabrik_einrichten();

    // True when "figuren/<modell>.fbx" exists.
    static bool figur_da(const char* modell);
    // The spectators' places: a missing model leaves its place empty and draws nothing.
    static std::vector<zuschauer_platz> zuschauer_plan(glm::vec3 mitte, engine::pcg32& z, const figur_pruefer& hat);
    // A fire light's energy at `ms` milliseconds for a light at x with a fresh u in [0, 1).
    static float feuer_energie(double ms, float x, float u);
    // Upright shimmer sheets above the fire lights that still exist; none below level 1.
    static void hitze_flimmern(engine::node_3d& stadt, const std::vector<engine::ref<engine::omni_light>>& feuer,
                               int stufe);
    static std::shared_ptr<engine::shader_material> hitze_stoff();

private:
    engine::node_3d& stadt_;
    engine::pcg32& z_;
    material_liste& liste_;
};

}  // namespace spiel
