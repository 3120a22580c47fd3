// `Fahndung`, the heroine's wanted level of 0 to 3 stars, under the world root. Offences and car
// thefts the cars report raise it; one pursuit car per star comes after her along the streets on
// the route driver, with siren and light bar. Unseen by them for 12 s she loses a star; standing
// still within 8 m of one for 2.5 s gets her arrested and fined. The HUD shows `anzeige_text()`
// and the message line (`meldung`, `meldung_deckkraft()`). Nothing is saved.
//   f["fahndung"] = [] { return std::make_unique<spiel::fahndung>(); };   // a world service
//   if (auto* f = tree->first_in_group_as<spiel::fahndung>(spiel::fahndung::GRUPPE)) f->sterne;
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/node.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/ref.hpp"
#include "game/unterwegs/fahndung_ziel.hpp"

namespace spiel {

class fahrzeug;

class fahndung : public engine::node, public fahndung_ziel {
public:
    static constexpr const char* POLIZEI = "fahrzeuge/fairheaven_polizei.glb";
    static constexpr int MAX_STERNE = 3;
    static constexpr float SICHT = 75.f;
    static constexpr float ABKLINGEN = 12.f;
    static constexpr float SPERRE = 2.f;
    static constexpr float FESTNAHME = 2.5f;
    static constexpr float FESTNAHME_NAH = 8.f;
    static constexpr float ZU_WEIT = 260.f;    // a pursuit car this far off is replaced
    static constexpr float AUFRAEUMEN = 60.f;  // calm: cars of the ended pursuit go beyond this
    static constexpr float ROUTE_TAKT = 0.7f;
    static constexpr float SETZEN_MIN = 85.f, SETZEN_MAX = 170.f;
    static constexpr float ZEUGE = 45.f;  // a police car this near sees a theft
    static constexpr float KURZ_HALTEN = 2.5f, KURZ_AUS = 0.8f;

    // The texts it shows, German as the game writes them.
    static constexpr const char* POLIZEIAUTO_GESTOHLEN = "Polizeiauto gestohlen!";
    static constexpr const char* AUTODIEBSTAHL = "Autodiebstahl!";
    static constexpr const char* GESEHEN = "Autodiebstahl – die Polizei hat's gesehen!";
    static constexpr const char* ABGEHAENGT = "Abgehängt!";
    static constexpr const char* SPUR_VERLOREN = "Die Polizei verliert deine Spur …";
    static constexpr const char* FAHR_WEG = "Polizei! Fahr weg! (%.0f)";
    static constexpr const char* STRAFE_ZEILE = "-%d  Strafe";
    static constexpr const char* FESTGENOMMEN = "FESTGENOMMEN\n%s";
    static constexpr const char* STRAFE = "Strafe: %d Credits";
    static constexpr const char* VERWARNT = "Diesmal nur verwarnt";

    fahndung();

    int sterne = 0;
    float ruhe = 0.f;
    float festnahme = 0.f;
    float sperre = 0.f;
    std::vector<engine::ref<fahrzeug>> streifen;
    float route_takt = 0.f;
    // The message line: its text, and how long it has shown (the short message fades after 2.5 s).
    std::string meldung;
    engine::pcg32 zufall;

    void vergehen(std::string_view grund, int stufe = 1) override;
    void diebstahl(fahrzeug& wagen, bool verkehr) override;

    // Whether offences count and the pursuit runs: from chapter 2, not in the race, once play has
    // begun, with no enemy standing.
    bool aktiv_erlaubt() const;

    // "★★☆" while wanted, empty at 0 stars.
    std::string anzeige_text() const;
    float meldung_deckkraft() const;

    // ---- rules, worked out apart so they can be checked on their own
    // The nearest street centre line to a coordinate.
    static float strasse(float w);
    // The way points for a pursuit car at `von` to reach `ziel` along the streets, ending at it.
    static std::vector<glm::vec3> route(const glm::vec3& von, const glm::vec3& ziel);
    // The fine for her credits: a tenth, at least 100, at most 500, never more than she has.
    static int64_t strafe(int64_t credits);
    // The speed of the pursuit at a number of stars.
    static float jagd_tempo(int sterne) { return 17.5f + 1.4f * float(sterne); }
    // Where a pursuit car can come from: crossings 85 to 170 m from her.
    static std::vector<glm::vec3> streifen_plaetze(const glm::vec3& heldin);

    // Arrest: out of the car, the fine, calm again, the banner.
    void festgenommen();

protected:
    void process(double dt) override;

private:
    void kurz(std::string text);
    void meldung_fest(std::string text);
    bool streife_setzen(const glm::vec3& p);
    void streifen_beenden();
    void jagen(fahrzeug& a);
    fahrzeug* ihr_auto() const;

    float meldung_zeit_ = 0.f;
    bool meldung_blasst_ = false;  // a short message fades; the arrest countdown stands
};

}  // namespace spiel
