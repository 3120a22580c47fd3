// The day clock as others read it (group "tageszeit"): the game hour and how dark it is.
//   auto* t = tree->first_in_group_as<spiel::tageszeit_ziel>(spiel::tageszeit_ziel::GRUPPE);
//   float hell = 3.f + 4.f * (t ? t->nacht : 0.f);
//   bool spaet = t && t->uhr >= 2.f && t->uhr < 5.f;
#pragma once

namespace spiel {

class tageszeit_ziel {
public:
    static constexpr const char* GRUPPE = "tageszeit";
    virtual ~tageszeit_ziel() = default;
    float uhr = 18.5f;  // game hour in [0, 24)
    float nacht = 0.f;  // 0 by day, 1 at night
};

}  // namespace spiel
