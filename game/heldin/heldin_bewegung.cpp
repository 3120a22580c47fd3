/*
 * Turns the player's input into her flat velocity, her facing and her run, idle or roll clip.
 * bewegen stores the direction and stick length of the step; ausrichten uses that direction, so it
 * belongs after bewegen, and the camera reads both. The timers and speeds live on the heroine,
 * where the attacks write them too: a busy time stops walking, while a push, roll or lunge set
 * elsewhere is carried out here.
 */
#include "game/heldin/heldin_bewegung.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.hpp"
#include "engine/input/input_server.hpp"
#include "engine/platform/clock.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/heldin/spieler.hpp"

namespace spiel {

namespace {
float laenge(const glm::vec2& v) { return glm::length(v); }
float laenge(const glm::vec3& v) { return glm::length(v); }
}  // namespace

// Only input longer than 1 is shortened, so a diagonal (1, 1) becomes about (0.71, 0.71) while a
// half-pushed stick still walks at half speed.
glm::vec2 heldin_bewegung::eingabe() const {
    auto* in = s_.eingabe_server();
    if (!in) return glm::vec2(0.f);
    glm::vec2 e = in->get_vector("links", "rechts", "vor", "zurueck");
    float l = laenge(e);
    return l > 1.f ? e / l : e;
}

// At yaw 0 forward input (0, -1) gives (0, 0, -1); at a quarter turn it gives (-1, 0, 0), the way
// the camera then looks.
glm::vec3 heldin_bewegung::kamera_relativ(const glm::vec2& e) const {
    float c = std::cos(s_.kamera_dreh), s = std::sin(s_.kamera_dreh);
    return {e.x * c + e.y * s, 0.f, -e.x * s + e.y * c};
}

// Leaves v.y alone. The later source wins: a roll replaces walk and push, and a lunge replaces the
// roll.
void heldin_bewegung::bewegen(float schritt, glm::vec3& v) {
    glm::vec2 e = eingabe();
    eingabe_laenge_ = laenge(e);
    glm::vec3 d = (s_.beschaeftigt > 0.f || s_.blockt) ? glm::vec3(0.f) : kamera_relativ(e);
    richtung_ = d;

    if (!s_.im_kampf && eingabe_laenge_ > 0.8f && laenge(d) > 0.1f)
        s_.lauf_zeit += schritt;
    else
        s_.lauf_zeit = 0.f;
    // Sprint builds after 1.2 seconds of nearly full input outside combat, up to 1.65 times tempo,
    // and fades four times as fast as it builds.
    if (s_.lauf_zeit > 1.2f)
        s_.sprint += (1.f - s_.sprint) * std::min(1.f, 2.f * schritt);
    else
        s_.sprint += (0.f - s_.sprint) * std::min(1.f, 8.f * schritt);
    const float geschwindigkeit = s_.tempo * (1.f + 0.65f * s_.sprint);

    if (s_.anim) {
        if (s_.spielt("run"))
            s_.anim->set_speed_scale(1.0 + 0.3 * s_.sprint);
        else if (s_.anim->speed_scale() > 1.0 && s_.anim->speed_scale() <= 1.31)
            s_.anim->set_speed_scale(1.0);
    }

    glm::vec3 h = d * geschwindigkeit + s_.stoss;
    s_.stoss = winkel::hin_zu(s_.stoss, glm::vec3(0.f), 14.f * schritt);
    if (s_.rollt > 0.f) h = s_.roll_richtung * spieler::ROLL_TEMPO * s_.roll_faktor;
    if (s_.ran_zeit > 0.f) {
        h = s_.ran_tempo;
        s_.ran_zeit -= schritt;
    }
    v.x = h.x;
    v.z = h.z;
}

void heldin_bewegung::ausrichten(float schritt) {
    if (laenge(richtung_) > 0.1f && s_.figur)
        s_.figur->set_yaw(winkel::annaehern(s_.figur->yaw(), std::atan2(richtung_.x, richtung_.z), 10.f * schritt));
    if (s_.beschaeftigt > 0.f || s_.blockt) return;
    if (laenge(richtung_) > 0.1f) {
        if (!s_.spielt("run")) s_.spielen("run", 0.2);
    } else if (!s_.spielt("idle")) {
        s_.spielen("idle", 0.2);
    }
}

bool heldin_bewegung::rollen() {
    if (s_.blockt || s_.tot) return false;
    if (s_.beschaeftigt > 0.f) {
        // Only the combo step's own busy time may be cut, never a move that followed it.
        const bool eigener_schritt =
            s_.kombo_stufe >= 0 && s_.beschaeftigt == s_.kombo_beschaeftigt && !s_.gepackt && !s_.finisher_laeuft;
        bool nach_kontakt = eigener_schritt && engine::clock::ms_since_start() >= s_.abbrechbar_ms;
        // The last 0.3 seconds of schonfrist also let her roll out of a busy state.
        bool aus_dem_treffer = s_.schonfrist > 0.f && s_.schonfrist < 0.3f;
        if (!nach_kontakt && !aus_dem_treffer) return false;
    }
    const float l = s_.clip_laenge("rolle");
    if (l <= 0.f) return false;  // no roll without its clip
    s_.vorgemerkt = false;
    s_.kombo_stufe = -1;
    s_.ran_zeit = 0.f;

    glm::vec2 e = eingabe();
    if (laenge(e) > 0.2f) {
        s_.roll_richtung = glm::normalize(kamera_relativ(e));
        if (s_.figur) s_.figur->set_yaw(std::atan2(s_.roll_richtung.x, s_.roll_richtung.z));
    } else {
        s_.roll_richtung = s_.blickrichtung();
    }
    s_.spielen("rolle", 0.1, true);
    s_.beschaeftigt = l;
    // She is busy for the whole clip but travels for 60 percent of it.
    s_.rollt = 0.6f * l;
    return true;
}

}  // namespace spiel
