// What the finisher needs of a car in group "fahrzeug": its body model, which it rocks when an
// enemy is slammed into it; whether someone drives it, and taking the heroine in (the home door
// asks both).
//   if (auto* a = dynamic_cast<spiel::auto_ziel*>(node)) a->karosserie()->set_rotation(...);
#pragma once

namespace engine {
class node_3d;
}  // namespace engine

namespace spiel {

class auto_ziel {
public:
    virtual ~auto_ziel() = default;
    virtual engine::node_3d* karosserie() = 0;
    virtual bool hat_fahrer() const { return false; }
    // Lets the heroine in from wherever she stands; false when she cannot get in now.
    virtual bool aufnehmen() { return false; }
};

}  // namespace spiel
