/*
 * Null materials are dropped on adding, so setting a uniform can call every entry unchecked and
 * sum the results.
 */
#include "game/welt/material_liste.hpp"

namespace spiel {

void material_liste::hinzufuegen(std::shared_ptr<engine::shader_material> m) {
    if (m) liste_.push_back(std::move(m));
}

size_t material_liste::setzen(const std::string& uniform, const engine::uniform_value& wert) {
    size_t n = 0;
    for (auto& m : liste_) n += m->set(uniform, wert);
    return n;
}

}  // namespace spiel
