// The rules of the touch controls that need no screen: which buttons show in which mode, where a
// touch turns the camera, the swipe's camera maths, the pulse of a button, the cooldown rings'
// shares and when they are redrawn.
//   auto an = spiel::touch_regeln::sichtbar({.touch = true, .auto_modus = false}, lage);
//   if (spiel::touch_regeln::kamera_seite(p, breite, linkshaendig)) ...
#pragma once
#include <array>

#include <glm/vec2.hpp>

#include "game/steuerung/touch_anordnung.hpp"
#include "game/steuerung/touch_lage.hpp"

namespace spiel::touch_regeln {

inline constexpr float AUTO_NAEHE = 5.f;  // m
inline constexpr int TRICK_STUFE = 3;
inline constexpr float TRICK_PULS = 2.f;     // s
inline constexpr float ULTI_PULS = 1.5f;     // s
inline constexpr float KAMERA_SEITE = 0.4f;  // the camera side starts right of this share
inline constexpr float KNOPF_SPERRE = 1.2f;  // radii around a button where no camera swipe starts
inline constexpr float WISCH = 0.006f;       // rad per unit
inline constexpr float NEIG_MIN = -1.1f, NEIG_MAX = 0.25f;
inline constexpr float SCHLAG_DAUER = 0.3f;  // one pulse beat: 0.15 s up, 0.15 s down
inline constexpr float PULS_GROESSE = 1.3f;
inline constexpr float PULS_BLAU = 0.6f;

struct modus {
    bool touch = false;
    bool auto_modus = false;   // car layout
    bool szene_modus = false;  // hidden for a dialogue scene
};

// Car mode: she drives and no dialogue scene runs.
inline bool auto_modus(const touch_lage& l) { return l.im_auto && !l.in_szene; }

// The stick shows with the buttons: with touch on and no scene.
bool stick_sichtbar(const modus& m);
// Every button, after the periodic update has narrowed what the switch showed.
std::array<bool, 8> sichtbar(const modus& m, const touch_lage& l);
// The Auto button reads "Zuhause" (at her door, no car in reach, on foot).
bool zuhause_text(const touch_lage& l);
// Label size of the Auto button.
float auto_text_groesse(bool hat_symbol, bool zuhause);

// Whether a touch at `p` lies on the camera side of a screen `breite` wide.
bool kamera_seite(glm::vec2 p, float breite, bool linkshaendig);
// Whether `p` lies within 1.2 x `radius` of a button's centre.
bool auf_knopf(glm::vec2 p, glm::vec2 mitte, float radius);

struct kamera_werte {
    float dreh, neig, frei;
};
// A swipe by `d` on foot: yaw and pitch move, the free-look timer resets, pitch is clamped.
kamera_werte wischen(kamera_werte k, glm::vec2 d, float tempo, bool invert);
// The car's look-around angle for a swipe by `dx`.
inline float auto_umsehen(float dx) { return -dx * WISCH; }

// How many beats a pulse of `dauer` seconds has.
int schlaege(float dauer);
struct puls_bild {
    float groesse;  // 1..1.3
    float blau;     // the blue part of the tint: 1 at rest, 0.6 at the top of a beat
};
// The look `t` seconds into a pulse of `n` beats (rest once over).
puls_bild puls(float t, int n);

// The Trick ring: 1 when ready (1 too with no cooldown at all).
float trick_anteil(float pause, float pause_max);
float ulti_anteil(float ulti);
inline constexpr float TRICK_SCHWELLE = 0.01f;
inline constexpr float ULTI_SCHWELLE = 0.005f;
// Redraw when the share moved by more than the threshold; a full ULTI ring always (it pulses).
bool neu_zeichnen(float alt, float neu, float schwelle, bool ulti_voll = false);

}  // namespace spiel::touch_regeln
