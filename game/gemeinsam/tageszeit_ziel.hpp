// The day clock as others read it (group "tageszeit"): how dark it is, 0 by day to 1 at night.
//   auto* t = tree->first_in_group_as<spiel::tageszeit_ziel>(spiel::tageszeit_ziel::GRUPPE);
//   float hell = 3.f + 4.f * (t ? t->nacht : 0.f);
#pragma once

namespace spiel {

class tageszeit_ziel {
public:
    static constexpr const char* GRUPPE = "tageszeit";
    virtual ~tageszeit_ziel() = default;
    float nacht = 0.f;
};

} // namespace spiel
