// The arithmetic of driving, free of nodes: speed towards its target, steering and turning,
// the stuck recovery, the ramming geometry, the light-bar phase, the chase-camera target and
// the driving-help popup line. The car runs these each physics step; tests call them directly.
//   float v = spiel::fahr_regeln::tempo_schritt(v, {.gas = 1}, 1.0f, dt);
//   yaw += spiel::fahr_regeln::gier_schritt(lenk_winkel, v, dt);
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace spiel {

class fahr_regeln {
public:
    fahr_regeln() = delete;

    static constexpr float HOECHST_TEMPO = 22.0f;
    static constexpr float RUECKWAERTS_TEMPO = 7.0f;
    static constexpr float BESCHLEUNIGUNG = 9.0f;
    static constexpr float BREMSE = 18.0f;
    static constexpr float ROLLWIDERSTAND = 3.0f;
    static constexpr float LENKUNG = 2.2f;
    static constexpr float RAMM_TEMPO = 5.0f;

    struct eingabe {
        float gas = 0.f;     // -1..1
        float lenken = 0.f;  // -1..1, positive turns left
        bool handbremse = false;
    };

    // Moves v towards t by at most `schritt`.
    static float hin_zu(float v, float t, float schritt);
    // The speed after one step of throttle, braking, reverse, coasting and handbrake.
    static float tempo_schritt(float tempo, const eingabe& e, float bonus, float dt);
    // The smoothed steering after one step.
    static float lenk_schritt(float lenk_winkel, float lenken, float dt);
    // How much of the full turn rate the speed allows (0 at standstill).
    static float dreh_anteil(float tempo);
    // The yaw change of one step; backwards the same steering turns the other way.
    static float gier_schritt(float lenk_winkel, float tempo, float dt);
    // Speed lost against an obstacle: the move touched something and made less than half.
    static float stoss_verlust(float tempo, bool beruehrt, float real_tempo);

    // The stuck recovery of one step while she drives. Returns true when the car gave up and
    // must be put on the nearest street (the caller places it; every timer is then 0).
    struct fest_zustand {
        float fest_zeit = 0.f, fest_gesamt = 0.f, rueck_zeit = 0.f;
    };
    static bool fest_schritt(fest_zustand& f, float& tempo, float gas, float real_tempo, float dt);

    // The nearest street centre line to a coordinate: odd multiples of 40, halves away from zero.
    static float strasse_nahe(float v);
    // Where a stuck car is put: beside the nearer street line, 3 m off it and 0.3 m up.
    static glm::vec3 strassen_platz(const glm::vec3& p);

    // An enemy at `d` (from the car, flat) is rammed when it lies 0.5 to 3 m ahead along the
    // travel direction and less than 1.3 m across it. The push direction, or nothing.
    static std::optional<glm::vec3> ramm_richtung(const glm::vec3& d, const glm::vec3& front, float tempo,
                                                  const glm::vec3& links);

    // 0 and 1: red, 2 and 3: blue; one cycle is 480 ms of the program clock.
    static int blaulicht_phase(int64_t ms);

    // The chase camera's goal behind the car, turned by the look-around angle.
    static glm::vec3 kamera_ziel(const glm::vec3& auto_pos, const glm::vec3& vorwaerts, float umsehen, float tempo);
    static glm::vec3 kamera_blick(const glm::vec3& auto_pos, const glm::vec3& vorwaerts, float umsehen);

    // The driving help as one popup line: the text after its first blank line, up to a second
    // one, with its line breaks as "   ·   ".
    static std::string popup_zeile(std::string_view text);
};

}  // namespace spiel
