// What the heroine's moves need of an enemy in group "gegner": its damage entry, its fall and
// its hit reactions, and the two flags her moves read. An enemy class inherits it beside its
// node type; bodies of the group without it are looked at but never hit.
//   auto* z = dynamic_cast<spiel::gegner_ziel*>(node);
//   if (z && !z->tot && z->nehme_schaden(17, richtung, 1.2f, false)) z->aufblitzen_weiss();
#pragma once
#include <optional>

#include <glm/glm.hpp>

namespace spiel {

class gegner_ziel {
public:
    virtual ~gegner_ziel() = default;

    bool tot = false;      // knocked out: "down" for every move
    bool taumelt = false;  // staggering: the next punch becomes the finisher

    // `richtung` points from her to it; false when it blocked or dodged.
    virtual bool nehme_schaden(float menge, const glm::vec3& richtung, float kraft, bool unblockbar) = 0;
    // Knocked off its feet; without `kraft` its own default force.
    virtual void hinfallen(const glm::vec3& /*richtung*/, std::optional<float> /*kraft*/) {}
    virtual void aufblitzen_weiss() {}
    virtual void treffer_biegen(const glm::vec3& /*richtung*/, int /*stufe*/) {}
};

}  // namespace spiel
