// The enemy fighters' rules as plain values and functions: the fighter types, the attack
// parameters, the decision list, turn-taking, the hit thresholds and the fall timings.
// The enemy class asks these; tests ask them directly.
//   auto* t = spiel::gegner_regeln::typ_zeile("flink");        // nullptr for an unknown type
//   auto a = spiel::gegner_regeln::angriff("schlaeger", "anfuehrer", true, false);  // 2.66x, 6 m/s
//   auto w = spiel::gegner_regeln::entscheiden(lage);           // what to do this tick
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace spiel {

class gegner_regeln {
public:
    gegner_regeln() = delete;

    struct typ_werte {
        std::string_view typ;
        std::string_view text;  // "" for no label
        glm::vec3 farbe;
        float leben, tempo, schaden;
    };
    static constexpr std::array<typ_werte, 5> TYPEN{{
        {"normal", "", {0.f, 0.f, 0.f}, 1.f, 1.f, 1.f},
        {"flink", "Flink", {0.4f, 1.0f, 0.6f}, 0.8f, 1.45f, 0.75f},
        {"schlaeger", "Schläger", {1.0f, 0.5f, 0.3f}, 1.15f, 0.85f, 1.f},
        {"blocker", "Blocker", {0.5f, 0.75f, 1.0f}, 1.1f, 1.f, 1.f},
        {"architekt", "DER ARCHITEKT", {0.75f, 0.45f, 1.0f}, 1.1f, 1.f, 1.f},
    }};
    static const typ_werte* typ_zeile(std::string_view typ);

    // Big enemies get the gold bar and the lower stagger threshold; bosses the boss bar.
    static bool gross(float groesse) { return groesse > 1.05f; }
    static bool boss_leiste(float groesse, std::string_view typ) { return groesse >= 1.1f || typ == "architekt"; }
    // The boss bar's name: the last non-empty label text, else "BOSS", in upper case.
    static std::string boss_name(const std::vector<std::string>& schilder);
    static std::string gross_schreiben(std::string_view text);

    // One melee attack: the counter window as shown (flash and hint), the window as waited
    // (at least 0.45 s on a phone), the damage factor and the knockback.
    struct angriff_werte {
        float fenster, warten, faktor, stoss;
    };
    static angriff_werte angriff(bool schwer, std::string_view art, bool handy);

    // What one tick decides, first match wins.
    enum class wahl { sprung, werfen, werfer_zurueck, zoegern_zurueck, kreisen, laufen, angreifen, stehen };
    struct lage {
        std::string_view typ, art;
        float abstand = 0.f;  // horizontal, to her
        float beschaeftigt = 0.f, sprung_pause = 0.f, wurf_pause = 0.f, zoegern = 0.f, angriff_pause = 0.f;
        bool darf = false;  // turn-taking's answer
    };
    static wahl entscheiden(const lage& l);

    // Turn-taking: `vor_mir` counts the others, neither out nor staggered, that attack or stand
    // strictly nearer to her.
    static constexpr int64_t ANGRIFF_ABSTAND_MS = 600;
    static bool darf_angreifen(bool greift_an, bool architekt, bool heldin_da, int vor_mir, int64_t jetzt_ms,
                               int64_t letzter_ms);

    // The slot on the 3.3 m ring: a fixed share of the circle per enemy, turning 0.08 rad/s.
    static constexpr float RING = 3.3f;
    static float ring_winkel(uint64_t nummer, int64_t jetzt_ms);

    // The pause before the next attack from a draw r in [0, 1).
    static float angriff_pause(std::string_view typ, bool leicht, float r);

    // Health below this share staggers (once).
    static float taumel_anteil(float groesse) { return gross(groesse) ? 0.12f : 0.25f; }

    // A knock-down with a death clip of length l: busy time and the three waits.
    struct sturz_zeiten {
        float beschaeftigt, fallen, liegen, aufstehen;
    };
    static sturz_zeiten sturz(float l);

    static float blut_seite(float schaden);
    static bool blutet(float schaden, bool ko) { return schaden >= 12.f || ko; }
    static constexpr size_t BLUT_HOECHSTENS = 25;
    static float jubel_db(int zuschauer);

    // Texts over an enemy keep a readable height on screen: the scale that brings a text of
    // `hoehe` metres at `abstand` metres (vertical field of view `fov_grad`, a picture
    // `bild_hoehe` pixels high) into 14 to 48 pixels times the interface scale.
    static constexpr float SCHILD_MIN_PX = 14.f, SCHILD_MAX_PX = 48.f;
    static float schild_skala(float hoehe, float abstand, float fov_grad, float bild_hoehe, float ui_skala);

    // Spine bend: strength per combo stage and the curve over 0.32 s.
    static constexpr float BIEGE_DAUER = 0.32f;
    static float biege_staerke(int stufe);
    static float biege_kurve(float t);
};

}  // namespace spiel
