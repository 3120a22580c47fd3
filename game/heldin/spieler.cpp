/*
 * Ties the heroine's parts together around one set of shared fields. Start-up prepares figure,
 * clips and camera; after that the fixed step counts the timers down, lets attack, grab, block,
 * movement and camera work on the fields in a set order, and moves the body once at the end. Blows
 * and input arrive between steps and change the same fields, mainly tot, beschaeftigt, blockt and
 * leben. What the HUD and other systems need to know leaves through signals.
 */
#include "game/heldin/spieler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/mapped_event.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/figur_look_material.hpp"
#include "game/figur/outfit.hpp"
#include "game/figur/wunde.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/grafik.hpp"
#include "game/spielstand/karriere.hpp"

namespace spiel {

namespace {
// The message texts here are repeated in heldin_texte::ALLE, so a change has to be made in both
// places.
constexpr const char* KO_TEXT = "K.O.";
constexpr const char* LEICHT_TEXT =
    "K.O.\n\nLeichter Modus ist jetzt an:\nGegner schlagen schwächer und seltener "
    "zu.\n(Ausschalten in den Einstellungen)";
constexpr const char* NOCHMAL = "NOCHMAL";

float laenge(const glm::vec3& v) { return glm::length(v); }
}  // namespace

spieler::spieler(std::string name) : heldin_ziel(std::move(name)) {}
spieler::~spieler() = default;

engine::input_server* spieler::eingabe_server() const {
    return tree() ? tree()->service<engine::input_server>() : nullptr;
}

// ------------------------------------------------------------------ start-up

void spieler::ready() {
    add_to_group(GRUPPE);
    einstellungen_laden();

    // An already assigned figure is kept. After these two lines figur is set, which anim_finden
    // and the clip loading rely on, since they use it unchecked.
    if (!figur) figur = dynamic_cast<engine::node_3d*>(find_child(knoten::FIGUR, false));
    if (!figur) figur = make_child<engine::node_3d>(knoten::FIGUR);  // without a model she still has a facing

    // The outfit and the rim light wait for the end of the frame, when the career is ready.
    call_deferred([this] { kleiden_und_glanz(); });

    kamera_fuehrung.bauen();
    // Bystanders are solid to her.
    set_collision_mask(collision_mask() | engine::LAYER_BYSTANDERS);

    figur_look::veredeln(figur, true);
    // The player must exist before libraries are added to it, and the libraries before the first
    // idle can start.
    anim_finden();
    bibliotheken_laden();
    spielen("idle", 0.0);

    // The HUD is asked to build itself first, so that the health signal finds something to update.
    hud_bauen.emit();
    zeige_leben.emit();
}

void spieler::kleiden_und_glanz() {
    if (!figur) return;
    // The outfit is applied only when the career node is in the tree; the rim light below does not
    // depend on it.
    if (tree() && tree()->root()->get_node(knoten::KARRIERE)) outfit::anwenden(figur, karriere::outfit());
    std::vector<engine::mesh_instance*> meshes;
    figur->find_children_of_type(meshes);
    for (auto* m : meshes) {
        if (!m->get_mesh()) continue;
        for (size_t i = 0; i < m->get_mesh()->surface_count(); ++i) {
            auto sm = std::dynamic_pointer_cast<engine::standard_material>(m->active_material(i));
            if (!sm || sm->unshaded) continue;  // rim light means nothing on unlit surfaces
            // A copy of the same kind, so the refined look (detail grain, skin) stays.
            std::shared_ptr<engine::standard_material> kopie;
            // The derived kind is tested first, because copying it as a plain standard_material
            // would slice off its extra data.
            if (auto* fein = dynamic_cast<figur_look_material*>(sm.get()))
                kopie = std::make_shared<figur_look_material>(*fein);
            else
                kopie = std::make_shared<engine::standard_material>(*sm);
            kopie->rim = 0.35f;
            kopie->rim_tint = 0.4f;
            m->set_surface_material(i, kopie);
            // The copy replaces a refined material that the rain makes wet: it must get wet too,
            // from the original's dry values.
            figur_look::nass_merken(kopie, sm.get());
        }
    }
}

// Looks only at direct children of the figure and takes the first player found, or adds an empty
// one, so anim is never null afterwards.
void spieler::anim_finden() {
    anim = nullptr;
    for (auto& c : figur->children())
        if (auto* ap = dynamic_cast<engine::animation_player*>(c.get())) {
            anim = ap;
            break;
        }
    if (!anim) anim = figur->make_child<engine::animation_player>("AnimationPlayer");
}

// Loads each listed library and adds it under its own name, which becomes the part before the
// slash in bewegung. A missing optional library is skipped silently; missing required ones are
// collected into a single warning.
void spieler::bibliotheken_laden() {
    std::string fehlt;
    for (const auto& z : BIBLIOTHEKEN) {
        std::string name(z.name);
        auto lib = figur_look::bibliothek("figuren/" + name + ".fbx");
        if (!lib || lib->empty()) {
            if (z.pflicht) fehlt += " " + name;
            continue;
        }
        if (name == "idle") {
            // Any clip of the file serves as her idle, stored under the usual clip name.
            auto clip = lib->has(CLIP) ? lib->get(CLIP) : lib->entries().front().second;
            // A new library holding just this clip. The empty check above guarantees that a first
            // entry exists.
            lib = std::make_shared<engine::animation_library>();
            lib->add(CLIP, clip);
        }
        lib = figur_look::anpassen(figur, lib);
        if (z.fest) lib = figur_look::im_stand(lib);
        if (!lib) continue;
        anim->add_library(name, lib);
    }
    // Looked up through bewegung, so this must follow the loading, and it also works when a
    // library's clip has another name.
    for (const char* bib : {"idle", "run"})
        if (auto a = anim->get_animation(bewegung(bib))) a->set_loop_mode(engine::loop_mode::linear);
    // Her moves cannot play without these.
    if (!fehlt.empty()) engine::log_warn("Zahra: clip libraries missing:" + fehlt);
}

// ------------------------------------------------------------------ fields and helpers

void spieler::einstellungen_laden() {
    kamera_tempo = static_cast<float>(einstellungen::einstellung("kamera", 1.0));
    kamera_invert = einstellungen::einstellung("invert", false);
}

std::string spieler::bewegung(std::string_view bib) const {
    std::string name(bib.empty() ? std::string_view("idle") : bib);
    std::string clip = CLIP;
    if (anim) {
        // The fallback applies only when the library is loaded, lacks the usual clip and has
        // another. Otherwise the usual name is returned even if nothing can play it, and spielen
        // checks for that.
        if (auto lib = anim->get_library(name); lib && !lib->has(CLIP) && !lib->empty())
            clip = lib->entries().front().first;
    }
    return name + "/" + clip;
}

float spieler::clip_laenge(std::string_view bib) const {
    if (!anim) return 0.f;
    auto a = anim->get_animation(bewegung(bib));
    return a ? a->length() : 0.f;
}

void spieler::spielen(std::string_view bib, double blend, bool von_vorn) {
    if (!anim) return;
    std::string name = bewegung(bib);
    if (!anim->has_animation(name)) return;
    // Read before play, which changes the current clip. The rewind is needed only when the same
    // clip was already running, as with a second hit during the first hit reaction.
    bool lief = anim->current_animation() == name && anim->is_playing();
    anim->play(name, blend);
    if (von_vorn && lief) anim->seek(0.0, true);
}

bool spieler::spielt(std::string_view bib) const {
    return anim && anim->is_playing() && anim->current_animation() == bewegung(bib);
}

glm::vec3 spieler::blickrichtung() const {
    float a = figur ? figur->yaw() : 0.f;
    // Yaw 0 faces +z and a quarter turn (pi/2) faces +x; the length is always 1.
    return {std::sin(a), 0.f, std::cos(a)};
}

bool spieler::gegner_steht(const engine::node* g) {
    // An enemy fighter reports its knock-out; any other body of the group stands.
    auto* z = dynamic_cast<const gegner_ziel*>(g);
    // Null is allowed and counts as not standing. naechster_gegner relies on the 3D check here
    // when it uses the node without testing it again.
    return g && g->as_node_3d() && !g->is_queued_for_deletion() && !(z && z->tot);
}

// Scores each standing enemy in reach and returns the lowest score, or null. A pushed stick sets
// the wanted direction, otherwise her facing does.
engine::node_3d* spieler::naechster_gegner(bool weit) const {
    if (!tree()) return nullptr;
    glm::vec2 e = eingabe();
    const bool zielt = glm::length(e) > 0.3f;
    glm::vec3 ziel = zielt ? glm::normalize(kamera_relativ(e)) : blickrichtung();
    const float reichweite = weit ? 5.5f : 3.2f;
    engine::node_3d* beste = nullptr;
    float beste_wertung = 0.f;
    for (engine::node* n : tree()->group_members(gruppe::GEGNER)) {
        if (!gegner_steht(n)) continue;
        auto* g = n->as_node_3d();
        glm::vec3 d = winkel::flach(g->global_position() - global_position());
        float l = glm::length(d);
        if (l > reichweite) continue;
        // Closer than 0.1 m the direction means little and the division could be by zero, so it
        // counts as a perfect match.
        float passt = l <= 0.1f ? 1.f : glm::dot(d / l, ziel);
        // Beyond the narrow reach an enemy must lie within about 57 degrees of the wanted
        // direction.
        if (l > 3.2f && passt < 0.55f) continue;
        // Distance minus a bonus for direction. An enemy 3 m straight ahead scores 3 - 2.6 = 0.4
        // with the stick pushed and beats one 1 m to the side at 1.0; without the stick it scores
        // 1.8 and loses.
        float wertung = l - passt * (zielt ? 2.6f : 1.2f);
        if (!beste || wertung < beste_wertung) {
            beste = g;
            beste_wertung = wertung;
        }
    }
    return beste;
}

void spieler::process(double dt) { kamera_fuehrung.frame(static_cast<float>(dt)); }

// Passes the lost share of health, 0.4 at 60 of 100. The lower bound of 1 keeps the division valid
// for a zero maximum.
void spieler::wunde_zeigen() { wunde_ = wunde::aktualisieren(figur, wunde_, 1.f - leben / std::max(max_leben, 1.f)); }

void spieler::zeige_meldung(const std::string& text, const std::string& knopf_text) {
    // Stamped before the signal, so receivers already see the time of this message.
    ende_ms = engine::clock::ms_since_start();
    meldung_neu.emit(text, knopf_text);
}

// ------------------------------------------------------------------ physics

void spieler::physics_process(double dt) {
    const float s = static_cast<float>(dt);
    // Runs down even in the car, where the rest of the step is skipped.
    schonfrist = std::max(0.f, schonfrist - s);
    if (im_auto) return;

    glm::vec3 v = velocity();
    if (!is_on_floor()) v.y -= SCHWERKRAFT * s;
    // Knocked out she still falls and lands, but timers, moves and camera steps rest.
    if (tot) {
        v.x = v.z = 0.f;
        set_velocity(v);
        move_and_slide();
        return;
    }
    // These three may go below zero; tests elsewhere ask for greater than zero. The first two lose
    // the same amount, so equal values stay equal.
    beschaeftigt -= s;
    kombo_beschaeftigt -= s;
    rollt -= s;
    trick_pause = std::max(0.f, trick_pause - s);
    konter_bonus = std::max(0.f, konter_bonus - s);

    trick_zeile.emit();
    angriff.takt(s);
    griff_takt(s);
    block_takt(s);
    bewegung_teil.bewegen(s, v);
    kamera_fuehrung.takt(s);
    bewegung_teil.ausrichten(s);
    set_velocity(v);
    move_and_slide();
}

// ------------------------------------------------------------------ moves

void spieler::nehme_schaden(float menge, const glm::vec3& richtung, float kraft, engine::node* angreifer) {
    // A roll, the car, the grace after a hit or a knock-out swallow the blow entirely, without any
    // signal.
    if (tot || rollt > 0.f || im_auto || schonfrist > 0.f) return;
    const bool leicht = einstellungen::einstellung("leicht", false);
    if (leicht) menge *= 0.6f;

    bool von_vorn = false;
    if (auto* a = angreifer ? angreifer->as_node_3d() : nullptr) {
        glm::vec3 zu = winkel::flach(a->global_position() - global_position());
        float l = laenge(zu);
        // In front means within about 78 degrees of her facing. Without an attacker, or with one
        // on the same spot, the blow cannot be blocked.
        von_vorn = l > 1e-6f && glm::dot(zu / l, blickrichtung()) > 0.2f;
    }

    if (blockt && von_vorn) {
        const float fenster = konter_fenster + (grafik::handy() ? 0.08f : 0.f);
        // A block raised only just before the blow parries it, so no health is lost. The window is
        // 0.25 s by default and 0.08 s longer on a handheld.
        if (block_zeit < fenster) {
            parieren(angreifer, richtung);
            return;
        }
        // A blocked blow: a fifth of the damage, less push, no hit reaction and no grace.
        menge *= 0.2f;
        kraft *= 0.4f;
        block_anzeige();
        funken(global_position() + glm::vec3(0.f, 1.3f, 0.f) + blickrichtung() * 0.4f, false);
        leben = std::max(0.f, leben - menge);
        wunde_zeigen();
        zeige_leben.emit();
        stoss = richtung * kraft;
    } else {
        leben = std::max(0.f, leben - menge);
        wunde_zeigen();
        zeige_leben.emit();
        stoss = richtung * kraft;
        wackeln = 0.15f + 0.03f * kraft;
        vibrieren(60);
        extras_getroffen.emit();
        // An open hit breaks off the queued step, the combo and the block, then grants half a
        // second of grace.
        vorgemerkt = false;
        kombo_stufe = -1;
        blockt = false;
        schonfrist = 0.5f;
        spielen("hit", 0.05, true);
        // Busy for half the hit clip; without that clip the length is 0 and she is free at once.
        beschaeftigt = 0.5f * clip_laenge("hit");
    }

    // Both branches arrive here, so a blocked blow can knock her out too.
    if (leben > 0.f) return;
    tot = true;
    leiste_zeigen.emit(false);
    spielen("tod", 0.1);
    ++lauf().niederlagen;
    // The count already includes this defeat, so the second one switches easy mode on. If it was
    // on when the blow landed, the plain text appears.
    if (lauf().niederlagen >= 2 && !leicht) {
        einstellungen::speichern("spiel", "leicht", true);
        zeige_meldung(LEICHT_TEXT, NOCHMAL);
    } else {
        zeige_meldung(KO_TEXT, NOCHMAL);
    }
}

void spieler::zuruecksetzen() {
    tot = gewonnen = im_auto = false;
    show();
    if (figur) figur->show();

    // Health is restored first, because the wound and the health display are derived from it.
    leben = max_leben;
    wunde_zeigen();
    zeige_leben.emit();
    leiste_zeigen.emit(true);

    beschaeftigt = 0.f;
    blockt = false;
    rollt = 0.f;
    stoss = glm::vec3(0.f);
    set_velocity(glm::vec3(0.f));
    trick_pause = 0.f;
    kombo_stufe = -1;

    if (tree()) tree()->set_time_scale(1.0);
    // With the priority at 0, an effect left over from the fight cannot keep later ones from
    // starting.
    zeit_prio = 0;
    // Undoes a clip freeze that a hit-stop may have left running.
    if (anim) anim->set_speed_scale(1.0);
    gepackt_lassen();
    balken_zeigen(false);

    extras_zuruecksetzen.emit();
    strassenkampf_zuruecksetzen.emit();

    meldung_entfernen.emit();
    spielen("idle", 0.2);
    if (kamera) kamera->make_current();
}

// ------------------------------------------------------------------ input

void spieler::unhandled_input(engine::input_event& e) {
    // Camera input comes first, so looking around works in the car and after a knock-out as well.
    if (kamera_fuehrung.maus(e)) return;
    if (im_auto) return;
    zuhause_eingabe.emit(e);
    if (e.handled) return;
    // Down or victorious, she passes input on only to the receivers waiting to continue; no move
    // can start.
    if (tot || gewonnen) {
        weiter_eingabe.emit(e);
        return;
    }
    // The press is consumed only when a counter happens. Otherwise it goes on, and block_takt
    // handles the held button.
    if (engine::is_action_pressed(e, "blocken") && kontern()) {
        e.handled = true;
        return;
    }
    // Press and release both count, since schlag_eingabe has to see how long the button is held.
    if (engine::is_action_released(e, "schlagen") || engine::is_action_pressed(e, "schlagen")) {
        schlag_eingabe(e);
        return;
    }
    if (engine::is_action_pressed(e, "rollen")) {
        if (!rollen()) {
            // A refused roll is remembered with its time. There is one slot, so a later trick
            // press replaces it.
            puffer_aktion = "rollen";
            puffer_ms = engine::clock::ms_since_start();
        }
        return;
    }
    if (engine::is_action_pressed(e, "ulti")) {
        ultimate();
        return;
    }
    if (engine::is_action_pressed(e, "trick")) {
        if (beschaeftigt > 0.f) {
            puffer_aktion = "trick";
            puffer_ms = engine::clock::ms_since_start();
        } else {
            trick();
        }
    }
}

}  // namespace spiel
