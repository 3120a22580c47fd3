// The final boss's own moves: the jump attack landing with a shock wave, the spin after a
// series of hits, and the call for two helpers once it is down to half health.
#include <cmath>

#include <memory>
#include "engine/anim/animation_player.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"

#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/kampf/heldin_ziel.hpp"

namespace spiel {

namespace {

const glm::vec3 BOSS_VIOLETT{0.8f, 0.4f, 1.0f};

// The horizontal unit direction from a to b; straight ahead when they stand together.
glm::vec3 weg_von(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = winkel::flach(b - a);
    const float l = glm::length(d);
    // Closer than 0.1 counts as together, which also keeps the division away from a zero length.
    return l < 0.1f ? glm::vec3(0, 0, -1) : d / l;
}

}  // namespace

// Stops one unit short of the target, so the boss does not come down on top of it: where 5 lies
// beyond SPRUNG_KURZ, a leap over 5 covers 4. Nearer than that, the target itself is the landing
// point.
glm::vec3 gegner::sprung_ziel(const glm::vec3& start, const glm::vec3& ziel) {
    const glm::vec3 w = winkel::flach(ziel - start);
    const float l = glm::length(w);
    return l > SPRUNG_KURZ ? ziel - w / l : ziel;
}

// Works on its arguments alone and hands the new count back; architekt_reagiert stores it. The
// call for help comes first and keeps the count, so with 49 of 100 life left a due spin waits for
// the next hit. Only the spin sets the count back to 0.
gegner::boss_antwort gegner::boss_reaktion(int serie, bool gerufen, float leben, float max_leben) {
    ++serie;
    if (!gerufen && leben < 0.5f * max_leben) return {serie, antwort::verstaerkung};
    if (serie >= SERIE_DREH) return {0, antwort::dreh};
    return {serie, antwort::keine};
}

// The step for loops that wait on next_frame: zero while paused or outside the tree, so they stand
// still. A frame of 0.5 s counts as 0.1, so a hitch cannot skip a whole move.
float gegner::zeit_schritt() const {
    if (!tree() || tree()->paused()) return 0.f;
    return float(std::min(tree()->real_delta(), 0.1) * tree()->time_scale());
}

bool gegner::sprungangriff(heldin_ziel& ziel) {
    if (typ != "architekt") return false;
    sprung_pause = 6.f + 2.f * engine::global_random().randf();
    beschaeftigt = 1.7f;
    greift_an = true;
    warnzeichen("!!", BOSS_VIOLETT, 0.9f);
    if (anim) anim->play(bewegung(""), 0.1);
    start(sprung_ablauf(engine::ref<heldin_ziel>(&ziel)));
    return true;
}

// A hit during the wind-up clears greift_an and calls the jump off; once in the air only death
// stops it. The target is held by ref and asked for again after the flight, because it may be gone
// by then.
engine::task gegner::sprung_ablauf(engine::ref<heldin_ziel> ziel) {
    co_await engine::wait(0.55, engine::clocks::game);
    if (tot || !greift_an || !ziel.get()) co_return;
    const glm::vec3 start = global_position();
    const glm::vec3 ende = sprung_ziel(start, ziel->global_position());
    for (float t = 0.f; t < SPRUNG_DAUER;) {
        co_await engine::next_frame();
        t = std::min(t + zeit_schritt(), SPRUNG_DAUER);
        if (tot) break;
        const float u = t / SPRUNG_DAUER;
        glm::vec3 p = start + (glm::vec3(ende.x, start.y, ende.z) - start) * u;
        // The arc adds nothing at u = 0, the full SPRUNG_HOEHE at u = 0.5 and nothing again at u =
        // 1, so the boss lands at its starting height.
        p.y += std::sin(float(M_PI) * u) * SPRUNG_HOEHE;
        set_velocity(glm::vec3(0.f));
        set_global_position(p);
    }
    if (tot) co_return;
    greift_an = false;
    druckwelle();
    heldin_ziel* s = ziel.get();
    if (s && !s->tot && glm::length(winkel::flach(s->global_position() - global_position())) <= 2.8f)
        s->nehme_schaden(schaden * 1.6f, weg_von(global_position(), s->global_position()), 9.f, this);
}

void gegner::architekt_reagiert() {
    const auto a = boss_reaktion(treffer_serie, verstaerkung_gerufen, leben, max_leben);
    treffer_serie = a.serie;
    // Each hit renews the two seconds; when they run out, physics_process sets treffer_serie back
    // to 0.
    serie_zeit = 2.f;
    if (a.was == antwort::verstaerkung) {
        verstaerkung_gerufen = true;
        verstaerkung();
    } else if (a.was == antwort::dreh) {
        rundumschlag();
    }
}

void gegner::rundumschlag() {
    beschaeftigt = 1.2f;
    warnzeichen("Rundumschlag!", BOSS_VIOLETT, 0.6f);
    start(dreh_ablauf());
}

// The blow falls after the 0.45 s warning and reaches all round, with no test of facing. The turn
// that follows is only for show.
engine::task gegner::dreh_ablauf() {
    co_await engine::wait(0.45, engine::clocks::game);
    if (tot) co_return;
    if (anim) anim->play(bewegung("punch"), 0.05);
    druckwelle();
    if (heldin_ziel* s = heldin();
        s && !s->tot && glm::length(winkel::flach(s->global_position() - global_position())) <= 3.2f)
        s->nehme_schaden(schaden * 1.2f, weg_von(global_position(), s->global_position()), 10.f, this);
    const float gier = figur ? figur->yaw() : 0.f;
    for (float t = 0.f; t < 0.4f && figur;) {
        co_await engine::next_frame();
        t = std::min(t + zeit_schritt(), 0.4f);
        // Counted from the yaw at the start: half a turn at 0.2 s, a full one at 0.4 s, so the
        // figure ends facing as it began.
        figur->set_yaw(gier + 2.f * float(M_PI) * t / 0.4f);
    }
}

void gegner::verstaerkung() {
    warnzeichen("Holt sie euch!", BOSS_VIOLETT, 1.5f);
    auto* eltern = parent();
    if (!eltern) return;
    for (const helfer_zeile& h : HELFER) {
        auto g = machen();
        g->max_leben = h.max_leben;
        g->leben = h.max_leben;
        g->schaden = h.schaden;
        g->lauf_tempo = h.lauf_tempo;
        g->modell = h.modell;
        g->typ = h.typ;
        g->angriff_pause = h.angriff_pause;
        g->set_position(global_position() + h.lage);
        // Held by the deferred call: freed with it if the frame never ends.
        auto halter = std::make_shared<std::unique_ptr<gegner>>(std::move(g));
        // The parent may be gone when the deferred call runs, so it is held by ref and tested
        // there.
        engine::ref<engine::node> ort(eltern);
        call_deferred([halter, ort] {
            if (auto* e = ort.get(); e && *halter) e->add_child(std::move(*halter));
        });
    }
}

// Only the ring and its sound; the callers deal the damage with their own reach.
void gegner::druckwelle() {
    auto* eltern = parent();
    if (!eltern) return;
    auto mat = std::make_shared<engine::standard_material>();
    mat->unshaded = true;
    mat->albedo = {0.8f, 0.45f, 1.0f, 0.8f};
    mat->transparency = engine::transparency_mode::alpha_blend;
    mat->cast_shadows = false;
    auto welle = std::make_unique<engine::mesh_instance>("Druckwelle");
    welle->set_mesh(
        engine::primitives::torus({.inner_radius = 0.9f, .outer_radius = 1.f, .rings = 24, .ring_segments = 4}));
    welle->set_material_override(mat);
    welle->set_cast_shadow(false);
    welle->set_position(position() + glm::vec3(0.f, 0.1f, 0.f));
    welle->set_scale({1.f, 0.15f, 1.f});
    auto* w = eltern->add_child(std::move(welle));
    klang.emit("schwer", -2.f, 0.7f);
    // The task runs on the ring, not on the boss. Ring and material go in as parameters because a
    // coroutine keeps those in its frame, while captures would end with the temporary lambda.
    w->start([](engine::mesh_instance& ring, std::shared_ptr<engine::standard_material> ring_stoff) -> engine::task {
        for (float t = 0.f; t < DRUCK_DAUER;) {
            co_await engine::next_frame();
            const auto* baum = ring.tree();
            if (!baum) co_return;
            if (!baum->paused()) t += float(std::min(baum->real_delta(), 0.1) * baum->time_scale());
            const float u = std::min(t / DRUCK_DAUER, 1.f);
            const float s = 1.f + (DRUCK_WEITE - 1.f) * u;
            ring.set_scale({s, 0.15f, s});
            ring_stoff->albedo.a = 0.8f * (1.f - u);
        }
        ring.queue_free();
    }(*w, mat));
}

}  // namespace spiel
