// The heroine Zahra: a kinematic body in the main scene, in group "spieler" (its only member).
// The scene gives her the model "Figur" and a camera; at start she builds her camera rig, loads
// her clip libraries from "figuren", and from then on walks, sprints, rolls, takes hits, is
// knocked out and revived. Other systems read and write her fields directly:
//   auto* s = tree.first_in_group_as<spiel::spieler>(gruppe::SPIELER); // may be none: skip
//   if (s && !s->tot && !s->im_auto) s->nehme_schaden(12, richtung, 6, this);
//   s->zuruecksetzen();  s->teleport(start);                          // the caller places her
//   s->anim->play(s->bewegung(""), 0.2);                              // "idle/mixamo_com"
//   float blick = s->kamera_dreh;  // she looks along -(sin, 0, cos) of it
// Her movement (`bewegung_teil`; `bewegung()` names her clips), her camera (`kamera_fuehrung`),
// the feel of her blows (`effekte`), her offence (`angriff`) and her defence (`abwehr`) are
// objects of their own.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/heldin_abwehr.hpp"
#include "game/heldin/heldin_angriff.hpp"
#include "game/heldin/heldin_bewegung.hpp"
#include "game/heldin/heldin_effekte.hpp"
#include "game/heldin/heldin_kamera.hpp"
#include "game/kampf/heldin_ziel.hpp"

namespace engine {
class animation_player;
class camera_3d;
class canvas_layer;
class input_server;
class mesh_instance;
}  // namespace engine

namespace spiel {

class kamera_arm;
class funken_pool;
class gegner;

class spieler : public heldin_ziel {
public:
    static constexpr float ROLL_TEMPO = 5.0f;
    static constexpr float SCHWERKRAFT = 9.8f;
    static constexpr float MAUS_EMPFINDLICHKEIT = 0.0028f;

    // Her clip libraries, each from "figuren/<name>.fbx". `jedes_modell`: any model file will
    // do and its clips are collected; `fest`: pinned to the spot.
    struct bibliothek_zeile {
        std::string_view name;
        bool pflicht;
        bool jedes_modell;
        bool fest;
    };
    static constexpr std::array<bibliothek_zeile, 14> BIBLIOTHEKEN{{
        {"idle", true, true, false},
        {"run", true, false, false},
        {"punch", true, false, false},
        {"haken", true, false, false},
        {"tritt", true, false, false},
        {"hit", true, false, false},
        {"block", true, false, false},
        {"rolle", true, false, false},
        {"tod", true, false, false},
        {"wirbeltritt", false, true, true},
        {"sprungtritt", false, true, true},
        {"aufwaerts", false, true, true},
        {"knie", false, true, true},
        {"kopfstoss", false, true, true},
    }};
    static constexpr const char* CLIP = "mixamo_com";

    explicit spieler(std::string name = knoten::SPIELER);
    ~spieler() override;

    // ---- her parts with an object of their own; each works on her fields below
    heldin_effekte effekte{*this};
    heldin_kamera kamera_fuehrung{*this};
    heldin_bewegung bewegung_teil{*this};
    heldin_angriff angriff{*this};
    heldin_abwehr abwehr{*this};

    // ---- shared fields, read and written by other systems
    engine::animation_player* anim = nullptr;
    engine::camera_3d* kamera = nullptr;
    float tempo = 4.0f;
    float max_leben = 100.f;
    float schaden_faktor = 1.0f;
    float konter_fenster = 0.25f;
    float konter_faktor = 1.0f;
    float waffe_faktor = 1.0f;
    float waffe_reichweite = 0.0f;
    float waffe_stoss = 1.0f;
    bool waffe_breit = false;
    float leben = 100.f;
    bool im_auto = false;
    float trick_pause = 0.f;
    float trick_pause_max = 5.f;
    float roll_faktor = 1.0f;
    float kamera_dreh = 0.f;
    engine::node_3d* kamera_drehpunkt = nullptr;
    bool gewonnen = false;
    int64_t ende_ms = 0;
    bool blockt = false;
    int kombo_stufe = -1;
    float konter_bonus = 0.f;
    float ulti = 0.f;
    float kamera_tempo = 1.0f;
    bool kamera_invert = false;
    float kamera_neig = -0.35f;
    float kamera_frei = 9.0f;
    bool im_kampf = false;
    bool in_szene = false;
    float schonfrist = 0.f;

    // ---- her own movement state
    float lauf_zeit = 0.f;  // seconds of near-full stick outside a fight
    float sprint = 0.f;     // 0..1
    float beschaeftigt = 0.f;
    float rollt = 0.f;
    glm::vec3 roll_richtung{0.f, 0.f, 1.f};
    glm::vec3 stoss{0.f};  // push velocity, decays
    float ran_zeit = 0.f;  // the lunge toward a target
    glm::vec3 ran_tempo{0.f};
    // Her knock-outs in this program run are `lauf().niederlagen`.

    // ---- camera state
    float kamera_abstand = 6.0f;  // chosen distance, 3..10
    float kamera_ziel = -1.f;     // forced distance, -1 off
    float kamera_hilfe = 99.f;    // yaw the enemy assist swings to; 50 or more: none
    float kampf_takt = 0.f;
    float schulter = 0.7f;
    float wackeln = 0.f;        // shake left; a new shake replaces it
    glm::vec2 rueckstoss{0.f};  // recoil: sideways, upward
    kamera_arm* arm = nullptr;

    // ---- state of the attack and defence moves that her update drives
    float kombo_fenster = 0.f;
    bool vorgemerkt = false;    // next combo step queued
    int64_t abbrechbar_ms = 0;  // from then on a roll may cut the combo step
    // The busy time the current combo step set, counting down with `beschaeftigt`: while the two
    // differ, another move (a trick, a finisher, a grab) owns the busy time and no roll cuts it.
    float kombo_beschaeftigt = 0.f;
    std::string puffer_aktion;  // "", "rollen" or "trick"
    int64_t puffer_ms = 0;
    int64_t halt_ms = 0;
    float block_zeit = 0.f;
    int zeit_prio = 0;  // priority of the running time effect

    // ---- entry points
    // A blow from `angreifer`: `richtung` points from it to her and is the push direction,
    // `kraft` the push speed in m/s.
    void nehme_schaden(float menge, const glm::vec3& richtung, float kraft, engine::node* angreifer) override;
    // Full revive and reset; keeps the meter, the grace, the knock-out count, the position and
    // the camera angles.
    void zuruecksetzen();
    // "lib/clip" of library `bib` ("" is "idle"): its "mixamo_com", else its first clip.
    std::string bewegung(std::string_view bib) const;
    // Camera speed and inversion from the settings file.
    void einstellungen_laden();
    // The dodge roll; false when refused.
    bool rollen() { return bewegung_teil.rollen(); }

    // The movement input (x right, y back), 0..1 long, and turned by the camera yaw.
    glm::vec2 eingabe() const { return bewegung_teil.eingabe(); }
    glm::vec3 kamera_relativ(const glm::vec2& e) const { return bewegung_teil.kamera_relativ(e); }
    glm::vec3 blickrichtung() const override;  // her facing on the ground plane
    // The best standing enemy for a move or the camera assist: wide 5.5 m, narrow 3.2 m.
    engine::node_3d* naechster_gegner(bool weit) const;
    // Whether a member of group "gegner" still stands.
    static bool gegner_steht(const engine::node* g);
    // Length of a clip library's clip, 0 without it.
    float clip_laenge(std::string_view bib) const;
    // The direction of the last movement step (zero while busy or blocking).
    const glm::vec3& richtung() const { return bewegung_teil.richtung(); }

    // ---- what she tells the HUD, the fight extras, the sound and the rewards; they connect from
    // outside, and each may stay unconnected
    engine::signal<> hud_bauen;          // at her start-up
    engine::signal<> zeige_leben;        // her health changed
    engine::signal<bool> leiste_zeigen;  // the HUD bar: on after a revive, off at a knock-out
    engine::signal<> meldung_entfernen;  // the centre message is withdrawn
    engine::signal<const std::string&, const std::string&> meldung_neu;  // shown: text, button text
    engine::signal<> trick_zeile;                                        // the trick pause ticked
    engine::signal<> extras_getroffen;                                   // she took a hit
    engine::signal<> extras_zuruecksetzen;                               // a revive resets the fight extras
    engine::signal<> strassenkampf_zuruecksetzen;
    engine::signal<engine::node*, bool> extras_treffer;    // her blow landed on an enemy (final step?)
    engine::signal<const std::string&> extras_gross;       // a big text ("FINISHER!")
    engine::signal<> extras_blitz;                         // the ultimate's flash
    engine::signal<std::string_view, float, float> klang;  // a named sound: name, dB, pitch
    engine::signal<std::string_view> belohnung_ereignis;   // an achievement event ("ulti")
    engine::signal<std::string_view, int> aufgabe_melden;  // a daily-task count ("konter", 1)
    // Input for the hideout first, and for "go on" while she is down or has won; a receiver
    // that takes the event marks it handled.
    engine::signal<engine::input_event&> zuhause_eingabe;
    engine::signal<engine::input_event&> weiter_eingabe;
    // The weapon the fight extras handed her ("schlaeger", ...), "" for none; they write it.
    std::string extras_waffe;

    // ---- moves and effects that tests and later systems may replace
    virtual void zeige_meldung(const std::string& text, const std::string& knopf_text = "");
    virtual void vibrieren(int ms) { effekte.vibrieren(ms); }
    virtual void balken_zeigen(bool an) { effekte.balken_zeigen(an); }
    virtual void schlag() { angriff.schlag(); }
    virtual void trick() { angriff.trick(); }
    virtual void ultimate() { angriff.ultimate(); }
    virtual void schlag_eingabe(engine::input_event& e) { angriff.schlag_eingabe(e); }

    // ==== attack moves, finisher, ultimate and time effects
    // (they forward to `angriff`; the effects to `effekte`)
    int technik_nr = 0;            // third steps so far, for the technique rotation; never reset
    bool finisher_laeuft = false;  // a finisher or the ultimate runs
    int zeit_nr = 0;               // identifies the latest time effect
    int stopp_nr = 0;              // identifies the latest hit-stop

    // Whether a member of group "gegner" still stands and can be hit.
    static bool trifft(const engine::node* g) { return heldin_angriff::trifft(g); }
    // A technique in place of the third combo step, by its clip library.
    void technik(std::string_view bib) { angriff.technik(bib); }
    // Turns her to `g` over 0.07 s; with `ran` she also lunges to 1.1 m before it.
    void zum_gegner_drehen(engine::node_3d* g, bool ran) { angriff.zum_gegner_drehen(g, ran); }
    // The combo's hit test in front of her, with all feedback of a landed blow.
    void treffer_pruefen(float schaden, float stoss_kraft, bool final, int stufe) {
        angriff.treffer_pruefen(schaden, stoss_kraft, final, stufe);
    }
    void treffer_klang(bool schwer) { angriff.treffer_klang(schwer); }
    // The place a staggering enemy is slammed into: a car or a wall ahead of it along `d`.
    using umgebung = heldin_angriff::umgebung;
    umgebung umgebung_finden(engine::node_3d* g, const glm::vec3& d) const { return angriff.umgebung_finden(g, d); }
    void finisher(engine::node_3d* g) { angriff.finisher(g); }
    void ulti_laden(float menge) { effekte.ulti_laden(menge); }
    // Global slow motion; an effect below the running priority is ignored.
    void zeit_effekt(float skala, float dauer, int prio) { effekte.zeit_effekt(skala, dauer, prio); }
    void zeitlupe(float dauer) { zeit_effekt(0.3f, dauer, 2); }
    // Freezes her clip (and the victim's) for `dauer` real seconds.
    void trefferstopp(float dauer, engine::node* opfer) { effekte.trefferstopp(dauer, opfer); }
    void kamera_stoss(const glm::vec3& richtung, float staerke) { effekte.kamera_stoss(richtung, staerke); }
    void fov_stoss() { effekte.fov_stoss(); }
    void funken(const glm::vec3& ort, bool gross) { effekte.funken(ort, gross); }
    funken_pool* funken_vorrat() const { return effekte.funken_vorrat(); }
    engine::canvas_layer* balken_ebene() const { return effekte.balken_ebene(); }
    // ==== end of attack moves, finisher, ultimate and time effects

    // ==== defence and grappling: block, parry, counter, grab, hold and throw (`abwehr`)
    engine::ref<gegner> gepackt;  // the enemy she holds, or none

    // Each physics step: the grab attempt of a held punch press and the hold itself.
    virtual void griff_takt(float schritt) { abwehr.griff_takt(schritt); }
    // Each physics step: the block while "blocken" is held and she is free.
    virtual void block_takt(float schritt) { abwehr.block_takt(schritt); }
    // A press of "blocken": counters the nearest enemy winding up; false when there is none.
    virtual bool kontern() { return abwehr.kontern(); }
    // A blow that lands inside the parry window of her block: it is turned back on `angreifer`.
    virtual void parieren(engine::node* angreifer, const glm::vec3& richtung) { abwehr.parieren(angreifer, richtung); }
    // The "KONTER!" popup and the daily-task report of a counter or a parry.
    void zeige_konter() { abwehr.zeige_konter(); }
    // The "GEBLOCKT" popup of a blocked hit.
    virtual void block_anzeige() { abwehr.block_anzeige(); }
    virtual void gepackt_lassen() { abwehr.gepackt_lassen(); }
    // The throw of a held enemy on a press or release of "schlagen"; false when she holds none.
    virtual bool werfen() { return abwehr.werfen(); }
    engine::canvas_layer* block_ebene() const { return abwehr.block_ebene(); }
    int block_nr() const { return abwehr.block_nr(); }
    // ==== end of defence and grappling

protected:
    friend class heldin_abwehr;
    friend class heldin_angriff;
    friend class heldin_bewegung;
    friend class heldin_effekte;
    friend class heldin_kamera;
    void ready() override;
    void process(double dt) override;
    void physics_process(double dt) override;
    void unhandled_input(engine::input_event& e) override;

    engine::input_server* eingabe_server() const;

private:
    // Start-up steps.
    void anim_finden();
    void bibliotheken_laden();
    void kleiden_und_glanz();
    // Steps of the fixed update.
    void spielen(std::string_view bib, double blend, bool von_vorn = false);
    bool spielt(std::string_view bib) const;
    void wunde_zeigen();

    engine::ref<engine::mesh_instance> wunde_;
};

}  // namespace spiel
