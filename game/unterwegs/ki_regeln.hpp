// The arithmetic of the cars that drive themselves, free of nodes: the crossing net and the way
// points through a crossing, the lane test for obstacles, heading and wanted speed of the street
// AI and of the route driver, waiting with horn and ghost time, and the route progress.
// The car runs these each physics step; tests call them directly.
//   auto p = spiel::ki_regeln::planen({0, 0}, {1, 0}, zufall.next_u32());
//   for (int i = 0; i < p.anzahl; ++i) queue(p.punkte[i]);
#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace spiel {

class ki_regeln {
public:
    ki_regeln() = delete;

    static constexpr float KI_TEMPO = 9.0f;
    static constexpr float KI_KURVE = 4.5f;
    static constexpr float KI_SPUR = 1.45f;
    static constexpr int KREUZ_MIN = -5, KREUZ_MAX = 4;
    static constexpr float VOR_KREUZUNG = 8.f;   // entry and exit points off the crossing centre
    static constexpr float SICHT_VORN = 16.f;    // obstacles are looked for this far ahead
    static constexpr float SPUR_BREITE = 1.7f;   // ... and this far to either side
    static constexpr float HALT_ABSTAND = 6.5f;  // full stop this far behind an obstacle
    static constexpr float KEIN_HINDERNIS = 99.f;

    // The crossing of index k, and whether k lies in the net.
    static glm::vec3 kreuzung_pos(glm::ivec2 k);
    static bool im_netz(glm::ivec2 k);
    // An index direction as a world direction, and its right-hand side.
    static glm::vec3 welt(glm::ivec2 d) { return {float(d.x), 0.f, float(d.y)}; }
    static glm::vec3 rechts(const glm::vec3& d) { return {-d.z, 0.f, d.x}; }

    // The directions a car coming along d may leave crossing k by: straight twice (so it is
    // taken half the time), right, left; only those that lead to a crossing of the net.
    struct wahl_liste {
        std::array<glm::ivec2, 4> d{};
        int anzahl = 0;
    };
    static wahl_liste kandidaten(glm::ivec2 k, glm::ivec2 d);

    // The way points through the next crossing: entry, on a turn three curve points, exit.
    struct plan {
        glm::ivec2 kreuzung{0};  // the crossing planned through
        glm::ivec2 richtung{0};  // the direction out of it
        std::array<glm::vec3, 5> punkte{};
        int anzahl = 0;
    };
    // `wahl` is a random draw; the candidate taken is wahl mod their number.
    static plan planen(glm::ivec2 kreuzung, glm::ivec2 richtung, uint32_t wahl);

    // The nearest obstacle in the lane ahead, collected one object at a time.
    struct hindernis {
        float abstand = KEIN_HINDERNIS;
        bool person = false;
        // `d` is the object's position minus the car's; front and quer are the car's flat axes.
        void pruefen(const glm::vec3& d, const glm::vec3& front, const glm::vec3& quer, bool ist_person);
    };

    // Angle wrapped into [-pi, pi).
    static float winkel_wickeln(float a);
    // The yaw change of one step towards `diff`: proportional near the heading, capped.
    static float gier_schritt(float diff, float hoechst, float dt);
    // The steering look after one step.
    static float lenk_schritt(float lenk_winkel, float diff, float dt);
    // Moves tempo towards the wish: up by at most `beschleunigung` per second, down by 18.
    static float tempo_schritt(float tempo, float wunsch, float beschleunigung, float dt);

    // The street AI's wish before obstacles. `bein_knick`: the angle between the leg after the
    // target and the car's yaw, or a negative number when no such leg is queued.
    static float ki_wunsch(float diff, int punkte, float ziel_abstand, float bein_knick);
    // The wish with an obstacle at `abstand`: a full stop 6.5 m behind it, 9 m/s at 14 m.
    static float hindernis_wunsch(float wunsch, float abstand);

    // Waiting in the lane: true when the horn sounds this step.
    struct warten_stand {
        float warten = 0.f, geist = 0.f;
        bool gehupt = false;
    };
    static bool warten_schritt(warten_stand& w, float wunsch, bool person, float dt);

    // The route driver's wish. `bein_knick` as above (negative: the target is the last point).
    static float renn_wunsch(float renn_tempo, float diff, float ziel_abstand, float bein_knick);
    // Progress for placings: finished cars first, then by points passed and nearness.
    static float renn_stand(bool fertig, int index, float abstand);
};

}  // namespace spiel
