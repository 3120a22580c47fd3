/*
 * Moves one pedestrian by a small set of timers and a target corner. Each fixed step
 * physics_process looks up the player and passes her position to schritt, which first runs down
 * the timers and then picks one behaviour: fleeing goes before watching, and watching before
 * walking. The timers flieht and gafft and the point weg_von are set from outside; schritt only
 * consumes them. Walking heads for ziel, and naechstes_ziel replaces it on arrival or near the end
 * of a flight.
 */
#include "game/welt/passant.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "game/figur/menschen.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"

namespace spiel {

namespace {
// Neighbours in this list, including last to first, differ in one sign only, so a step of +1 or -1
// follows one side of the square and never its diagonal.
constexpr glm::ivec2 ECKEN[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr float PI = 3.14159265f;

float flach(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }
}  // namespace

passant::passant() : engine::node_3d("Passant") { add_to_group(gruppe::PASSANT); }

glm::vec3 passant::ecke_punkt(block_index b, int e) {
    // The double modulo accepts negative numbers: e = -1 gives 3.
    const glm::ivec2 s = ECKEN[size_t(((e % 4) + 4) % 4)];
    return {RASTER * float(b.x) + float(s.x) * WEG, 0.f, RASTER * float(b.z) + float(s.y) * WEG};
}

// Crossing goes outward from the present corner. At corner 1, (-1, 1), a low u_achse picks the
// block at x - 1 and a high one the block at z + 1. The nearest corner of that block becomes the
// target. ecke must already be 0..3, as it indexes ECKEN directly.
void passant::naechstes_ziel(float u_queren, float u_achse) {
    if (u_queren < 0.3f) {
        const glm::ivec2 s = ECKEN[size_t(ecke)];
        block_index n = block;
        if (u_achse < 0.5f)
            n.x += s.x;
        else
            n.z += s.y;
        // At the edge of the grid it walks on along its own ring.
        if (im_raster(n)) {
            const glm::vec3 hier = position();
            int beste = 0;
            float best_d = 1e30f;
            for (int e = 0; e < 4; ++e) {
                const float d = flach(hier, ecke_punkt(n, e));
                if (d < best_d) best_d = d, beste = e;
            }
            block = n;
            ecke = beste;
            ziel = ecke_punkt(n, beste);
            return;
        }
    }
    ecke = (ecke + richtung + 4) % 4;
    ziel = ecke_punkt(block, ecke);
}

void passant::drehen(const glm::vec3& r, float rate, double dt) {
    if (r.x * r.x + r.z * r.z < 1e-8f) return;
    const float will = std::atan2(r.x, r.z);
    // remainder keeps the turn within half a circle: from yaw 3.0 to -3.0 the difference -6.0
    // becomes about +0.28. The factor capped at 1 below prevents overshooting on a long step.
    float d = std::remainder(will - yaw(), 2.f * PI);
    set_yaw(yaw() + d * std::min(1.f, rate * float(dt)));
}

void passant::art_spielen(const char* art, float t) {
    auto* ap = anim.get();
    if (!ap) return;
    if (auto* f = figur.get()) {
        if (akt_art != art) {
            // Stored before loading, so a clip that cannot be loaded is not tried again on every
            // step.
            akt_art = art;
            if (menschen::bewegung_laden(art))
                menschen::bewegen(f, art);
            else if (!lauf_name.empty())
                ap->play(lauf_name);
        }
    } else if (!lauf_name.empty() && !ap->is_playing()) {
        ap->play(lauf_name);
    }
    ap->set_speed_scale(t);
}

void passant::physics_process(double dt) {
    glm::vec3 sie{0.f};
    bool zu_fuss = false;
    if (auto* n = tree() ? tree()->first_in_group(gruppe::SPIELER) : nullptr) {
        if (auto* o = n->as_node_3d()) {
            sie = o->global_position();
            auto* s = dynamic_cast<spieler*>(n);
            zu_fuss = !(s && s->im_auto);
        }
    }
    schritt(dt, sie, zu_fuss);
}

void passant::schritt(double dt, const glm::vec3& sie, bool zu_fuss) {
    const float t = float(dt);
    flieht = std::max(0.f, flieht - t);
    gafft = std::max(0.f, gafft - t);
    glm::vec3 p = position();
    if (flieht > 0.f) {
        // Standing right on weg_von gives no direction, and normalising a zero vector would yield
        // NaN.
        if (flach(p, weg_von) > 0.1f) {
            glm::vec3 weg = p - weg_von;
            weg.y = 0.f;
            weg = glm::normalize(weg);
            drehen(weg, 8.f, dt);
            set_position(p + weg * FLUCHT * t);
        }
        art_spielen("fliehen", 2.4f);
        // The flight's end picks the next corner once; picking it every step would skip corners.
        if (flieht <= 0.1f && !flucht_ziel) {
            flucht_ziel = true;
            naechstes_ziel(engine::global_random().randf(), engine::global_random().randf());
        }
        return;
    }
    flucht_ziel = false;
    if (gafft > 0.f) {
        drehen(weg_von - p, 4.f, dt);
        if (auto* ap = anim.get()) {
            if (figur.get()) {
                // film never changes, so a person reacts the same way each time. Without the clip
                // the player pauses, since art_spielen would fall back to walking on the spot.
                const char* art = film % 5 < 3 ? "simsen" : "panik";
                if (menschen::bewegung_laden(art))
                    art_spielen(art, 1.f);
                else
                    ap->pause();
            } else {
                ap->pause();
            }
        }
        return;
    }
    art_spielen("gehen", tempo / TEMPO);
    // Returning here also guarantees that r below is at least ANKUNFT long and can be normalised.
    if (flach(p, ziel) < ANKUNFT) {
        naechstes_ziel(engine::global_random().randf(), engine::global_random().randf());
        return;
    }
    glm::vec3 r = ziel - p;
    r.y = 0.f;
    const glm::vec3 dir = glm::normalize(r);
    bool geht = warten <= 0.f;
    if (zu_fuss) {
        glm::vec3 zu_ihr = sie - p;
        zu_ihr.y = 0.f;
        // dir has length 1 but zu_ihr keeps its own, so the dot product is metres ahead: she
        // blocks the way only if more than 0.2 m in front. Each such step renews the wait, and
        // walking resumes about WARTEN seconds after she clears the way.
        if (glm::length(zu_ihr) < VOR_IHR && glm::dot(zu_ihr, dir) > 0.2f) {
            geht = false;
            warten = WARTEN;
        }
    }
    warten = std::max(0.f, warten - t);
    drehen(dir, 6.f, dt);
    if (geht) {
        // The last step is cut to the remaining distance so that it cannot pass the target.
        const float schritt_weit = std::min(tempo * t, glm::length(r));
        set_position(p + dir * schritt_weit);
    } else if (auto* ap = anim.get()) {
        ap->pause();
    }
}

}  // namespace spiel
