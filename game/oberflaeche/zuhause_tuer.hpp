// The door of her home: a press of "einsteigen" while she stands at it on foot puts her into a
// free car within 5 m (her own is parked 4.8 m off), else opens the hideout overview and pauses
// the game until the overview leaves the scene. Her HUD hands it her presses.
//   auto* t = hud->make_child<zuhause_tuer>(s);
//   if (engine::is_action_pressed(e, "einsteigen") && t->druecken()) e.handled = true;
#pragma once
#include "engine/core/node.hpp"
#include "engine/core/ref.hpp"

namespace spiel {

class auto_ziel;
class spieler;

class zuhause_tuer : public engine::node {
public:
    explicit zuhause_tuer(spieler* s);

    // Whether a car in group "fahrzeug" takes this press.
    bool auto_nimmt() const;
    // The door's part of a press: true when it put her into a car or opened the hideout.
    bool druecken();

private:
    // The nearest free car within 5 m of her, if any.
    auto_ziel* naechstes_auto() const;

    engine::ref<spieler> s_;
};

}  // namespace spiel
