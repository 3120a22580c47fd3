// The input layer "Steuerung": creates the game's thirteen actions with their bindings, keeps
// the device used last (for the wording of hints) and switches the touch controls (key T).
//   auto* s = root->make_child<spiel::steuerung>();
//   if (spiel::steuerung::letzte_eingabe == "pad") ...
//   auto* st = tree.get_node_as<spiel::steuerung>(knoten::STEUERUNG); bool touch = st && st->touch_aktiv;
#pragma once
#include <memory>
#include <string>

#include "engine/core/node.hpp"
#include "engine/input/input_binding.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/steuerung/touch_lage.hpp"

namespace engine {
class input_server;
}  // namespace engine

namespace spiel {

class hochkant_sperre;
class touch_bedienung;

class steuerung : public engine::node {
public:
    static constexpr int EBENE = 10;
    static constexpr float TOTZONE = 0.2f;
    static constexpr const char* AKTIONEN[13] = {"links",   "rechts", "vor",      "zurueck",    "schlagen",
                                                 "blocken", "rollen", "neustart", "einsteigen", "trick",
                                                 "gas",     "bremse", "ulti"};

    steuerung() : engine::node(knoten::STEUERUNG) {}

    // The device used last is `lauf().letzte_eingabe`: one value for the whole program run.

    bool touch_aktiv = false;
    int ebene() const { return EBENE; }

    // Creates the actions (an existing one keeps its dead zone) and adds the bindings; running it
    // again adds nothing twice.
    static void aktionen_anlegen(engine::input_server& in);
    // Touch controls on or off: the on-screen controls and the portrait check follow; the
    // mouse-button bindings leave while touch is on.
    void setze_touch(bool an);

    // The on-screen controls and the portrait blocker, made at start (none before).
    touch_bedienung* touch() const { return touch_; }
    hochkant_sperre* hochkant() const { return hochkant_; }
    // What the touch controls read of the heroine and the cars, given by a higher layer.
    void touch_quelle_setzen(std::unique_ptr<touch_quelle> q) { quelle_ = std::move(q); }
    touch_quelle* touch_quelle_von() const { return quelle_.get(); }

protected:
    void ready() override;
    void input(engine::input_event& e) override;
    void unhandled_input(engine::input_event& e) override;

private:
    engine::input_server* server() const;
    touch_bedienung* touch_ = nullptr;
    hochkant_sperre* hochkant_ = nullptr;
    std::unique_ptr<touch_quelle> quelle_;
};

}  // namespace spiel
