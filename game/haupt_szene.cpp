#include "game/haupt_szene.hpp"

#include <memory>

#include "game/helden/steuerung.hpp"

namespace spiel {

void haupt_szene_bauen(engine::node* root) {
    for (const char* name : {"Umgebung", "Runden", "Karriere", "Menue", "Klang"})
        root->make_child<engine::node>(name);
    root->make_child<steuerung>();
    root->make_child<engine::node>("Spieler");
}

} // namespace spiel
