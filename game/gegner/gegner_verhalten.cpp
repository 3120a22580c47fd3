// The enemy's mind: waiting, closing in, circling, turn-taking, the attack with its wind-up and
// counter window, the bottle throw, and the clip it plays.
#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/kampf/gegner_regeln.hpp"
#include "game/kampf/heldin_ziel.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/grafik.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/steuerung/touch_bedienung.hpp"

namespace spiel {

namespace {

// A zero vector stays zero instead of becoming NaN, so callers can scale the result or take its
// dot product without a test of their own.
glm::vec3 einheit(const glm::vec3& v) {
    float l = glm::length(v);
    return l > 1e-6f ? v / l : glm::vec3(0.f);
}

// Towards zero by `schritt`, never past it.
glm::vec3 abklingen(const glm::vec3& v, float schritt) {
    float l = glm::length(v);
    // A push of 10 with a step of 1.4 becomes 8.6. A zero vector takes the first branch, so
    // nothing is divided by zero.
    return l <= schritt ? glm::vec3(0.f) : v * ((l - schritt) / l);
}

std::shared_ptr<engine::standard_material> overlay(glm::vec3 farbe, float alpha) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, alpha);
    m->unshaded = true;
    m->transparency = engine::transparency_mode::additive;
    m->cast_shadows = false;
    return m;
}

}  // namespace

// Turns by a share of the way, capped at 1 so a long frame cannot swing past the target. Right on
// the spot there is no direction, and the figure keeps its yaw.
void gegner::drehen_zu(const glm::vec3& ziel, float faktor) {
    if (!figur) return;
    glm::vec3 d = winkel::flach(ziel - global_position());
    if (glm::length(d) < 1e-4f) return;
    figur->set_yaw(winkel::annaehern(figur->yaw(), std::atan2(d.x, d.z), std::min(1.f, faktor)));
}

// One tick: gravity and timers, then waiting, then stagger, and only then a decision. The two
// early branches still call move_and_slide, so a waiting or staggering enemy falls and lands like
// the others.
void gegner::physics_process(double dt_) {
    if (tot) return;
    const float dt = static_cast<float>(dt_);
    glm::vec3 v = velocity();
    if (!is_on_floor()) v.y -= SCHWERKRAFT * dt;

    // The timers run on below zero, so the tests ask for <= 0. They stand before the early returns
    // and therefore also run during waiting and stagger.
    for (float* t :
         {&beschaeftigt, &angriff_pause, &deckung_weg, &sprung_pause, &serie_zeit, &spruch_zeit, &wurf_pause, &zoegern})
        *t -= dt;
    if (serie_zeit <= 0.f) treffer_serie = 0;

    heldin_ziel* s = heldin();
    // wartet_bis is a distance, not a time: the enemy stands and watches until the target is that
    // near. It is then set to 0, so the wait does not come back if she walks away again. A missing
    // or dead target ends it as well.
    if (wartet_bis > 0.f) {
        if (s && !s->tot && glm::distance(s->global_position(), global_position()) > wartet_bis) {
            drehen_zu(s->global_position(), 4.f * dt);
            v.x = v.z = 0.f;
            set_velocity(v);
            move_and_slide();
            return;
        }
        wartet_bis = 0.f;
        // At least 0.6 s between waking and the first attack.
        angriff_pause = std::max(angriff_pause, 0.6f);
    }

    // No walking and no choice here, just the push dying away. beschaeftigt goes to 0 at the end,
    // so the enemy can decide again on the next tick.
    if (taumelt) {
        taumel_zeit -= dt;
        v.x = stoss.x;
        v.z = stoss.z;
        stoss = abklingen(stoss, 14.f * dt);
        set_velocity(v);
        move_and_slide();
        if (taumel_zeit <= 0.f) {
            taumelt = false;
            if (warn_schild()) warn_schild()->hide();
            beschaeftigt = 0.f;
        }
        return;
    }

    glm::vec3 lauf(0.f);
    if (s && !s->tot) {
        glm::vec3 d = winkel::flach(s->global_position() - global_position());
        const float dl = glm::length(d);
        drehen_zu(s->global_position(), 6.f * dt);
        gegner_regeln::lage l{typ, art, dl, beschaeftigt, sprung_pause, wurf_pause, zoegern, angriff_pause, false};
        // Asked only when the enemy is free, which saves the walk through the whole group on busy
        // ticks.
        if (beschaeftigt <= 0.f) l.darf = darf_angreifen();
        auto w = gegner_regeln::entscheiden(l);
        // sprungangriff refuses everyone but the boss. Only the copy in `l` is changed for the
        // second decision; the enemy's own sprung_pause stays as it is.
        if (w == gegner_regeln::wahl::sprung && !sprungangriff(*s)) {
            l.sprung_pause = 1.f;  // no jump to make: decide as if it were not due
            w = gegner_regeln::entscheiden(l);
        }
        const glm::vec3 hin = einheit(d);
        using W = gegner_regeln::wahl;
        switch (w) {
        case W::werfen: flasche_werfen(s); break;
        case W::werfer_zurueck: lauf = -hin * (0.6f * lauf_tempo); break;
        case W::zoegern_zurueck: lauf = -hin * (0.45f * lauf_tempo); break;
        case W::kreisen: lauf = kreisen(*s, d); break;
        case W::laufen: lauf = hin * lauf_tempo; break;
        case W::angreifen: angreifen(s); break;
        // A jump moves the body from its own task, so like standing it leaves `lauf` at zero.
        case W::sprung:
        case W::stehen: break;
        }
    }

    // Push and walk add up, so a struck enemy can slide back while still trying to come closer.
    // The push loses 14 units of speed per second.
    v.x = lauf.x + stoss.x;
    v.z = lauf.z + stoss.z;
    stoss = abklingen(stoss, 14.f * dt);
    set_velocity(v);
    move_and_slide();

    // While busy, the clip of the blow, hit or fall is left alone. Comparing names first keeps the
    // running clip from being started anew on every tick.
    if (beschaeftigt <= 0.f && anim) {
        std::string soll = bewegung(glm::length(lauf) > 0.f ? "run" : "");
        if (anim->current_animation() != soll) anim->play(soll, 0.2);
    }
}

// Heads for a place on the ring of radius RING around the target. The angle comes from the enemy's
// own id and the clock, so the place is worked out without asking the others.
glm::vec3 gegner::kreisen(const heldin_ziel& s, const glm::vec3& /*zu_ihr*/) {
    const float a = gegner_regeln::ring_winkel(id(), engine::clock::ms_since_start());
    glm::vec3 platz = s.global_position() + glm::vec3(std::sin(a), 0.f, std::cos(a)) * gegner_regeln::RING;
    glm::vec3 hin = winkel::flach(platz - global_position());
    glm::vec3 lauf(0.f);
    // Within 0.4 of the place it stands still, which avoids trembling around the exact point.
    if (glm::length(hin) > 0.4f) lauf = einheit(hin) * (0.55f * lauf_tempo);
    // One chance in a hundred per call, so a taunt comes after about a hundred calls on average
    // once the 6 s have passed.
    if (spruch_zeit <= 0.f && engine::global_random().randf() < 0.01f) {
        spruch_zeit = 6.f;
        auto i = engine::global_random().bounded(static_cast<uint32_t>(SPRUECHE.size()));
        warnzeichen(SPRUECHE[i], {1.0f, 0.85f, 0.7f}, 1.4f);
    }
    return lauf;
}

// Counts the living, steady enemies who are attacking or stand nearer to the target, and leaves
// the verdict to gegner_regeln. With idle enemies at 2, 3 and 5 units, the last finds two ahead of
// it. The boss, or one already attacking, skips the count.
bool gegner::darf_angreifen() const {
    heldin_ziel* s = heldin();
    int vor_mir = 0;
    if (s && !greift_an && typ != "architekt") {
        const glm::vec3 p = s->global_position();
        auto abstand2 = [&](const gegner& g) {
            glm::vec3 d = winkel::flach(p - g.global_position());
            // Squared distances are enough for comparing and save the root.
            return glm::dot(d, d);
        };
        const float mein = abstand2(*this);
        for (engine::node* n : tree()->group_members(GRUPPE)) {
            auto* g = dynamic_cast<gegner*>(n);
            if (!g || g == this || g->tot || g->taumelt) continue;
            if (g->greift_an || abstand2(*g) < mein) ++vor_mir;
        }
    }
    return gegner_regeln::darf_angreifen(greift_an, typ == "architekt", s != nullptr, vor_mir,
                                         engine::clock::ms_since_start(), lauf().letzter_angriff_ms);
}

void gegner::angreifen(heldin_ziel* ziel) {
    angriff_pause =
        gegner_regeln::angriff_pause(typ, einstellungen::einstellung("leicht", false), engine::global_random().randf());
    // Flag and shared time are set before the task starts, so an enemy that asks later in the same
    // tick already sees this attack.
    greift_an = true;
    lauf().letzter_angriff_ms = engine::clock::ms_since_start();
    start(angriff_folge(engine::ref<heldin_ziel>(ziel)));
}

// greift_an is the thread this attack hangs on: a hit, stagger or fall clears it, and the test
// after each wait then ends the task before any damage is dealt.
engine::task gegner::angriff_folge(engine::ref<heldin_ziel> ziel) {
    const bool schwer = (typ == "schlaeger" || typ == "architekt") && engine::global_random().randf() < 0.6f;
    if (schwer) {
        warnzeichen("!!", {1.0f, 0.2f, 0.15f}, 0.95f, true);
        beschaeftigt = 1.4f;
        spielen("", 0.1);
        co_await engine::wait(0.75, engine::clocks::game);
        if (tot || !greift_an) co_return;
    }
    const auto a = gegner_regeln::angriff(schwer, art, grafik::handy());

    if (heldin_ziel* s = ziel.get(); s && s->figur) {
        glm::vec3 zu = winkel::flach(global_position() - s->global_position());
        // `zu` points from the target to the enemy. Straight behind her the product is -1, beside
        // her 0; below -0.3 she cannot see the blow coming and gets an extra warning and 0.3 s
        // more.
        if (glm::length(zu) > 0.1f && glm::dot(einheit(zu), s->blickrichtung()) < -0.3f) {
            warnzeichen("!!", {1.0f, 0.55f, 0.1f}, 0.7f, true);
            beschaeftigt = std::max(beschaeftigt, 0.9f);
            co_await engine::wait(0.3, engine::clocks::game);
            if (tot || !greift_an) co_return;
        }
    }

    spielen("punch", 0.1, 1.0, true);
    // The larger value wins, so a short punch clip does not cut the busy time of a heavy attack.
    beschaeftigt = std::max(beschaeftigt, 0.6f * clip_laenge("punch"));
    aufblitzen(a.fenster);
    konter_hinweis(a.fenster);
    konterbar = true;
    co_await engine::wait(a.warten, engine::clocks::game);
    // Cleared before the test below, so an attack broken off during the wait does not leave the
    // enemy open to counters.
    konterbar = false;
    if (tot || !greift_an) co_return;
    greift_an = false;

    // Asked for again, since the target may have gone during the waits.
    heldin_ziel* s = ziel.get();
    if (!s) co_return;
    glm::vec3 d = winkel::flach(s->global_position() - global_position());
    // Reach and facing are judged now, not at the start, so stepping away during the wind-up
    // avoids the blow. The front is about 72 degrees to either side; when both stand on one spot,
    // einheit gives zero and the blow misses.
    if (glm::length(d) < 2.0f && glm::dot(einheit(d), blick()) > 0.3f)
        s->nehme_schaden(schaden * a.faktor, einheit(d), a.stoss, this);
}

void gegner::konter_hinweis(float dauer) {
    if (engine::clock::ms_since_start() < warn_vorrang_bis) return;
    std::string text = "BLOCK";
    // The first hints of a run are the louder ones: each uses up one of konter_lehre and, where
    // there is a touch control, makes its block button pulse.
    if (lauf().konter_lehre > 0) {
        --lauf().konter_lehre;
        text = "BLOCK!";
        if (auto* st = tree() ? tree()->root()->get_node_as<steuerung>(knoten::STEUERUNG) : nullptr)
            if (auto* t = st->touch()) t->pulsieren("blocken", dauer + 0.2f);
    }
    warnzeichen(text, {1.0f, 0.85f, 0.15f}, dauer + 0.1f, true);
}

// Searched once and then kept. The refs allow for a mesh that has since been freed, so callers
// test each one. Without a figure nothing is marked as collected, and a later call tries again.
std::vector<engine::ref<engine::mesh_instance>>& gegner::flash_meshes() {
    if (!meshes_gesammelt_ && figur) {
        meshes_gesammelt_ = true;
        std::vector<engine::mesh_instance*> alle;
        figur->find_children_of_type(alle);
        // The soft ground shadow is no part of the body and does not flash.
        for (auto* m : alle)
            if (m->name() != "Kontaktschatten") meshes_.emplace_back(m);
    }
    return meshes_;
}

void gegner::aufblitzen(float dauer) {
    static const auto rot = overlay({1.0f, 0.1f, 0.05f}, 0.5f);
    for (auto& r : flash_meshes())
        if (auto* m = r.get()) m->set_overlay(rot);
    start(blitz_aus(dauer));
}

engine::task gegner::blitz_aus(float dauer) {
    co_await engine::wait(dauer, engine::clocks::game);
    for (auto& r : flash_meshes())
        if (auto* m = r.get()) m->set_overlay(nullptr);
}

void gegner::aufblitzen_weiss() {
    static const auto weiss = overlay({1.f, 1.f, 1.f}, 0.55f);
    for (auto& r : flash_meshes())
        if (auto* m = r.get()) m->set_overlay(weiss);
    start(weiss_aus(weiss));
}

engine::task gegner::weiss_aus(std::shared_ptr<engine::standard_material> weiss) {
    // Real time, so the white flash stays equally short when the game runs slowed.
    co_await engine::wait(0.06, engine::clocks::real);
    // Takes off only its own white: a red flash that began in the meantime stays.
    for (auto& r : flash_meshes())
        if (auto* m = r.get(); m && m->item().overlay == weiss) m->set_overlay(nullptr);
}

// Sets its own pause and leaves greift_an alone, so a throw does not count as an attack when
// others ask for their turn.
void gegner::flasche_werfen(heldin_ziel* ziel) {
    auto& r = engine::global_random();
    wurf_pause = r.randf_range(2.6f, 3.6f);
    beschaeftigt = 0.9f;
    aufblitzen(0.45f);
    spielen("punch", 0.1, 1.0, true);
    start(wurf_folge(engine::ref<heldin_ziel>(ziel)));
}

engine::task gegner::wurf_folge(engine::ref<heldin_ziel> ziel) {
    co_await engine::wait(0.45, engine::clocks::game);
    heldin_ziel* s = ziel.get();
    auto* eltern = parent() ? parent()->as_node_3d() : nullptr;
    if (tot || !s || !parent()) co_return;

    static const auto glas = [] {
        auto m = std::make_shared<engine::standard_material>();
        m->albedo = {0.15f, 0.45f, 0.2f, 1.f};
        m->metallic = 0.3f;
        m->roughness = 0.2f;
        return m;
    }();
    auto* flasche = parent()->make_child<engine::mesh_instance>("Flasche");
    flasche->set_mesh(engine::primitives::cylinder(
        {.top_radius = 0.03f, .bottom_radius = 0.045f, .height = 0.28f, .radial_segments = 10}));
    flasche->set_material_override(glas);
    const glm::vec3 von = global_position() + glm::vec3(0.f, 1.6f, 0.f);
    // Fixed at the moment of release: the bottle flies to where she stood, and moving on avoids
    // it.
    const glm::vec3 nach = s->global_position() + glm::vec3(0.f, 1.1f, 0.f);
    // Positions are kept in the parent's space; the flight is computed in the world.
    auto lokal = [eltern](const glm::vec3& p) { return eltern ? eltern->to_local(p) : p; };
    flasche->set_position(lokal(von));

    auto& tw = flasche->create_tween();
    tw.method<float>(
        [flasche, von, nach, lokal](float t) {
            // A straight line with an arch on top: 1.4 higher halfway, nothing extra at either
            // end.
            glm::vec3 p = glm::mix(von, nach, t) + glm::vec3(0.f, std::sin(winkel::PI * t) * 1.4f, 0.f);
            flasche->set_position(lokal(p));
            flasche->set_rotation({12.f * t, 0.f, 0.f});
        },
        0.f, 1.f, 0.7);
    engine::ref<gegner> werfer(this);
    // Damage is worked out now, 9 for a `schaden` of 10, and the thrower is held by ref, because
    // he may be gone before the bottle lands.
    tw.callback([flasche, ziel, werfer, von, nach, menge = schaden * 0.9f] {
        if (heldin_ziel* h = ziel.get()) {
            glm::vec3 hp = h->global_position();
            // Takes her present height, so the 1.3 is measured on the flat.
            glm::vec3 bei_ihr(nach.x, hp.y, nach.z);
            if (glm::distance(hp, bei_ihr) <= 1.3f)
                h->nehme_schaden(menge, einheit(winkel::flach(hp - von)), 3.f, werfer.get());
        }
        flasche->queue_free();
    });
}

}  // namespace spiel
