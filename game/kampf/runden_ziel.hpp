// What continuing after a knock-out or a win needs of the story director in group "runden": its
// soft restart. The director derives from it; without one, play goes on by reloading the scene.
//   if (auto* r = dynamic_cast<spiel::runden_ziel*>(tree.first_in_group(spiel::gruppe::RUNDEN)))
//       r->weich_neustarten(war_ko);
#pragma once

namespace spiel {

class runden_ziel {
public:
    virtual ~runden_ziel() = default;
    virtual void weich_neustarten(bool war_ko) = 0;
};

} // namespace spiel
