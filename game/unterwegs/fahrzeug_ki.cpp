// The two ways a car drives with nobody at the wheel: the street AI (traffic and patrols, in the
// right-hand lane from crossing to crossing, stopping for whatever stands in the lane) and the
// route driver (race rivals and pursuit cars, along a list of points with no obstacle test).
#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/schale/klang.hpp"
#include "game/unterwegs/fahrzeug.hpp"

namespace spiel {

namespace {

float gier_von(const glm::vec3& v) { return std::atan2(v.x, v.z); }

glm::vec3 flach(const glm::vec3& v) { return {v.x, 0.f, v.z}; }

// The angle between a leg and the car's yaw, or -1 when the leg has no length.
float knick(const glm::vec3& von, const glm::vec3& nach, float gier) {
    const glm::vec3 bein = flach(nach - von);
    if (glm::dot(bein, bein) < 1e-6f) return -1.f;
    return std::abs(ki_regeln::winkel_wickeln(gier_von(bein) - gier));
}

}  // namespace

void fahrzeug::ki_planen() {
    const ki_regeln::plan p = ki_regeln::planen(ki_kreuzung, ki_richtung, ki_zufall.next_u32());
    for (int i = 0; i < p.anzahl; ++i) ki_punkte.push_back(p.punkte[size_t(i)]);
    ki_kreuzung = p.kreuzung;
    ki_richtung = p.richtung;
}

ki_regeln::hindernis fahrzeug::ki_hindernis() const {
    ki_regeln::hindernis h;
    engine::scene_tree* t = tree();
    if (!t) return h;
    const glm::vec3 p = global_position();
    const glm::vec3 front = vorwaerts();
    const glm::vec3 quer = flach(global_basis_x());
    if (auto* s = t->first_in_group_as<spieler>(spieler::GRUPPE); s && !s->im_auto && !s->tot)
        h.pruefen(s->global_position() - p, front, quer, true);
    for (engine::node* n : t->group_view(gruppe::GEGNER)) {
        auto* z = dynamic_cast<const gegner_ziel*>(n);
        auto* n3 = n->as_node_3d();
        if (z && n3 && !z->tot) h.pruefen(n3->global_position() - p, front, quer, true);
    }
    // Pedestrians make a car stop but are never honked at.
    for (engine::node* n : t->group_view(gruppe::PASSANT))
        if (auto* n3 = n->as_node_3d()) h.pruefen(n3->global_position() - p, front, quer, false);
    if (ki_geist <= 0.f)
        for (engine::node* n : t->group_view(GRUPPE))
            if (n != this)
                if (auto* n3 = n->as_node_3d()) h.pruefen(n3->global_position() - p, front, quer, false);
    return h;
}

void fahrzeug::ki_fahren(float dt) {
    if (ki_punkte.size() < 3) ki_planen();
    const glm::vec3 p = global_position();
    const glm::vec3 front = vorwaerts();
    glm::vec3 zu = flach(ki_punkte.front() - p);
    float weit = glm::length(zu);
    if (weit < 2.5f || (glm::dot(zu, front) < 0.f && weit < 6.f)) {
        ki_punkte.erase(ki_punkte.begin());
        if (ki_punkte.empty()) ki_planen();
        zu = flach(ki_punkte.front() - p);
        weit = glm::length(zu);
    }
    const float gier = rotation().y;
    const float diff = ki_regeln::winkel_wickeln(gier_von(zu) - gier);
    rotate_y(ki_regeln::gier_schritt(diff, 2.2f, dt));
    lenk_winkel = ki_regeln::lenk_schritt(lenk_winkel, diff, dt);

    const float bein = ki_punkte.size() > 2 ? knick(ki_punkte[0], ki_punkte[1], gier) : -1.f;
    float wunsch = ki_regeln::ki_wunsch(diff, int(ki_punkte.size()), weit, bein);
    const ki_regeln::hindernis h = ki_hindernis();
    wunsch = ki_regeln::hindernis_wunsch(wunsch, h.abstand);

    ki_regeln::warten_stand w{ki_warten, ki_geist, ki_gehupt};
    if (ki_regeln::warten_schritt(w, wunsch, h.person, dt)) {
        ++hupen;
        if (auto* k = tree()->root()->get_node_as<klang>(klang::NAME)) k->spiele("hupe", -10.f);
    }
    ki_warten = w.warten;
    ki_geist = w.geist;
    ki_gehupt = w.gehupt;

    tempo = ki_regeln::tempo_schritt(tempo, wunsch, BESCHLEUNIGUNG * 0.5f, dt);
    glm::vec3 v = vorwaerts() * tempo;
    v.y = is_on_floor() ? -0.5f : velocity().y - SCHWERKRAFT * dt;
    set_velocity(v);
    move_and_slide(dt);
    const float real = glm::length(flach(real_velocity()));

    // Waiting behind an obstacle holds the stuck time rather than clearing it: two cars locked
    // together try in 2.5 s ghost spells, and only the sum can reach the 5 s that frees them.
    if (wunsch > 3.f && real < 0.5f) {
        ki_fest += dt;
        if (ki_fest > 5.f && !is_queued_for_deletion()) queue_free();
    } else if (real >= 0.5f) {
        ki_fest = 0.f;
    }
    aussehen_bewegen(dt);
    hinweis_zeigen();
}

void fahrzeug::renn_fahren(float dt) {
    float wunsch = 0.f, diff = 0.f;
    if (renn_aktiv && !renn_fertig && !renn_route.empty()) {
        renn_index = std::clamp(renn_index, 0, int(renn_route.size()) - 1);
        const glm::vec3 p = global_position();
        glm::vec3 zu = flach(renn_route[size_t(renn_index)] - p);
        if (glm::length(zu) < 6.f) {
            ++renn_index;
            if (renn_index >= int(renn_route.size())) {
                renn_fertig = true;
                return;
            }
            zu = flach(renn_route[size_t(renn_index)] - p);
        }
        const float weit = glm::length(zu);
        const float gier = rotation().y;
        diff = ki_regeln::winkel_wickeln(gier_von(zu) - gier);
        rotate_y(ki_regeln::gier_schritt(diff, 2.0f, dt));
        const size_t n = size_t(renn_index) + 1;
        const float bein = n < renn_route.size() ? knick(renn_route[n - 1], renn_route[n], gier) : -1.f;
        wunsch = ki_regeln::renn_wunsch(renn_tempo, diff, weit, bein);
    }
    // Backing out after being stuck: against the turn it wanted, so the nose comes free.
    const float zuvor = glm::length(flach(real_velocity()));
    if (renn_zurueck > 0.f) {
        renn_zurueck -= dt;
        wunsch = -5.f;
        rotate_y(-(diff + 0.01f > 0.f ? 1.f : -1.f) * 1.2f * dt);
    } else if (wunsch > 3.f && zuvor < 1.0f) {
        renn_fest += dt;
        if (renn_fest > 1.2f) {
            renn_fest = 0.f;
            renn_zurueck = 0.9f;
        }
    } else {
        renn_fest = 0.f;
    }
    lenk_winkel = ki_regeln::lenk_schritt(lenk_winkel, diff, dt);
    tempo = ki_regeln::tempo_schritt(tempo, wunsch, BESCHLEUNIGUNG, dt);

    glm::vec3 v = vorwaerts() * tempo;
    v.y = is_on_floor() ? -0.5f : velocity().y - SCHWERKRAFT * dt;
    set_velocity(v);
    const bool beruehrt = move_and_slide(dt);
    const float real = glm::length(flach(real_velocity()));
    if (beruehrt && real < 0.5f * std::abs(tempo)) tempo *= 0.7f;

    aussehen_bewegen(dt);
    if (hinweis_ebene() && hinweis_ebene()->visible()) hinweis_ebene()->hide();
}

float fahrzeug::renn_stand() const {
    if (renn_fertig || renn_route.empty()) return ki_regeln::renn_stand(renn_fertig, renn_index, 0.f);
    const glm::vec3 ziel = renn_route[size_t(std::min(renn_index, int(renn_route.size()) - 1))];
    return ki_regeln::renn_stand(false, renn_index, glm::length(flach(ziel - global_position())));
}

}  // namespace spiel
