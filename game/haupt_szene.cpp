#include "game/haupt_szene.hpp"

#include <utility>

#include "game/gegner/gegner.hpp"
#include "game/geschichte/geschichte_knoten.hpp"
#include "game/heldin/heldin_knoten.hpp"
#include "game/oberflaeche/oberflaeche_knoten.hpp"
#include "game/schale/schale_knoten.hpp"
#include "game/spielstand/spielstand_knoten.hpp"
#include "game/steuerung/steuerung_knoten.hpp"
#include "game/unterwegs/unterwegs_knoten.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/welt_knoten.hpp"

namespace spiel {

// Each folder adds its own nodes, lowest folder first; the world services are only listed
// here and made by the city root once it is created.
void haupt_szene_bauen(engine::node* root) {
    schale_knoten_einsetzen(root);
    auto* k = spielstand_knoten_einsetzen(root);
    steuerung_knoten_einsetzen(root);
    auto* s = heldin_knoten_einsetzen(root);
    welt_fabriken dienste;
    welt_dienste_eintragen(dienste);
    oberflaeche_dienste_eintragen(dienste);
    unterwegs_knoten_einsetzen(root, std::move(dienste));
    auto* wirkung = geschichte_knoten_einsetzen(root, *k);
    oberflaeche_knoten_einsetzen(root, *s, *wirkung);
}

void testgelaende_gegner(engine::node* root) {
    struct platz {
        const char* typ;
        glm::vec3 lage;
        float naehe;
    };
    // Each waits until she comes within a few metres, so the player can look around first.
    const platz PLAETZE[] = {
        {"normal", {-3.f, 0.f, 7.f}, 5.f}, {"blocker", {3.f, 0.f, 8.f}, 6.f}, {"schlaeger", {0.f, 0.f, 11.f}, 7.f}};
    for (const auto& p : PLAETZE) {
        auto g = gegner::machen();
        g->typ = p.typ;
        g->wartet_bis = p.naehe;
        g->set_position(HEIM + p.lage);
        root->add_child(std::move(g));
    }
}

}  // namespace spiel
