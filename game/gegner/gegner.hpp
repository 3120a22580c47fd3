// An enemy fighter on foot: gang members, arena waves, squads and bosses are all this class.
// A spawner makes it from the enemy scene, sets the spawn fields, places it and adds it to the
// world; it finds the heroine through the group "spieler" and is found through "gegner".
//   auto g = spiel::gegner::machen();            // body, shape, default figure and idle clip
//   g->typ = "blocker";  g->max_leben = 120;  g->angriff_pause = 1.5f + 0.9f * i;
//   g->set_position(lage);
//   auto* e = parent->add_child(std::move(g));    // most spawners add at the end of the frame
//   engine::ref<spiel::gegner> ziel = e;          // hold enemies weakly: they free themselves
//   if (auto* z = ziel.get(); z && z->nehme_schaden(25, richtung, 4, true)) z->umwerfen(richtung);
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/task.hpp"
#include "engine/physics/character_body.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/kampf/gegner_ziel.hpp"

namespace engine {
class animation_player;
class canvas_layer;
class label_3d;
class mesh_instance;
class model_prototype;
class node_3d;
class progress_bar;
class standard_material;
}  // namespace engine

namespace spiel {

class heldin_ziel;
class treffer_biegung;

class gegner : public engine::character_body, public gegner_ziel {
public:
    static constexpr const char* GRUPPE = gruppe::GEGNER;
    static constexpr float SCHWERKRAFT = 9.8f;
    static constexpr float REICHWEITE = 1.6f;
    static constexpr std::array<const char*, 5> SPRUECHE{"Komm schon!", "Na los!", "Das war's für dich!",
                                                         "Bleib stehen!", "Hey, Kleine!"};
    static constexpr std::array<const char*, 3> FLUCHT_SPRUECHE{"Das war nur ein Vorgeschmack!",
                                                                "Wir sehen uns, Zahra.", "Sarah wartet nicht ewig!"};

    // The enemy scene: body, collision shape and the default figure "Figur" with its animation
    // player, whose default library holds the idle clip.
    static std::unique_ptr<gegner> machen(std::string name = knoten::GEGNER);
    // The prototype of a figure file ("figuren/<modell>.fbx", or the file name as it is): read
    // once while anyone holds it, so the enemies of one model share its meshes and pictures
    // (uploaded once). None when the file is missing or unreadable, with the reason in `fehler`.
    static std::shared_ptr<engine::model_prototype> vorlage(const std::string& pfad, std::string* fehler = nullptr);

    explicit gegner(std::string name = knoten::GEGNER);
    ~gegner() override;

    // ---- spawn record, set before the enemy enters the world
    float max_leben = 100.f;
    float schaden = 10.f;
    float lauf_tempo = 3.0f;
    float groesse = 1.0f;
    std::string modell;
    std::string typ = "normal";
    std::string art;
    float angriff_pause = 1.5f;
    float flieht_bei = 0.f;
    float wartet_bis = 0.f;

    // ---- state others read
    float leben = 100.f;
    // `tot` and `taumelt` come from gegner_ziel: the heroine's moves read them there.

    // ---- move state
    float beschaeftigt = 0.f;
    glm::vec3 stoss{0.f};
    bool greift_an = false;
    bool konterbar = false;
    int64_t ausweich_ms = 0;
    int block_serie = 0;
    float deckung_weg = 0.f;
    float sprung_pause = 3.0f;
    int treffer_serie = 0;
    float serie_zeit = 0.f;
    bool verstaerkung_gerufen = false;
    float taumel_zeit = 0.f;
    bool schon_getaumelt = false;
    bool am_boden = false;
    float spruch_zeit = 0.f;
    float wurf_pause = 2.0f;
    float zoegern = 0.f;
    treffer_biegung* biegung = nullptr;
    int warn_nr = 0;
    int64_t warn_vorrang_bis = 0;

    // Shared by all enemies for the whole run: `lauf().letzter_angriff_ms`, `lauf().konter_lehre`.
    // Named sounds ("glas", "jubel"): name, dB, pitch; for the sound manager to connect to.
    engine::signal<std::string_view, float, float> klang;

    // ---- parts of the scene
    engine::node_3d* figur = nullptr;
    engine::animation_player* anim = nullptr;

    // ---- operations
    // One hit; false when blocked, dodged or already out. `durch`: neither blockable nor dodgeable.
    bool nehme_schaden(float menge, const glm::vec3& richtung = glm::vec3(0.f), float kraft = 0.f,
                       bool durch = false) override;
    void zeige_leben();
    // Playable clip name of a library ("" is idle).
    std::string bewegung(std::string_view bib) const;
    void warnzeichen(const std::string& text, const glm::vec3& farbe, float dauer, bool vorrang = false);

    bool darf_angreifen() const;
    void angreifen(heldin_ziel* ziel);
    void flasche_werfen(heldin_ziel* ziel);
    void aufblitzen(float dauer);
    void konter_hinweis(float dauer);

    void umwerfen(const glm::vec3& richtung);
    void hinfallen(const glm::vec3& richtung, float kraft = 9.0f);
    void hinfallen(const glm::vec3& richtung, std::optional<float> kraft) override {
        hinfallen(richtung, kraft.value_or(9.0f));
    }
    void aufblitzen_weiss() override;
    void treffer_biegen(const glm::vec3& richtung, int stufe) override;

    // ---- the boss's moves (typ "architekt"); any other enemy answers that it did not jump
    static constexpr float SPRUNG_DAUER = 0.6f, SPRUNG_HOEHE = 2.6f;
    static constexpr float SPRUNG_KURZ = 1.2f;  // a longer jump lands 1 m short of her
    static constexpr int SERIE_DREH = 4;        // landed hits in a series that bring the spin
    static constexpr float DRUCK_DAUER = 0.4f, DRUCK_WEITE = 3.2f;
    struct helfer_zeile {
        float max_leben, schaden, lauf_tempo;
        const char *modell, *typ;
        float angriff_pause;
        glm::vec3 lage;  // from the boss
    };
    static constexpr std::array<helfer_zeile, 2> HELFER{{
        {110.f, 8.f, 3.4f, "james", "flink", 1.5f, {6.f, 0.1f, -4.f}},
        {110.f, 8.f, 3.4f, "alex", "normal", 2.5f, {-6.f, 0.1f, -4.f}},
    }};
    enum class antwort { keine, dreh, verstaerkung };
    struct boss_antwort {
        int serie;
        antwort was;
    };
    // Where the jump from `start` at her standing at `ziel` lands.
    static glm::vec3 sprung_ziel(const glm::vec3& start, const glm::vec3& ziel);
    // The answer to one landed hit that leaves the boss standing, and the series count after it.
    static boss_antwort boss_reaktion(int serie, bool gerufen, float leben, float max_leben);
    virtual bool sprungangriff(heldin_ziel& ziel);
    virtual void architekt_reagiert();
    void rundumschlag();
    void verstaerkung();
    void druckwelle();

    // ---- for the HUD, the tests and the heroine's moves
    float clip_laenge(std::string_view bib) const;
    engine::label_3d* typ_schild() const;
    engine::label_3d* warn_schild() const { return warn_schild_; }
    engine::mesh_instance* lebens_balken() const { return balken_; }
    engine::canvas_layer* boss_leiste() const { return boss_leiste_; }
    engine::progress_bar* boss_balken() const { return boss_balken_; }
    std::string boss_text() const;
    // The heroine: the first member of "spieler", or none.
    heldin_ziel* heldin() const;
    glm::vec3 blick() const;  // the figure's facing on the ground

protected:
    void ready() override;
    void physics_process(double dt) override;
    void process(double dt) override;

private:
    void figur_einrichten();
    bool has_idle() const;
    void balken_bauen();
    void typ_anwenden();
    void boss_pruefen();
    void waffe_anbringen();
    void spielen(std::string_view bib, double blend, double tempo = 1.0, bool von_vorn = false);
    void drehen_zu(const glm::vec3& ziel, float faktor);
    glm::vec3 kreisen(const heldin_ziel& s, const glm::vec3& zu_ihr);
    void aus_dem_kampf();
    // Each frame: head bars turn to the camera about the vertical, texts keep a readable size.
    void zur_kamera();

    engine::task schild_aus(int nr, float dauer);
    engine::task sprung_ablauf(engine::ref<heldin_ziel> ziel);
    engine::task dreh_ablauf();
    float zeit_schritt() const;  // this frame's game seconds, 0 while paused
    engine::task angriff_folge(engine::ref<heldin_ziel> ziel);
    engine::task wurf_folge(engine::ref<heldin_ziel> ziel);
    engine::task blitz_aus(float dauer);
    engine::task weiss_aus(std::shared_ptr<engine::standard_material> weiss);
    engine::task taumel_folge();
    engine::task sturz_folge(float l);

    void taumeln();
    void fliehen(const glm::vec3& richtung);
    void truemmer(const glm::vec3& richtung);
    void blut(const glm::vec3& richtung, float menge);
    void jubel();

    std::vector<engine::ref<engine::mesh_instance>>& flash_meshes();

    engine::label_3d* warn_schild_ = nullptr;
    engine::node_3d* balken_halter_ = nullptr;
    engine::mesh_instance* balken_ = nullptr;
    engine::mesh_instance* balken_hinten_ = nullptr;
    engine::canvas_layer* boss_leiste_ = nullptr;
    engine::progress_bar* boss_balken_ = nullptr;
    engine::ref<engine::mesh_instance> wunde_;
    std::vector<engine::ref<engine::mesh_instance>> meshes_;
    bool meshes_gesammelt_ = false;
};

}  // namespace spiel
