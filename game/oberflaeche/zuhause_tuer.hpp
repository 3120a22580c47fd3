// The door of her home: a press of "einsteigen" while she stands at it on foot opens the
// hideout overview and pauses the game until the overview leaves the scene, unless a car would
// take her in. Her HUD hands it her presses.
//   auto* t = hud->make_child<zuhause_tuer>(s);
//   if (engine::is_action_pressed(e, "einsteigen") && t->druecken()) e.handled = true;
#pragma once
#include "engine/core/node.hpp"
#include "engine/core/ref.hpp"

namespace spiel {

class spieler;

class zuhause_tuer : public engine::node {
public:
    explicit zuhause_tuer(spieler* s);

    // Whether a car in group "fahrzeug" takes this press (then the door leaves it alone).
    bool auto_nimmt() const;
    // The door's part of a press: true when it opened the hideout.
    bool druecken();

private:
    engine::ref<spieler> s_;
};

}  // namespace spiel
