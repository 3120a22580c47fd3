// What others need of the story director in group "runden": its soft restart after a knock-out
// or a win, and its big banner. The director derives from it; without one, play goes on by
// reloading the scene and no banner shows.
//   if (auto* r = dynamic_cast<spiel::runden_ziel*>(tree.first_in_group(spiel::gruppe::RUNDEN)))
//       r->weich_neustarten(war_ko);
#pragma once
#include <string>

namespace spiel {

class runden_ziel {
public:
    virtual ~runden_ziel() = default;
    virtual void weich_neustarten(bool war_ko) = 0;
    virtual void zeige_banner(const std::string& /*text*/, float /*dauer*/) {}
};

}  // namespace spiel
