// The input layer "Steuerung": creates the game's thirteen actions with their bindings, keeps
// the device used last (for the wording of hints) and switches the touch controls (key T).
//   auto* s = root->make_child<spiel::steuerung>();
//   if (spiel::steuerung::letzte_eingabe == "pad") ...
//   auto* st = tree.get_node_as<spiel::steuerung>(knoten::STEUERUNG); bool touch = st && st->touch_aktiv;
#pragma once
#include <string>

#include "engine/core/node.hpp"
#include "engine/input/input_binding.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"

namespace engine {
class input_server;
}

namespace spiel {

class steuerung : public engine::node {
public:
    static constexpr int EBENE = 10;
    static constexpr float TOTZONE = 0.2f;
    static constexpr const char* AKTIONEN[13] = {"links",    "rechts",     "vor",   "zurueck", "schlagen",
                                                 "blocken",  "rollen",     "neustart", "einsteigen",
                                                 "trick",    "gas",        "bremse", "ulti"};

    steuerung() : engine::node(knoten::STEUERUNG) {}

    // The device used last is `lauf().letzte_eingabe`: one value for the whole program run.

    bool touch_aktiv = false;
    int ebene() const { return EBENE; }

    // Creates the actions (an existing one keeps its dead zone) and adds the bindings; running it
    // again adds nothing twice.
    static void aktionen_anlegen(engine::input_server& in);
    // Touch controls on or off; the mouse-button bindings leave while touch is on.
    void setze_touch(bool an);

protected:
    void ready() override;
    void input(engine::input_event& e) override;
    void unhandled_input(engine::input_event& e) override;

private:
    engine::input_server* server() const;
};

} // namespace spiel
