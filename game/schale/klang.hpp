// The game's one sound manager, the node "Klang" of the main scene: named sounds through a pool
// of 12 voices on the bus "Effekte" (real files preferred over the built ones), the wind bed, the
// fire crackle and the drips, the city and fight music with their crossfade, the ambience timers
// and the reverb that follows her through the street grid. It knows nothing of the fight: the
// scene's sound watcher hands it what it needs each frame in `lage` and calls `spiele`.
//   auto* k = root->make_child<spiel::klang>();
//   k->spiele("treffer", -2.f, 0.85f);
//   k->lage.heldin = true;  k->lage.position = p;  k->lage.kaempft = true;
// The built sounds and the found files are kept for the whole run (`speicher`, `echt`).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/mixer.hpp"
#include "engine/core/node.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/signal.hpp"
#include "game/gemeinsam/namen.hpp"

namespace engine {
class audio_buffer;
class audio_player;
class audio_player_3d;
}  // namespace engine

namespace spiel {

class klang : public engine::node {
public:
    static constexpr const char* NAME = knoten::KLANG;
    static constexpr const char* BUS = "Effekte";
    static constexpr int STIMMEN = 12;
    static constexpr const char* MUSIK_STADT = "klaenge/musik_stadt.ogg";
    static constexpr const char* MUSIK_KAMPF = "klaenge/musik_kampf.ogg";

    // Real-file patterns per sound name, in table order; the first pattern with hits wins.
    struct muster_zeile {
        std::string_view name;
        std::array<std::string_view, 3> muster;
    };
    static constexpr std::array<muster_zeile, 9> MUSTER{{
        {"treffer", {"impactPunch_medium"}},
        {"schwer", {"impactPunch_heavy"}},
        {"block", {"impactPlate_medium", "impactPlate_light", "impactMetal_light"}},
        {"ko", {"impactSoft_heavy"}},
        {"koerper", {"impactSoft_medium"}},
        {"metall", {"impactMetal_medium"}},
        {"holz", {"impactWood_heavy"}},
        {"aufprall", {"impactMetal_heavy"}},
        {"glas", {"impactGlass_light"}},
    }};

    using puffer = std::shared_ptr<const engine::audio_buffer>;
    // Kept for the whole run: built once by the first sound manager, searched once.
    static inline std::unordered_map<std::string, puffer> speicher;
    static inline std::unordered_map<std::string, std::vector<puffer>> echt;
    static inline bool gesucht = false;

    // What the watcher saw this frame; without a heroine the fight and street parts rest.
    struct lage_t {
        bool heldin = false;
        glm::vec3 position{0.f};
        bool kaempft = false;   // her fight, or an arena wave
        bool in_stadt = false;  // the world set-up says the city stands
        bool feuer = false;     // a lit barrel within 30 m
        glm::vec3 feuer_lage{0.f};
        float regen = 0.f;  // rain strength 0..1
    };
    lage_t lage;

    explicit klang(std::string name = NAME);

    // Plays a named sound on the next voice of the pool; the voice's old sound is cut off.
    void spiele(std::string_view name, float laut_db = 0.f, float tonhoehe = 1.f);
    // Each sound asked for, with its level and pitch before slow motion and variation.
    engine::signal<std::string_view, float, float> gespielt;

    static bool musik_an();
    static void musik_speichern(bool an);
    // The menu's switch: stores it; on starts the city music, off stops both at once.
    void musik_setzen(bool an);

    // ---- rules, worked out apart so they can be checked on their own
    // The reverb's wet target at her position: inside a block, in a street, on a crossing.
    static float hall_ziel(const glm::vec3& p, bool in_stadt);
    static float kampf_musik_db(float anteil);
    static float stadt_musik_db(float anteil);

    float kampf_anteil = 0.f;
    float hall_nass = 0.f;  // the reverb's wet level now
    int bus() const { return bus_; }
    bool hat_hall() const { return hall_; }
    engine::audio_player* stadt_musik() const { return musik_; }
    engine::audio_player* kampf_musik() const { return kampf_musik_; }
    engine::audio_player_3d* feuer_ton() const { return feuer_ton_; }
    engine::audio_player* tropf_ton() const { return tropf_ton_; }

protected:
    void ready() override;
    void process(double dt) override;

private:
    engine::mixer* mix() const;
    static void bauen();
    static void suchen();
    void bus_einrichten();
    void musik_mischen(float dt);
    void umgebung(float dt);
    void atmosphaere(float dt);
    float zufall(float a, float b) { return a + (b - a) * zufall_.randf(); }

    engine::pcg32 zufall_{3417};
    std::array<engine::voice_id, STIMMEN> stimmen_{};
    int naechster_ = 0;
    int bus_ = -1;
    bool hall_ = false;
    float vogel_zeit_ = 3.f;
    float heli_warte_ = 60.f;
    float atmo_takt_ = 0.f;
    engine::audio_player* musik_ = nullptr;
    engine::audio_player* kampf_musik_ = nullptr;
    engine::audio_player_3d* feuer_ton_ = nullptr;
    engine::audio_player* tropf_ton_ = nullptr;
};

}  // namespace spiel
