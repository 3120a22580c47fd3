// What the city's objects offer the graphics level: the world root "Stadt" switches its shader
// materials to the simple look, the traffic and the pedestrians take their number, the street
// life and the animals their level. Each of them derives from this and overrides its part.
//   class verkehr : public engine::node_3d, public spiel::grafik_ziel {
//       void anzahl_setzen(int n) override { anzahl = n; }
//   };
#pragma once

namespace spiel {

class grafik_ziel {
public:
    virtual ~grafik_ziel() = default;
    virtual void einfach_setzen(bool /*an*/) {}
    virtual void anzahl_setzen(int /*anzahl*/) {}
    virtual void stufe_setzen(int /*stufe*/) {}
};

}  // namespace spiel
