// The playing bot of the soak run: it looks at what a player sees (the pages, her and the enemies,
// the objective marker and its arrow, the car) and plays only through the input server, with the
// keys, the left stick and mouse clicks a person would use. Nothing of the game is called to
// move it along.
//   spiel_bot bot(app.input(), app.tree(), zufall_saat);
//   app.on_poll = [&] { bot.takt(app.tree()); };   // once a frame, after the window's events
//   if (bot.steckt_fest()) ...                       // no progress for 60 s of game time
// With VESK_BOT_SPUR set it writes what it sees to stderr every 30 frames.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"
#include "engine/input/input_codes.hpp"

namespace engine {
class button;
class input_server;
class node;
class scene_tree;
}  // namespace engine

namespace spiel {
class spieler;
class gegner;
class fahrzeug;
}  // namespace spiel

class spiel_bot {
public:
    static constexpr double FEST_SEKUNDEN = 60.0;  // game seconds without progress that count as stuck
    static constexpr float AUTO_AB = 120.f;        // metres to the place from which the car is worth it
    static constexpr float AUTO_HOLEN = 30.f;      // the car is fetched when it stands this close
    static constexpr float TOR = 40.f;             // a courtyard's alley meets the street this far south
    static constexpr float LEICHTSINN = 0.3f;      // share of fights fought without blocks and counters
    static constexpr float HOF_NAH = 90.f;         // metres from the alley where the bot takes its own way

    // What the bot has done, for the session's line.
    struct zaehler {
        int starts = 0, kaempfe = 0, kombos = 0, bloecke = 0, konter = 0, griffe = 0, wuerfe = 0;
        int niederlagen = 0, einstiege = 0, pausen = 0, sprachwechsel = 0, kapitel_geschafft = 0, siege = 0;
        int festgesteckt = 0;
        double strecke_fuss = 0, strecke_auto = 0;
    };

    spiel_bot(engine::input_server& in, uint64_t saat);

    // One frame: looks at the scene and sends this frame's input.
    void takt(engine::scene_tree& tree, double spielzeit);

    const zaehler& gezaehlt() const { return z_; }
    bool steckt_fest() const { return fest_; }
    // The chapter the start page offered before any play in this run (0 when none showed then).
    int kapitel_beim_start() const { return kapitel_start_; }
    // The chapter her story line names and the balance the HUD shows at the first look in play
    // (-1 before it).
    int kapitel_erster_blick() const { return kapitel_blick_; }
    int64_t credits_erster_blick() const { return credits_blick_; }
    // The balance the HUD's credits label shows ("$ 1.500 Credits" is 1500); -1 without one.
    static int64_t credits_gezeigt(engine::scene_tree& tree);
    // Stops holding anything; the run ends.
    void loslassen();
    // Drawn pixels per window unit: buttons are found in the one and clicked in the other.
    void set_dichte(float d) { dichte_ = d; }

    // World direction on the ground to the left stick through her camera's turn (x right, y down).
    static glm::vec2 stick_fuer(const glm::vec3& richtung, float kamera_dreh);
    // Steering for a car that faces `vorn` and should head for `hin`: -1 right .. 1 left.
    static float lenkung_fuer(const glm::vec3& vorn, const glm::vec3& hin);
    // The point to make for on the way to a courtyard at `ort`: the arrow's `pfeil` while far,
    // near it the way along the streets to the mouth of its alley (TOR metres south), then in.
    static glm::vec3 weg_zum_hof(const glm::vec3& hier, const glm::vec3& pfeil, const glm::vec3& ort);
    static bool in_der_gasse(const glm::vec3& hier, const glm::vec3& ort);
    // Where to steer on the way to the arrow's next corner: on a street leg a point ahead in
    // the right-hand lane (where the traffic drives), else the corner itself.
    static glm::vec3 fahrspur_punkt(const glm::vec3& wagen, const glm::vec3& ecke, float tempo);

private:
    void fortschritt(double spielzeit);
    void stick(const glm::vec2& v);
    void taste(engine::key k, bool an);
    void tippen(engine::key k);
    void klicken(engine::button& b);
    bool seiten(engine::scene_tree& tree, double spielzeit);
    void unterwegs(engine::scene_tree& tree, spiel::spieler& s, const glm::vec3& punkt, const glm::vec3& ort);
    void laufen(spiel::spieler& s, const glm::vec3& punkt);
    void kaempfen(engine::scene_tree& tree, spiel::spieler& s, spiel::gegner& g);
    void sprache_wechseln(engine::scene_tree& tree);

    engine::input_server& in_;
    engine::pcg32 zufall_;
    zaehler z_;
    glm::vec2 stick_{0.f};
    std::vector<engine::key> gehalten_;
    std::vector<engine::key> los_;  // tapped keys, let go on the next frame
    glm::vec2 klick_los_{0.f};
    bool klick_offen_ = false;
    float dichte_ = 1.f;
    int kombo_rest_ = 0;    // presses of the combo still to come
    int seite_seit_ = 0;    // frame a page was first seen
    bool auswege_ = false;  // stuck: the next pause page goes to the main menu
    int rueckwaerts_bis_ = 0;
    float rueck_lenken_ = 0.f;  // stick x while backing out (+1: right, the nose swings left)
    int vorbei_bis_ = 0;
    int ausweich_ = 0;  // tries to get past since the car last made 40 m headway
    glm::vec3 fahrt_ort_{0.f};
    bool aussteigen_ = false;
    int zu_fuss_bis_ = 0;
    glm::vec3 hof_{0.f};  // the courtyard of the last fight
    bool hof_bekannt_ = false;
    glm::vec3 auto_ort_{0.f};
    int auto_ort_bild_ = 0;
    glm::vec2 umweg_{0.f};
    int umweg_bis_ = 0;
    glm::vec3 fuss_punkt_{0.f};  // on foot: the point she makes for, her best distance to it since
    float fuss_best_ = 1e9f;     // frame fuss_ort_bild_, and the side-steps tried for it
    int fuss_ort_bild_ = 0;
    int fuss_umwege_ = 0;
    int einstieg_bild_ = -1000;  // frame of the last press of the car key
    glm::vec3 still_ort_{0.f};   // on foot: where she last moved 2 m from, and since which frame
    int still_bild_ = 0;
    float holen_best_ = 1e9f;  // fetching the car: her best distance to it since frame holen_bild_
    int holen_bild_ = 0;
    int bild_ = 0;
    int warte_bis_ = 0;         // frames the bot leaves alone (a combo's gap, a click's release)
    int64_t halt_seit_ms_ = 0;  // a grab: the punch key held since then (real time, as a hand holds it)
    int block_bis_ = 0;
    bool leichtsinnig_ = false;
    double pause_ab_ = 0;  // game time of the next planned pause
    bool sprache_versucht_ = false;
    int kapitel_start_ = 0;
    int kapitel_blick_ = -1;
    int64_t credits_blick_ = -1;
    int runde_zuletzt_ = -1, liga_zuletzt_ = -1;
    bool tot_zuletzt_ = false, gewonnen_zuletzt_ = false, im_auto_zuletzt_ = false;
    // Progress: where she was, the enemies' health, the pages; stuck after FEST_SEKUNDEN without.
    glm::vec3 fortschritt_ort_{0.f};
    float gegner_leben_ = -1.f;
    double fortschritt_zeit_ = 0;
    bool fest_ = false;
    bool gesehen_ = false;
    bool spur_ = false;  // VESK_BOT_SPUR set: what the bot sees, every 30 frames on stderr
    glm::vec3 letzter_ort_{0.f};
    bool ort_bekannt_ = false;
};
