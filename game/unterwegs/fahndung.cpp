/*
 * Turns reported offences into stars and runs the pursuit that follows from them. vergehen() and
 * diebstahl() raise `sterne`; process() then keeps the list `streifen` filled, refreshes the cars'
 * routes, and counts two opposing timers: `ruhe`, which takes stars away while no car is near, and
 * `festnahme`, which ends in festgenommen(). Cars are steered only through their renn_ fields,
 * which fahrzeug follows in its own physics step. When the stars reach 0 the cars are stopped but
 * stay listed, so that a later frame can remove them out of her sight or a new pursuit can use
 * them again.
 */
#include "game/unterwegs/fahndung.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_player_3d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/runden_ziel.hpp"
#include "game/schale/klang.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahr_regeln.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/unterwegs/rennen_ziel.hpp"

namespace spiel {

namespace {

float flach_abstand(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

template <class... A>
std::string format(const char* vorlage, A... werte) {
    // Longer results are cut to 159 characters, so a new template with its values has to fit.
    char puffer[160];
    std::snprintf(puffer, sizeof puffer, vorlage, werte...);
    return puffer;
}

klang* klang_von(engine::scene_tree* t) { return t ? t->root()->get_node_as<klang>(klang::NAME) : nullptr; }

}  // namespace

fahndung::fahndung() : engine::node("Fahndung"), zufall(engine::global_random().next_u32()) {
    add_to_group(GRUPPE);
    set_process_mode(engine::process_mode::pausable);
}

// ------------------------------------------------------------------ rules

float fahndung::strasse(float w) { return fahr_regeln::strasse_nahe(w); }

// Both ends are snapped to the street grid, and whichever line is nearer decides if a point lies
// on a street running along z (`_ns`) or along x. A car and a target on crossing streets need one
// corner, on parallel streets two, on the same street none. From (40, 0, 70) to (130, 0, 120) the
// car runs along z and the target along x, which gives the corner (40, 0, 120) and then the
// target.
std::vector<glm::vec3> fahndung::route(const glm::vec3& von, const glm::vec3& ziel) {
    const float sx = strasse(von.x), sz = strasse(von.z);
    const float tx = strasse(ziel.x), tz = strasse(ziel.z);
    const bool auto_ns = std::abs(von.x - sx) < std::abs(von.z - sz);
    const bool ziel_ns = std::abs(ziel.x - tx) < std::abs(ziel.z - tz);
    std::vector<glm::vec3> r;
    r.reserve(3);
    if (auto_ns && ziel_ns) {
        if (std::abs(tx - sx) > 1.f) r.insert(r.end(), {{sx, 0.f, sz}, {tx, 0.f, sz}});
    } else if (auto_ns) {
        r.push_back({sx, 0.f, tz});
    } else if (ziel_ns) {
        r.push_back({tx, 0.f, sz});
    } else if (std::abs(tz - sz) > 1.f) {
        r.insert(r.end(), {{sx, 0.f, sz}, {sx, 0.f, tz}});
    }
    // The target is added last and the trimming below stops at one point, so the route is never
    // empty; streife_setzen() relies on that for front(). Corners within 7 m of the car are
    // dropped so it does not turn back for one it has already reached.
    r.push_back({ziel.x, 0.f, ziel.z});
    while (r.size() > 1 && flach_abstand(r.front(), von) < 7.f) r.erase(r.begin());
    return r;
}

int64_t fahndung::strafe(int64_t credits) {
    // 50 credits cost 50, 600 cost 100, 3000 cost 300 and 9000 cost 500; zero or a negative
    // balance costs nothing.
    if (credits <= 0) return 0;
    const int64_t zehntel = static_cast<int64_t>(std::floor(double(credits) * 0.1));
    return std::min<int64_t>(std::min(credits, std::max<int64_t>(100, zehntel)), 500);
}

std::vector<glm::vec3> fahndung::streifen_plaetze(const glm::vec3& heldin) {
    std::vector<glm::vec3> plaetze;
    for (int i = -6; i <= 5; ++i)
        for (int j = -6; j <= 5; ++j) {
            // Crossings lie where both coordinates are street lines, here from -440 to 440 in
            // steps of 80. The result is empty when she is too far outside that grid.
            const glm::vec3 k{40.f + 80.f * float(i), 0.f, 40.f + 80.f * float(j)};
            const float d = flach_abstand(k, heldin);
            if (d > SETZEN_MIN && d < SETZEN_MAX) plaetze.push_back(k);
        }
    return plaetze;
}

bool fahndung::aktiv_erlaubt() const {
    // Checked both for new offences and in process(): while this is false the stars stay as they
    // are, and neither the calm timer nor the arrest moves on.
    if (karriere::liga_nr() < 2) return false;
    if (tree()) {
        const std::string pfad = std::string(knoten::STADT) + "/Rennen";
        if (auto* r = dynamic_cast<const rennen_ziel*>(tree()->root()->get_node(pfad)))
            if (r->zustand() == 1 || r->zustand() == 2) return false;
    }
    // An unset `gestartet` counts as begun.
    if (!lauf().gestartet.value_or(true)) return false;
    if (tree())
        for (engine::node* g : tree()->group_view(gruppe::GEGNER))
            if (spieler::gegner_steht(g)) return false;
    return true;
}

std::string fahndung::anzeige_text() const {
    std::string t;
    if (sterne <= 0) return t;
    for (int i = 0; i < MAX_STERNE; ++i) t += i < sterne ? "★" : "☆";
    return t;
}

float fahndung::meldung_deckkraft() const {
    if (meldung.empty()) return 0.f;
    if (!meldung_blasst_ || meldung_zeit_ <= KURZ_HALTEN) return 1.f;
    // At 2.9 s the short message is 0.4 s into its 0.8 s fade, so the result is 0.5.
    return std::clamp(1.f - (meldung_zeit_ - KURZ_HALTEN) / KURZ_AUS, 0.f, 1.f);
}

// ------------------------------------------------------------------ offences

void fahndung::kurz(std::string text) {
    meldung = std::move(text);
    meldung_zeit_ = 0.f;
    meldung_blasst_ = true;
}

void fahndung::meldung_fest(std::string text) {
    meldung = std::move(text);
    meldung_zeit_ = 0.f;
    meldung_blasst_ = false;
}

void fahndung::vergehen(std::string_view grund, int stufe) {
    // One incident can be reported on many frames in a row; the 2 s lock makes it count once. The
    // lock is set even at full stars.
    if (sperre > 0.f || !aktiv_erlaubt()) return;
    sperre = SPERRE;
    const int vorher = sterne;
    sterne = std::min(MAX_STERNE, sterne + std::max(stufe, 0));
    // Even an offence that adds no star restarts the calm period; only the message and the gong
    // need a real rise.
    ruhe = 0.f;
    if (sterne <= vorher) return;
    kurz(std::string(grund));
    if (auto* k = klang_von(tree())) k->spiele("gong", -8.f);
}

void fahndung::diebstahl(fahrzeug& wagen, bool verkehr) {
    if (wagen.is_in_group(fahrzeug::ZAHRAS_AUTO) || wagen.renn_aktiv) return;
    if (wagen.is_in_group(fahrzeug::POLIZEI)) {
        vergehen(POLIZEIAUTO_GESTOHLEN, 2);
        return;
    }
    if (verkehr) {
        vergehen(AUTODIEBSTAHL);
        return;
    }
    if (!tree()) return;
    // A parked car's theft counts only with a witness: another police car, not driven by her,
    // within 45 m on the flat. One witness is enough.
    for (engine::node* n : tree()->group_view(fahrzeug::POLIZEI)) {
        auto* p = dynamic_cast<fahrzeug*>(n);
        if (p && p != &wagen && !p->gefahren() &&
            flach_abstand(p->global_position(), wagen.global_position()) <= ZEUGE) {
            vergehen(GESEHEN);
            return;
        }
    }
}

// ------------------------------------------------------------------ per frame

fahrzeug* fahndung::ihr_auto() const {
    if (!tree()) return nullptr;
    for (engine::node* n : tree()->group_view(fahrzeug::GRUPPE))
        if (auto* a = dynamic_cast<fahrzeug*>(n); a && a->gefahren()) return a;
    return nullptr;
}

void fahndung::process(double dt_d) {
    const float dt = float(dt_d);
    // Runs on below zero, which vergehen() reads as unlocked.
    sperre -= dt;
    meldung_zeit_ += dt;
    if (meldung_blasst_ && meldung_zeit_ > KURZ_HALTEN + KURZ_AUS) meldung.clear();
    auto* sie = tree() ? tree()->first_in_group_as<spieler>(spieler::GRUPPE) : nullptr;
    if (!sie) return;
    const glm::vec3 p = sie->global_position();

    // Has to come first: the loops below use the references without a null check.
    std::erase_if(streifen, [](const engine::ref<fahrzeug>& r) { return !r.get() || r->is_queued_for_deletion(); });

    if (sterne <= 0) {
        std::erase_if(streifen, [&](const engine::ref<fahrzeug>& r) {
            // A car she sits in is never taken from under her.
            if (r->gefahren() || flach_abstand(r->global_position(), p) <= AUFRAEUMEN) return false;
            r->queue_free();
            return true;
        });
        return;
    }
    // Stands after the clean-up above, so leftover cars are still removed while the pursuit is not
    // allowed.
    if (!aktiv_erlaubt()) return;

    // Gives up for this frame when no car can be placed, otherwise the loop would not end.
    while (int(streifen.size()) < sterne)
        if (!streife_setzen(p)) break;

    // Stays huge when no car but her own is left, which then counts as unseen.
    float naechst = 1e9f;
    for (auto& r : streifen) {
        fahrzeug* a = r.get();
        if (a->gefahren()) continue;
        const float d = flach_abstand(a->global_position(), p);
        naechst = std::min(naechst, d);
        if (d > ZU_WEIT) a->queue_free();
    }
    // Freed cars are still reachable until the deletion is carried out, so they are taken off the
    // list here; the next frame fills the gap with a car closer by.
    std::erase_if(streifen, [](const engine::ref<fahrzeug>& r) { return r->is_queued_for_deletion(); });

    if (naechst <= SICHT) {
        ruhe = 0.f;
    } else {
        ruhe += dt;
        // Each star needs its own full 12 s, so three stars take 36 s without a car within 75 m.
        if (ruhe > ABKLINGEN) {
            ruhe = 0.f;
            --sterne;
            kurz(sterne == 0 ? ABGEHAENGT : SPUR_VERLOREN);
            if (sterne == 0) {
                streifen_beenden();
                return;
            }
        }
    }

    // She keeps moving, so the routes are worked out anew every 0.7 s. The index and the finished
    // flag belong to the old way points and have to be reset along with them.
    route_takt -= dt;
    if (route_takt <= 0.f) {
        route_takt = ROUTE_TAKT;
        for (auto& r : streifen) {
            fahrzeug* a = r.get();
            a->renn_route = route(a->global_position(), p);
            a->renn_index = 0;
            a->renn_fertig = false;
            a->renn_tempo = jagd_tempo(sterne);
            // A car left over from an ended pursuit chases again with siren and light bar.
            if (!a->jagd && !a->gefahren()) jagen(*a);
        }
    }

    fahrzeug* ihrs = ihr_auto();
    const bool langsam =
        ihrs ? std::abs(ihrs->tempo) < 2.f : glm::length(glm::vec2(sie->velocity().x, sie->velocity().z)) < 2.5f;
    // The time left is rounded up: after 0.4 s it is 2.1 s and the line shows 3. Breaking away
    // does not reset the progress but drains it at the same rate, so a brief dash gains little.
    if (naechst < FESTNAHME_NAH && langsam && !sie->tot) {
        festnahme += dt;
        meldung_fest(format(FAHR_WEG, double(std::ceil(FESTNAHME - festnahme))));
        if (festnahme > FESTNAHME) festgenommen();
    } else if (festnahme > 0.f) {
        festnahme = std::max(0.f, festnahme - dt);
        // The countdown does not fade by itself and has to be cleared here.
        if (festnahme <= 0.f) meldung.clear();
    }
}

void fahndung::festgenommen() {
    festnahme = 0.f;
    meldung.clear();
    // She gets out first, while ihr_auto() can still find the car through its driver.
    if (fahrzeug* a = ihr_auto()) a->aussteigen();
    int64_t geld = 0;
    if (auto* k = tree() ? tree()->first_in_group_as<karriere>(gruppe::KARRIERE) : nullptr) {
        geld = strafe(karriere::credits());
        if (geld > 0) {
            k->ausgeben(geld);
            k->einblenden(format(STRAFE_ZEILE, int(geld)));
        }
    }
    // The stars go to 0 before the cars are stopped, so process() takes its calm branch from the
    // next frame on.
    sterne = 0;
    streifen_beenden();
    if (auto* r = tree() ? tree()->first_in_group_as<runden_ziel>(gruppe::RUNDEN) : nullptr)
        r->zeige_banner(format(FESTGENOMMEN, (geld > 0 ? format(STRAFE, int(geld)) : std::string(VERWARNT)).c_str()),
                        3.0f);
}

// ------------------------------------------------------------------ pursuit cars

void fahndung::jagen(fahrzeug& a) {
    a.jagd = true;
    // A car that chased before keeps its siren node, which is only started again. The random start
    // offset keeps several sirens from sounding in unison.
    if (a.get_node("Sirene")) {
        if (auto* s = dynamic_cast<engine::audio_player_3d*>(a.get_node("Sirene")); s && !s->is_playing())
            s->play(double(zufall.randf()) * 2.0);
        return;
    }
    auto ton = klang::speicher.find("martinshorn");
    // Without the loaded sound or the klang node the car chases silently.
    if (ton == klang::speicher.end() || !ton->second || !klang_von(tree())) return;
    auto* s = a.make_child<engine::audio_player_3d>("Sirene");
    s->set_position({0.f, 1.5f, 0.f});
    s->set_buffer(ton->second);
    s->set_volume_db(-4.f);
    s->set_unit_size(14.f);
    s->set_max_distance(180.f);
    s->set_doppler(true);
    if (s->is_inside_tree()) s->play(double(zufall.randf()) * 2.0);
}

bool fahndung::streife_setzen(const glm::vec3& p) {
    if (!engine::asset_lookup::exists(POLIZEI) || !parent()) return false;
    const std::vector<glm::vec3> plaetze = streifen_plaetze(p);
    if (plaetze.empty()) return false;
    // The empty check above guarantees a valid index.
    const glm::vec3 ort = plaetze[zufall.bounded(uint32_t(plaetze.size()))];
    auto a = std::make_unique<fahrzeug>("Streife");
    // The model path has to be set before add_child(), because the car's ready() builds the body
    // from it and joins the police group by its file name.
    a->modell_pfad = POLIZEI;
    a->jagd = true;
    a->renn_aktiv = true;
    a->renn_route = route(ort, p);
    a->renn_tempo = jagd_tempo(sterne);
    a->set_position(ort + glm::vec3(0.f, 0.1f, 0.f));
    const glm::vec3 zu = a->renn_route.front() - ort;
    // The car faces along its own +z, hence x before z: a first way point straight along +x gives
    // a quarter turn.
    a->set_yaw(std::atan2(zu.x, zu.z));
    fahrzeug* wagen = parent()->add_child(std::move(a));
    jagen(*wagen);
    streifen.emplace_back(wagen);
    return true;
}

void fahndung::streifen_beenden() {
    for (auto& r : streifen) {
        fahrzeug* a = r.get();
        if (!a) continue;
        if (auto* s = dynamic_cast<engine::audio_player_3d*>(a->get_node("Sirene"))) s->stop();
        a->jagd = false;
        for (auto* l : a->blaulichter) l->set_energy(0.f);
        // A route of one point, its own position, leaves the car on the route driver with nowhere
        // to go. `streifen` keeps it until process() removes it beyond 60 m.
        a->renn_route.assign(1, a->global_position());
        a->renn_fertig = true;
    }
}

}  // namespace spiel
