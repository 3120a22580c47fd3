// The heroine's side of a car: getting in and out, the driven model step by step, the stuck
// recovery, ramming enemies, traffic offences, the distance report and the chase camera.
#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/draw_interpolation.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "game/gemeinsam/aufgaben_ziel.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/hinweis_texte.hpp"
#include "game/steuerung/steuerung.hpp"
#include "game/steuerung/touch_bedienung.hpp"
#include "game/unterwegs/fahndung_ziel.hpp"
#include "game/unterwegs/fahrzeug.hpp"

namespace spiel {

namespace {

constexpr float PI = 3.14159265358979f;

// Does nothing without a tree or a receiver in the group, so callers need not check.
void melden(engine::scene_tree* t, std::string_view id, int zahl) {
    if (!t) return;
    if (auto* a = t->first_in_group_as<aufgaben_ziel>(aufgaben_ziel::GRUPPE)) a->melden(id, zahl);
}

fahndung_ziel* fahndung(engine::scene_tree* t) {
    return t ? t->first_in_group_as<fahndung_ziel>(fahndung_ziel::GRUPPE) : nullptr;
}

// Looks one level up as well, since the body that was hit may be a child of the node that carries
// the group.
bool in_gruppe_oder_eltern(const engine::node* n, std::string_view g) {
    return n && (n->is_in_group(g) || (n->parent() && n->parent()->is_in_group(g)));
}

}  // namespace

// One step of the driven model, with her at the wheel or with nobody. Without a driver the input
// stays empty and the car rolls out; stuck recovery, offences and the camera are skipped and the
// entry hint is updated instead.
void fahrzeug::fahren(float dt) {
    spieler* s = fahrer.get();
    if (s) {
        // Reversing counts too. At 15 m/s and 60 steps a second each step adds 0.25 m, so a report
        // of 50 goes out after 200 steps.
        strecke_rest += std::abs(tempo) * dt;
        if (strecke_rest >= STRECKE_MELDUNG) {
            melden(tree(), "strecke", static_cast<int>(strecke_rest));
            strecke_rest = 0.f;
        }
        if (!blaulichter.empty()) blaulicht_blinken();
    }

    fahr_regeln::eingabe e;
    if (s) {
        if (auto* in = tree()->service<engine::input_server>()) {
            // The two pairs of actions are added before clamping: "vor" and "gas" together still
            // give 1, "vor" and "bremse" cancel to 0.
            e.gas = std::clamp(in->action_strength("vor") - in->action_strength("zurueck") +
                                   in->action_strength("gas") - in->action_strength("bremse"),
                               -1.f, 1.f);
            e.lenken =
                std::clamp(in->action_strength("links") - in->action_strength("rechts") + maus_lenken, -1.f, 1.f);
            e.handbremse = in->is_action_pressed("schlagen");
            // The touch throttle steps in only when no forward throttle is given and "bremse" is
            // below 0.1, so the brake action wins over it.
            if (e.gas < 0.05f && in->action_strength("bremse") < 0.1f && touch_gas_haelt()) e.gas = AUTO_GAS;
        } else {
            e.lenken = std::clamp(maus_lenken, -1.f, 1.f);
        }
        // Mouse steering eases back to the middle after it was read, so a full deflection of 1
        // fades in about 0.4 s unless the mouse moves on.
        maus_lenken = fahr_regeln::hin_zu(maus_lenken, 0.f, 2.5f * dt);
    }

    tempo = fahr_regeln::tempo_schritt(tempo, e, tempo_bonus, dt);
    lenk_winkel = fahr_regeln::lenk_schritt(lenk_winkel, e.lenken, dt);
    rotate_y(fahr_regeln::gier_schritt(lenk_winkel, tempo, dt));

    glm::vec3 v = vorwaerts() * tempo;
    // On the floor a small downward speed keeps the body in contact with it; in the air the fall
    // builds on the vertical speed of the last step.
    v.y = is_on_floor() ? -0.5f : velocity().y - SCHWERKRAFT * dt;
    set_velocity(v);
    const bool beruehrt = move_and_slide(dt);
    // Read after the move, because it tells how far the car really got. Only the horizontal part
    // counts against tempo, so falling does not pass for driving.
    const glm::vec3 real = real_velocity();
    const float real_tempo = glm::length(glm::vec2(real.x, real.z));
    tempo = fahr_regeln::stoss_verlust(tempo, beruehrt, real_tempo);

    if (s) {
        // The timers live in the car's fields and travel through this struct, so they must be
        // written back after the step. A true result means the car is to be put back on the
        // street.
        fahr_regeln::fest_zustand f{fest_zeit, fest_gesamt, rueck_zeit};
        if (fahr_regeln::fest_schritt(f, tempo, e.gas, real_tempo, dt)) {
            teleport(fahr_regeln::strassen_platz(global_position()));
            set_velocity(glm::vec3(0.f));
        }
        fest_zeit = f.fest_zeit;
        fest_gesamt = f.fest_gesamt;
        rueck_zeit = f.rueck_zeit;
    }

    rammen(dt);
    if (s) vergehen_pruefen(dt);
    aussehen_bewegen(dt);

    if (s) {
        // She is hidden in the car but carried along, so whatever looks for her position finds her
        // where the car is.
        s->teleport(global_position() + glm::vec3(0.f, 0.2f, 0.f));
        kamera_folgen(dt);
    } else {
        hinweis_zeigen();
    }
}

// On a phone the thumb that steers cannot also hold the throttle: while it rests on the stick
// the car drives on by itself, unless the player switched that off in the settings file.
bool fahrzeug::touch_gas_haelt() const {
    auto* st = tree()->root()->get_node_as<steuerung>(knoten::STEUERUNG);
    // A finger below 0 means nobody touches the stick. The earlier tests guard the later ones
    // against null.
    if (!st || !st->touch_aktiv || !st->touch() || st->touch()->stick.finger < 0) return false;
    return einstellungen::lesen("spiel", "auto_gas", true);
}

void fahrzeug::rammen(float dt) {
    // Runs before the speed check, so the pauses also run down while the car is slow or empty.
    // erase hands back the next entry, which keeps the loop valid.
    for (auto it = ramm_pause.begin(); it != ramm_pause.end();) {
        it->second -= dt;
        if (it->second <= 0.f)
            it = ramm_pause.erase(it);
        else
            ++it;
    }
    if (std::abs(tempo) < RAMM_TEMPO || !gefahren()) return;
    const glm::vec3 front = vorwaerts();
    const glm::vec3 links = global_basis_x();
    for (engine::node* n : tree()->group_members("gegner")) {
        auto* z = dynamic_cast<gegner_ziel*>(n);
        auto* n3 = n->as_node_3d();
        // The pause keeps an enemy who stays in contact from being hurt again in every step.
        if (!z || !n3 || z->tot || n->is_queued_for_deletion() || ramm_pause.count(n->id())) continue;
        auto richtung = fahr_regeln::ramm_richtung(n3->global_position() - global_position(), front, tempo, links);
        if (!richtung) continue;
        // Read anew for each enemy because a hit slows the car: at 10 m/s the first takes 30
        // damage and a push of 12, and a second in the same step meets 7 m/s and takes 21.
        const float v = std::abs(tempo);
        z->nehme_schaden(3.f * v, *richtung, 1.2f * v, true);
        ramm_pause[n->id()] = 1.0f;
        tempo *= 0.7f;
    }
}

void fahrzeug::vergehen_pruefen(float dt) {
    // One pause serves all kinds of offence, so a single crash is not reported step after step.
    vergehen_pause -= dt;
    if (vergehen_pause > 0.f) return;
    fahndung_ziel* f = fahndung(tree());
    if (!f) return;
    for (const auto& hit : slide_collisions()) {
        const engine::node* anderer = hit.collider.get();
        if (!anderer) continue;
        // Judged by tempo_vorher, because by now the impact and rammen may have cut tempo below
        // the limit.
        if (anderer->is_in_group(POLIZEI) && std::abs(tempo_vorher) > 5.f) {
            f->vergehen("Polizeiauto gerammt!");
            vergehen_pause = 3.f;
            return;
        }
        if (in_gruppe_oder_eltern(anderer, "passant") && std::abs(tempo_vorher) > 6.f) {
            f->vergehen("Passant angefahren!");
            vergehen_pause = 3.f;
            return;
        }
    }
    // 18 m/s is about 65 km/h. A police car she drives herself is exempt, and the loop skips a
    // patrol car she sits in.
    if (std::abs(tempo) > 18.f && !is_in_group(POLIZEI)) {
        for (engine::node* n : tree()->group_members(POLIZEI)) {
            auto* p = dynamic_cast<fahrzeug*>(n);
            if (!p || p == this || p->gefahren()) continue;
            if (glm::distance(p->global_position(), global_position()) < 12.f) {
                f->vergehen("Zu schnell an der Streife vorbei!");
                vergehen_pause = 6.f;
                return;
            }
        }
    }
}

void fahrzeug::kamera_folgen(float dt) {
    if (!kamera) return;
    if (auto* in = tree()->service<engine::input_server>()) {
        for (int pad : in->connected_pads()) {
            const float x = in->pad_axis_value(pad, engine::pad_axis::right_x);
            if (std::abs(x) > 0.2f) umsehen_drehen(-x * 2.5f * dt);
        }
    }
    umsehen_zeit -= dt;
    // Once the hold time is over the view swings back by a share of what is left, 5 percent a step
    // at 60 steps a second.
    if (umsehen_zeit <= 0.f) umsehen -= umsehen * 3.f * dt;
    const glm::vec3 p = global_position();
    const glm::vec3 ziel = fahr_regeln::kamera_ziel(p, vorwaerts(), umsehen, tempo);
    const glm::vec3 jetzt = kamera->global_position();
    // The cap at 1 keeps a long step from overshooting: with dt 0.3 the factor would be 1.5 and
    // the camera would fly past its goal.
    kamera->set_global_position(jetzt + (ziel - jetzt) * std::min(5.f * dt, 1.f));
    kamera->look_at(fahr_regeln::kamera_blick(p, vorwaerts(), umsehen));
}

void fahrzeug::einsteigen(spieler& s) {
    // Must come before ki is cleared below, since ki and the speed tell whether she takes a car
    // out of moving traffic.
    if (auto* f = fahndung(tree())) f->diebstahl(*this, ki && tempo > 1.0f);
    fahrer = &s;
    ki = false;
    jagd = false;
    melden(tree(), "auto", 1);
    fahrhilfe_zeigen();
    // The usage beacon "car" goes out here once the beacons exist.

    s.im_auto = true;
    s.hide();
    // Saved before both are cleared; loslassen restores them from here. Without collision she does
    // not push against the car around her.
    s.set_meta("ebene", s.collision_layer());
    s.set_meta("maske", s.collision_mask());
    s.set_collision_layer(engine::LAYER_NONE);
    s.set_collision_mask(engine::LAYER_NONE);

    if (kamera) {
        kamera->set_global_position(global_position() - vorwaerts() * 7.f + glm::vec3(0.f, 3.f, 0.f));
        kamera->look_at(fahr_regeln::kamera_blick(global_position(), vorwaerts(), umsehen));
        // Has to follow the placing, otherwise the jump from the old spot would be drawn as a
        // sweep.
        engine::draw_interpolation::reset(kamera);
        kamera->make_current();
    }
    if (hinweis_ebene_) hinweis_ebene_->hide();
    for (auto* l : scheinwerfer) l->show();
}

void fahrzeug::loslassen(spieler& s) {
    fahrer = nullptr;
    tempo = 0.f;
    // The driver is already cleared and the speed 0 when the lamps are updated; hiding them
    // afterwards settles the result.
    lichter_setzen(0.f);
    for (auto* l : scheinwerfer) l->hide();
    for (auto* l : blaulichter) l->set_energy(0.f);
    s.set_collision_layer(s.get_meta<uint32_t>("ebene", engine::LAYER_WORLD));
    s.set_collision_mask(s.get_meta<uint32_t>("maske", engine::LAYER_WORLD));
    s.remove_meta("ebene");
    s.remove_meta("maske");
}

void fahrzeug::aussteigen() {
    spieler* s = fahrer.get();
    // The reference can outlive her. Then there is nobody to place and only the seat is cleared.
    if (!s) {
        fahrer = nullptr;
        return;
    }
    // Must precede aussteig_platz, which tests with her collision mask. While she rides that mask
    // is empty, and every spot would look free.
    loslassen(*s);
    s->teleport(aussteig_platz(*s));
    s->set_velocity(glm::vec3(0.f));
    s->show();
    s->im_auto = false;
    if (s->kamera) s->kamera->make_current();
    s->kamera_dreh = rotation().y + PI;
}

glm::vec3 fahrzeug::aussteig_platz(const spieler& s) const {
    const glm::vec3 p = global_position();
    // The front is +z, so the car's own x axis points left and right is its negative.
    const glm::vec3 rechts = -global_basis_x(), vorn = vorwaerts();
    // Her door side first; parked against a wall or a crate she would stand inside it and could
    // not take a step, so then the other side, then behind the car, then in front of it.
    const float ende = LAENGE * 0.5f + 0.8f;
    std::array<glm::vec3, 4> plaetze{p + rechts * 1.8f, p - rechts * 1.8f, p - vorn * ende, p + vorn * ende};
    // On a slope the car's axes tilt; all spots are brought back to its height.
    for (glm::vec3& platz : plaetze) platz.y = p.y;
    engine::physics_world* welt = s.world();
    if (!welt) return plaetze[0];
    const engine::query_filter filter(s.collision_mask(), {this, &s});
    for (const glm::vec3& platz : plaetze) {
        bool frei = true;
        // Lifted a little, so the ground she stands on and a kerb she steps onto do not count.
        const glm::mat4 dort = glm::translate(glm::mat4(1.f), platz + glm::vec3(0.f, 0.3f, 0.f));
        // Each of her shapes is tried at the spot, ignoring the car and herself; one overlap rules
        // it out.
        for (const auto& e : s.shape_entries())
            if (!welt->overlap(e->desc, dort * e->offset, filter).empty()) frei = false;
        if (frei) return platz;
    }
    // With all four blocked she still gets out, on the right.
    return plaetze[0];
}

void fahrzeug::fahrhilfe_zeigen() {
    // Read once per run; the count is shared by all cars.
    if (fahrten < 0) fahrten = static_cast<int>(einstellungen::einstellung("fahrten", int64_t{0}));
    ++fahrten;
    einstellungen::einstellung_speichern("fahrten", int64_t{fahrten});
    const std::string text = hinweis_texte::fahr_text();
    // Rides 1 and 2 show the large message, 3 to 5 the small popup, later ones nothing. The
    // deferred call holds a reference and checks it, as she may be gone by then.
    if (fahrten <= 2) {
        engine::ref<spieler> s = fahrer;
        call_deferred([s, text] {
            if (auto* h = s.get()) h->zeige_meldung(text, "LOS GEHT'S");
        });
    } else if (fahrten <= 5) {
        if (auto* k = tree()->first_in_group_as<karriere>(karriere::GRUPPE))
            k->einblenden(fahr_regeln::popup_zeile(text));
    }
}

}  // namespace spiel
