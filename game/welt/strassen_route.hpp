// Street routing on the city's grid, shared by the map, the objective marker, the cars and fast
// travel: the nearest street line, an L-shaped route along the streets with at most two turns,
// and the turn text for the heroine on that route. Pure functions, no objects needed.
//   float sx = strassen_route::strasse_nahe(p.x);            // nearest north-south street
//   auto r = strassen_route::route(p, ziel);                 // p, three corners at y 0, ziel
//   std::string t = strassen_route::navi_ansage(p, r);       // "In 120 m rechts abbiegen"
//   auto v = strassen_route::navi_vorlage(p, r);             // the same as template and number,
//   t = v.fuellen(tr(v.vorlage));                            //   for a translated template
#pragma once
#include <array>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace spiel {

class strassen_route {
public:
    using punkte = std::array<glm::vec3, 5>;

    static constexpr float ZIEL_NAH = 25.f;    // a route shorter than this has arrived
    static constexpr float ECKE_NAH = 6.f;     // a corner closer than this is already taken
    static constexpr float ECKE_FERN = 400.f;  // beyond this only the total distance is told
    static constexpr float BEIN_MIN = 1.f;     // shorter legs are no corner

    // A turn text as its German template and the metres that fill its "%d" (-1: none).
    struct ansage {
        std::string_view vorlage;
        int meter = -1;
        std::string fuellen(std::string_view uebersetzte_vorlage) const;
        std::string text() const { return fuellen(vorlage); }
    };

    // The nearest street centre coordinate on one axis: halves go away from zero.
    static float strasse_nahe(float v);
    // From p to z along the streets: first onto the nearer street through p (the east-west one
    // on a tie), along it to the target's street, along that, then off it to z.
    static punkte route(const glm::vec3& p, const glm::vec3& z);
    static ansage navi_vorlage(const glm::vec3& heldin, const punkte& r);
    static std::string navi_ansage(const glm::vec3& heldin, const punkte& r) { return navi_vorlage(heldin, r).text(); }
    // The street point nearest a place: on the nearer of the two street lines through its block,
    // 0.2 m up; where fast travel puts her.
    static glm::vec3 kampfort_strasse(const glm::vec3& ort);
    // Metres to the nearest multiple of 10, halves up.
    static int auf_zehn(float meter);
};

}  // namespace spiel
