// What a car tells the wanted level (group "fahndung"): a car taken, and traffic offences with
// their reason text, and the stars it stands at. The wanted level implements it; without one
// nothing is judged and no one is wanted.
//   if (auto* f = tree->first_in_group_as<spiel::fahndung_ziel>(spiel::fahndung_ziel::GRUPPE))
//       f->vergehen("Passant angefahren!");
#pragma once
#include <string_view>

namespace spiel {

class fahrzeug;

class fahndung_ziel {
public:
    static constexpr const char* GRUPPE = "fahndung";
    virtual ~fahndung_ziel() = default;
    int sterne = 0;  // wanted stars now, 0 when no one is after her
    // `verkehr`: the car was moving traffic when she took it.
    virtual void diebstahl(fahrzeug& wagen, bool verkehr) = 0;
    // An offence with its reason text, worth `stufe` stars.
    virtual void vergehen(std::string_view grund, int stufe = 1) = 0;
};

}  // namespace spiel
