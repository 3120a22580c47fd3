#include "game/haupt_szene.hpp"

#include <memory>

namespace spiel {

void haupt_szene_bauen(engine::node* root) {
    for (const char* name : {"Umgebung", "Runden", "Karriere", "Menue", "Klang", "Steuerung", "Spieler"})
        root->make_child<engine::node>(name);
}

} // namespace spiel
