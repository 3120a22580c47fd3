// The perimeter rows of the ordinary blocks and story courtyards: four rows of box houses along
// the block edges, sized and faced by the district of each row, as plain house records; then
// the instance data the facade shader reads, the water tanks and the holograms. The draws come
// from the stream handed in, in a fixed order, so the same seed builds the same streets.
//   std::vector<haus> h;  haeuser_bau::block_bauen(plan, stroeme.zufall, h);
//   auto d = haeuser_bau::instanz(h[0], stroeme.zufall.randf());   // kind in the 4th channel
#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"
#include "engine/render/instance_data.hpp"
#include "game/welt/block_stapel.hpp"
#include "game/welt/stadtplan.hpp"

namespace engine {
class shader_material;
}  // namespace engine

namespace spiel {

struct haus {
    glm::vec3 mitte{0.f};    // centre; y is half the height, so it stands on the ground
    glm::vec3 groesse{1.f};  // width, height, depth along the world axes
    glm::vec3 farbe{0.5f};
    int art = 0;  // facade kind 0..3
};

struct haus_profil {
    int etagen_von, etagen_bis;
    float breite_von, breite_bis;
    int art;
};

// One side of a block: where its strip runs and along which axis.
struct block_seite {
    const char* name;
    glm::vec2 streifen;  // centre of the house strip
    float von, bis;      // the row's span along its axis
    bool laengs_x;
};

struct haeuser_bau {
    // By district index: the centre towers, the rust belt's halls, the shadow yards' tenements,
    // the harbour's halls and the canal district's mid-rise rows.
    static constexpr std::array<haus_profil, 5> PROFILE = {{
        {6, 16, 12.f, 22.f, 3},
        {2, 3, 14.f, 26.f, 2},
        {4, 6, 6.f, 11.f, 0},
        {2, 3, 18.f, 30.f, 2},
        {3, 6, 8.f, 16.f, 1},
    }};
    static constexpr std::array<glm::vec3, 6> BACKSTEIN = {{
        {0.42f, 0.18f, 0.13f},
        {0.36f, 0.2f, 0.15f},
        {0.5f, 0.26f, 0.18f},
        {0.3f, 0.16f, 0.13f},
        {0.55f, 0.45f, 0.36f},
        {0.38f, 0.35f, 0.32f},
    }};
    static constexpr std::array<int, 4> UMFAERBEN = {0, 1, 0, 2};
    static constexpr float REST_MIN = 6.f;  // less than this behind a house: it takes the rest
    static constexpr float NAHT = 0.05f;    // seam between neighbours

    // North, south, west, east of a block centre.
    static std::array<block_seite, 4> seiten(glm::vec2 mitte);
    // The four rows of a perimeter block, gaps first, each part lowest coordinate first.
    static void block_bauen(const block_plan& b, engine::pcg32& z, std::vector<haus>& haeuser);
    // One part of one side from `von` to `bis`.
    static void reihe_bauen(const block_seite& s, float von, float bis, bool zentrum, engine::pcg32& z,
                            std::vector<haus>& haeuser);
    // The facade shader's instance: the box, the colour, and (kind + u 0.999) / 4.
    static engine::instance_data instanz(const haus& h, float u);

    // Roof points of the water tanks: houses of 9 m and more, three in ten.
    static std::vector<glm::vec3> tanks(const std::vector<haus>& haeuser, engine::pcg32& z);
    struct hologramm {
        glm::vec3 ort;
        float gier;
        engine::instance_data daten;
    };
    // The three city-wide batches of the tanks: stilts, barrel, cone roof.
    static std::vector<block_stapel> tank_stapel(const std::vector<glm::vec3>& punkte);
    // The facade material; the graphics level decides once whether the finer pictures are used.
    static std::shared_ptr<engine::shader_material> fassade(int stufe);
    // Pictures on tall facades, most in the centre; drawn from the hologram stream.
    static std::vector<hologramm> hologramme(const std::vector<haus>& haeuser, engine::pcg32& z);
    static block_stapel hologramm_stapel(const std::vector<hologramm>& bilder);
};

}  // namespace spiel
