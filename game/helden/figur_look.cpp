/*
 * Leaves figures as they are: the calls that take a node return without touching it, the wetness
 * reads as 0, and a library passed to anpassen or im_stand comes back as the same pointer. The
 * shadow mesh, the animation player and the library asked for by name come back null, so callers
 * must test them before use.
 */
#include "game/helden/figur_look.hpp"

#include "engine/anim/animation_library.hpp"
#include "engine/anim/animation_player.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/standard_material.hpp"

namespace spiel {

void figur_look::veredeln(engine::node*, bool) {}
void figur_look::nass_merken(const std::shared_ptr<engine::standard_material>&) {}
void figur_look::nass_setzen(float) {}
// The list lives in a function-local static, so the returned reference stays valid between calls.
const std::vector<figur_look::nass_eintrag>& figur_look::nass_liste() {
    static std::vector<nass_eintrag> l;
    return l;
}
float figur_look::nass_wert() { return 0.f; }
void figur_look::kontaktschatten(engine::node*, float) {}
std::shared_ptr<engine::mesh> figur_look::schatten_mesh() { return nullptr; }
engine::animation_player* figur_look::bewegungen_laden(engine::node*, const std::vector<std::string>&) { return nullptr; }
std::shared_ptr<engine::animation_library> figur_look::anpassen(engine::node*,
                                                                const std::shared_ptr<engine::animation_library>& lib) {
    return lib;
}
std::shared_ptr<engine::animation_library> figur_look::bibliothek(const std::string&) { return nullptr; }
std::shared_ptr<engine::animation_library> figur_look::im_stand(const std::shared_ptr<engine::animation_library>& lib) {
    return lib;
}

} // namespace spiel
