#include "game/haupt_szene.hpp"

#include <memory>

#include "game/geschichte/karriere.hpp"
#include "game/helden/steuerung.hpp"

namespace spiel {

void haupt_szene_bauen(engine::node* root) {
    for (const char* name : {"Umgebung", "Runden"}) root->make_child<engine::node>(name);
    root->make_child<karriere>();
    for (const char* name : {"Menue", "Klang"}) root->make_child<engine::node>(name);
    root->make_child<steuerung>();
    root->make_child<engine::node>("Spieler");
}

} // namespace spiel
