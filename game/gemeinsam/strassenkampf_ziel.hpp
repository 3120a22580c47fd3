// What the street squads let others change (group "strassenkampf"): `warte`, the seconds of
// walking left before the next squad may come. Callers only ever raise it; without the squads
// the lookup finds nothing and the call does nothing.
//   spiel::strassenkampf_ziel::warte_mindestens(tree(), 15.f);   // after a journey
#pragma once
#include <algorithm>

#include "engine/core/scene_tree.hpp"

namespace spiel {

class strassenkampf_ziel {
public:
    static constexpr const char* GRUPPE = "strassenkampf";
    virtual ~strassenkampf_ziel() = default;
    float warte = 30.f;

    static void warte_mindestens(engine::scene_tree* baum, float sekunden) {
        if (!baum) return;
        if (auto* s = baum->first_in_group_as<strassenkampf_ziel>(GRUPPE)) s->warte = std::max(s->warte, sekunden);
    }
};

}  // namespace spiel
