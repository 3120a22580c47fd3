/*
 * Sets up the language when the root already belongs to a tree, then makes the three shell nodes
 * as its children.
 */
#include "game/schale/schale_knoten.hpp"

#include "game/schale/grafik_fehler.hpp"
#include "game/schale/klang.hpp"
#include "game/schale/speicher_hinweis.hpp"
#include "game/schale/sprache.hpp"

namespace spiel {

void schale_knoten_einsetzen(engine::node* root) {
    if (root->tree()) sprache::einrichten(*root->tree());
    root->make_child<klang>();
    root->make_child<speicher_hinweis>();
    root->make_child<grafik_fehler>();
}

}  // namespace spiel
