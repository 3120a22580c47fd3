// Her two big moves: the finisher on a staggering enemy (slammed into a car or a wall when one is
// close behind it) and the ultimate, each a timed sequence in real seconds under slow motion.
#include <cmath>
#include <numbers>

#include "engine/anim/animation_player.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/task.hpp"
#include "engine/core/tween.hpp"
#include "engine/physics/collision_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/heldin/heldin_angriff.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/auto_ziel.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/spielstand/karriere.hpp"

namespace spiel {

namespace {
// Up axis, used to lift points off an enemy's origin: 1 unit for the wall ray, 0.8 to 1.3 units
// for the sparks.
constexpr glm::vec3 OBEN{0.f, 1.f, 0.f};

// Pays into the first node found in the career group. Without a tree or such a node nothing is
// paid and the big move goes on unchanged.
void gutschrift(spieler& s, int64_t cr, std::string_view grund) {
    if (auto* k = s.tree() ? s.tree()->first_in_group_as<karriere>(karriere::GRUPPE) : nullptr)
        k->gutschreiben(cr, grund);
}

// The camera yaw swings by `winkel` over `dauer`; like every value animation here it ignores
// slow motion but stands still while the game is paused.
void kamera_schwenk(spieler& s, float um, double dauer) {
    // The swing starts from the yaw at the moment of the call and writes kamera_dreh directly, so
    // the callers also set kamera_frei below zero to keep the automatic camera follow from pulling
    // against it.
    auto& tw = s.create_tween();
    tw.set_clock(engine::clocks::game_unscaled).set_trans(engine::trans::sine).set_ease(engine::ease::in_out);
    spieler* p = &s;  // the tween dies with her
    tw.method<float>([p](float a) { p->kamera_dreh = a; }, s.kamera_dreh, s.kamera_dreh + um, dauer);
}

// Time and camera back to normal at the end of a big move.
void ausklang(spieler& s) {
    // She may have left the tree while the sequence was waiting, so the time scale is touched only
    // when there is one; her own fields are reset either way. Setting zeit_prio to 0 lets
    // zeit_effekt accept weaker effects again, and kamera_ziel below zero hands the arm length
    // back to the player's chosen distance.
    if (s.tree()) s.tree()->set_time_scale(1.0);
    s.zeit_prio = 0;
    s.kamera_ziel = -1.f;
    s.balken_zeigen(false);
    s.finisher_laeuft = false;
}
}  // namespace

// ------------------------------------------------------------------ environment

heldin_angriff::umgebung heldin_angriff::umgebung_finden(engine::node_3d* g, const glm::vec3& d) const {
    // Cars are tried before walls, and the first fitting car in group order wins, not the nearest
    // one. `d` must be flat and of unit length, since the angle test and the ray length both rely
    // on it.
    umgebung u;
    if (!g || !s_.tree()) return u;
    const glm::vec3 p = g->global_position();
    for (engine::node* n : s_.tree()->group_members(gruppe::FAHRZEUG)) {
        auto* w = n->as_node_3d();
        if (!w) continue;
        glm::vec3 zu = winkel::flach(w->global_position() - p);
        float l = glm::length(zu);
        // A car counts when its origin is less than 2.8 away on the ground and lies roughly ahead:
        // a dot product above 0.3 allows about 72 degrees to either side of `d`. The lower bound
        // on the length avoids dividing by zero.
        if (l >= 2.8f || l < 1e-4f || glm::dot(zu / l, d) <= 0.3f) continue;
        u.da = true;
        // Stops the enemy 1.2 short of the car's origin but moves it at least 0.3. A car 2.0 away
        // gives 0.8; one 1.3 away would give 0.1 and is raised to 0.3.
        u.ort = p + zu / l * std::max(l - 1.2f, 0.3f);
        u.wagen = w;
        return u;
    }
    auto* welt = s_.tree()->service<engine::physics_world>();
    if (!welt) return u;
    // She and the enemy are left out of the ray, which starts inside the enemy and could otherwise
    // report one of them instead of a wall.
    engine::query_filter f(engine::LAYER_WORLD, {&s_});
    if (auto* k = dynamic_cast<const engine::collision_object*>(g)) f.exclude.push_back(k);
    const glm::vec3 von = p + OBEN;
    // The ray runs 1 unit above the enemy's origin. Only steep surfaces count: a normal with 0.5
    // or more of height is a floor, a ceiling or a gentle slope. The slam point stays 0.45 in
    // front of the surface, and wagen stays null, which later tells a wall from a car.
    if (auto hit = welt->ray_cast(von, von + d * 2.6f, f); hit && std::abs(hit->normal.y) < 0.5f) {
        u.da = true;
        u.ort = hit->point - d * 0.45f;
    }
    return u;
}

// ------------------------------------------------------------------ finisher

namespace {
// Rocks the car's body about its z axis in three joined swings, 0.26 seconds in all, ending at
// zero. The other two angles are read afresh at each step, so changes made to them meanwhile
// survive. A node that is no auto_ziel, or has no body, is left alone.
void auto_wackeln(spieler& s, engine::node_3d* wagen) {
    auto* a = dynamic_cast<auto_ziel*>(wagen);
    auto* k = a ? a->karosserie() : nullptr;
    if (!k) return;
    engine::ref<engine::node_3d> r(k);
    auto rollen = [r](float w) {
        if (auto* x = r.get()) x->set_rotation({x->rotation().x, x->rotation().y, w});
    };
    auto& tw = s.create_tween();
    tw.set_clock(engine::clocks::game_unscaled);
    tw.method<float>(rollen, 0.f, 0.06f, 0.06);
    tw.method<float>(rollen, 0.06f, -0.04f, 0.08);
    tw.method<float>(rollen, -0.04f, 0.f, 0.12);
}

// Runs across several frames, so the enemy and the car come in as refs and are looked up again
// after each wait. The pointer inside `u` is only compared with null here; the car itself is
// reached through `wagen`.
engine::task finisher_folge(spieler& s, engine::ref<engine::node_3d> ziel, glm::vec3 d, spieler::umgebung u,
                            engine::ref<engine::node_3d> wagen, float laenge) {
    // The blow lands 35 percent into the clip: a clip of 1.0 seconds hits after 0.35 real seconds,
    // however slow the game runs. A length of 0 means no wait worth noticing.
    co_await engine::wait(0.35f * laenge, engine::clocks::real);
    auto* g = ziel.get();
    // Knocked out meanwhile, she deals nothing; the tail still runs so time comes back.
    if (g && spieler::trifft(g) && !s.tot) {
        if (u.da) {
            const glm::vec3 von = g->global_position();
            // Keeps the enemy's own height, because the slam point found by the ray lies 1 unit
            // above its origin and would lift it off the ground.
            const glm::vec3 bis(u.ort.x, von.y, u.ort.z);
            auto& tw = s.create_tween();
            tw.set_clock(engine::clocks::game_unscaled);
            tw.method<glm::vec3>(
                [ziel](glm::vec3 p) {
                    if (auto* x = ziel.get()) x->set_global_position(p);
                },
                von, bis, 0.12);
            // Same length as the slide above, so that the damage, sparks and sound come as the
            // enemy reaches the obstacle.
            co_await engine::wait(0.12, engine::clocks::real);
            if (auto* h = ziel.get()) {
                auto* z = dynamic_cast<gegner_ziel*>(h);
                if (z) z->nehme_schaden(99999.f, d, 3.f, true);
                // The damage call may have removed the enemy, so the ref is asked again before `h`
                // is used for the sparks.
                if (ziel.get()) {
                    s.funken(h->global_position() + OBEN * 1.2f, true);
                    s.funken(h->global_position() + OBEN * 0.8f, true);
                }
                s.wackeln = 0.8f;
                s.kamera_stoss(d, 0.35f);
                s.vibrieren(260);
                s.klang.emit("aufprall", 0.f, 0.8f);
                s.klang.emit("schwer", -2.f, 0.7f);
                if (auto* w = wagen.get()) {
                    auto_wackeln(s, w);
                    s.klang.emit("hupe", -8.f, 1.f);
                }
                s.extras_treffer.emit(ziel.get(), true);
                s.extras_gross.emit(u.wagen ? "AUTO-CRASH!" : "WANDKRACHER!");
                gutschrift(s, 30, "Umgebungs-Finisher");
            }
        } else {
            // No obstacle: the enemy is struck where it stands, with 14 instead of 3 as the third
            // damage argument, and the reward is 15 instead of 30.
            auto* z = dynamic_cast<gegner_ziel*>(g);
            if (z) z->nehme_schaden(99999.f, d, 14.f, true);
            if (auto* h = ziel.get()) {
                s.funken(h->global_position() + OBEN * 1.3f, true);
                s.funken(h->global_position() + OBEN * 1.0f, true);
            }
            s.wackeln = 0.5f;
            s.kamera_stoss(d, 0.25f);
            s.vibrieren(180);
            s.extras_treffer.emit(ziel.get(), true);
            s.extras_gross.emit("FINISHER!");
            gutschrift(s, 15, "Finisher");
        }
        s.fov_stoss();
    }
    // The tail runs on every path, even when the target is gone. It slows time further, from 0.45
    // to 0.25, for 0.7 real seconds; without the ausklang after it the slow motion, the bars and
    // finisher_laeuft would stay on.
    if (s.tree()) s.tree()->set_time_scale(0.25);
    co_await engine::wait(0.7, engine::clocks::real);
    ausklang(s);
}
}  // namespace

// Does the setup at once and leaves the blow to finisher_folge. The direction is fixed here, so
// the turn, the search for an obstacle, the push and the damage all share the same `d`.
void heldin_angriff::finisher(engine::node_3d* g) {
    if (!g) return;
    s_.finisher_laeuft = true;
    s_.ran_zeit = 0.f;
    glm::vec3 d = winkel::flach(g->global_position() - s_.global_position());
    // Standing exactly on the enemy leaves no direction to normalize, so her view direction is
    // used.
    d = glm::length(d) > 1e-4f ? glm::normalize(d) : s_.blickrichtung();
    if (s_.figur) s_.figur->set_yaw(std::atan2(d.x, d.z));

    const umgebung u = umgebung_finden(g, d);
    auto& zufall = engine::global_random();
    static constexpr std::string_view WAHL[] = {"sprungtritt", "tritt", "wirbeltritt"};
    // An obstacle calls for the plain kick; otherwise one of the three is drawn at random. If the
    // chosen clip has no length, the next line falls back to the jump kick, then to the plain
    // kick.
    std::string_view bib = u.da ? "tritt" : WAHL[zufall.randi_range(0, 2)];
    if (s_.clip_laenge(bib) <= 0.f) bib = s_.clip_laenge("sprungtritt") > 0.f ? "sprungtritt" : "tritt";

    const float l = s_.clip_laenge(bib);
    if (s_.anim && l > 0.f) s_.anim->play(s_.bewegung(bib), 0.08);
    // `l` is read after the fallback so that it belongs to the clip really played. For a clip of
    // 1.0 seconds she is busy for 0.8, well past the blow at 0.35.
    s_.beschaeftigt = 0.8f * l;
    s_.kamera_ziel = 2.4f;
    s_.stoss = d * 4.f;
    s_.balken_zeigen(true);

    kamera_schwenk(s_, zufall.randf() < 0.5f ? 1.25f : -1.25f, 0.45);
    // heldin_kamera::takt counts this up by its step and follows her walk above 0.8 and an enemy
    // above 1.5, so starting at -2 holds them off for 2.8 and 3.5 seconds of step time.
    s_.kamera_frei = -2.f;

    // Takes over the time scale: zeit_effekt now refuses priorities below 3, and the new number
    // makes the pending end of an older effect return without setting time back to 1 in the middle
    // of the move.
    s_.zeit_prio = 3;
    ++s_.zeit_nr;
    if (s_.tree()) s_.tree()->set_time_scale(0.45);
    s_.start(finisher_folge(s_, engine::ref<engine::node_3d>(g), d, u, engine::ref<engine::node_3d>(u.wagen), l));
}

// ------------------------------------------------------------------ ultimate

namespace {
// The sounds, shake and camera punch come even if she was knocked out during the wait; only the
// damage is skipped. The whole sequence lasts 1.25 real seconds and ends in ausklang.
engine::task ultimate_folge(spieler& s) {
    co_await engine::wait(0.35, engine::clocks::real);
    s.klang.emit("schwer", 2.f, 0.5f);
    s.klang.emit("aufprall", -2.f, 0.6f);
    if (!s.tot && s.tree()) {
        for (engine::node* n : s.tree()->group_members(gruppe::GEGNER)) {
            if (!spieler::trifft(n)) continue;
            auto* g = n->as_node_3d();
            glm::vec3 d = winkel::flach(g->global_position() - s.global_position());
            const float l = glm::length(d);
            if (l > 5.f) continue;
            // An enemy practically on her spot has no usable direction, so a fixed one along -z
            // replaces a division by nearly zero.
            d = l < 0.1f ? glm::vec3(0.f, 0.f, -1.f) : d / l;
            auto* z = dynamic_cast<gegner_ziel*>(n);
            engine::ref<engine::node_3d> r(g);
            z->nehme_schaden(70.f * s.schaden_faktor, d, 0.f, true);
            // Both the damage and the fall may remove the enemy, so the ref is checked after each
            // before the node is used again. A survivor is thrown by hinfallen, which is why the
            // damage itself carries a push of 0.
            if (!r.get()) continue;
            if (!z->tot) z->hinfallen(d, 14.f);
            if (!r.get()) continue;
            s.funken(g->global_position() + OBEN * 1.2f, true);
            s.extras_treffer.emit(g, true);
        }
    }
    s.wackeln = 0.9f;
    s.vibrieren(250);
    s.fov_stoss();
    co_await engine::wait(0.9, engine::clocks::real);
    ausklang(s);
}
}  // namespace

void heldin_angriff::ultimate() {
    // Needs a full meter, and refuses while she is down, in a car or already in a big move.
    // Nothing is spent before this check has passed.
    if (s_.ulti < 100.f || s_.tot || s_.im_auto || s_.finisher_laeuft) return;
    s_.ulti = 0.f;
    s_.finisher_laeuft = true;
    s_.belohnung_ereignis.emit("ulti");
    s_.beschaeftigt = 1.6f;
    s_.ran_zeit = 0.f;
    s_.extras_gross.emit("ULTIMATIV!");
    s_.extras_blitz.emit();

    s_.balken_zeigen(true);
    s_.kamera_ziel = 3.2f;
    s_.zeit_prio = 3;
    ++s_.zeit_nr;
    if (s_.tree()) s_.tree()->set_time_scale(0.35);
    // About 162 degrees in 1.1 seconds, done shortly before the sequence ends at 1.25.
    kamera_schwenk(s_, 0.9f * std::numbers::pi_v<float>, 1.1);
    s_.kamera_frei = -3.f;

    const std::string_view bib = s_.clip_laenge("wirbeltritt") > 0.f ? "wirbeltritt" : "tritt";
    if (s_.anim) s_.anim->play(s_.bewegung(bib), 0.06);
    s_.start(ultimate_folge(s_));
}

}  // namespace spiel
