// The weather as others read it (group "wetter"): the rain strength 0 (dry) to 1 (full rain).
//   auto* w = tree->first_in_group_as<spiel::wetter_ziel>(spiel::wetter_ziel::GRUPPE);
//   float r = w ? w->staerke : 0.f;
#pragma once

namespace spiel {

class wetter_ziel {
public:
    static constexpr const char* GRUPPE = "wetter";
    virtual ~wetter_ziel() = default;
    float staerke = 0.f;
};

}  // namespace spiel
