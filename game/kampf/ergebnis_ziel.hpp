// What a fight's end needs of the result card in group "ergebnis": a card with a title, the
// credits of the fight and 0 to 3 stars. The card derives from it; without one the card is skipped.
//   if (auto* e = dynamic_cast<spiel::ergebnis_ziel*>(tree.first_in_group("ergebnis")))
//       e->zeigen("Runde 2 geschafft", 140, 3);
#pragma once
#include <string>

#include "game/gemeinsam/namen.hpp"

namespace spiel {

class ergebnis_ziel {
public:
    static constexpr const char* GRUPPE = gruppe::ERGEBNIS;
    virtual ~ergebnis_ziel() = default;
    virtual void zeigen(const std::string& titel, int lohn, int sterne) = 0;
};

}  // namespace spiel
