/*
 * Turns a graphics level of 0 to 2 into concrete settings: one table row per level feeds the
 * renderer, environment, sun, city objects, camera, main loop and lamps. The current level sits in
 * lauf().merker_stufe. Loading returns it before it looks in the settings file, and both saving
 * and applying set it, so a level applied without being saved still counts as the current one.
 * Saving alone changes nothing on screen; that takes a call of anwenden.
 */
#include "game/schale/grafik.hpp"

#include <algorithm>

#include "engine/core/main_loop.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/spot_light.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/grafik_ziel.hpp"

namespace spiel {

bool grafik::handy() { return engine::os::is_phone(); }

// einstellungen::stufe_standard states the same rule; change both together, or a missing key gets
// two different defaults.
int grafik::standard() { return handy() || engine::os::is_web() ? 0 : 1; }

int grafik::stufe_laden() {
    // A negative value means no level is known yet. Reading the file does not fill it, so until a
    // save or an apply each call asks the settings store.
    if (lauf().merker_stufe >= 0) return lauf().merker_stufe;
    // A missing or unreadable file yields the platform's default; a stored value is clamped.
    return static_cast<int>(std::clamp<int64_t>(einstellungen::lesen("grafik", "stufe", int64_t{standard()}), 0, 2));
}

void grafik::stufe_speichern(int stufe) {
    stufe = std::clamp(stufe, 0, 2);
    einstellungen::speichern("grafik", "stufe", int64_t{stufe});
    // Set whether or not the write succeeded, so the choice holds in memory even when the file
    // could not be written.
    lauf().merker_stufe = stufe;
}

namespace {
// One column of the level table.
struct stufen_werte {
    int msaa;
    bool fxaa;
    float skala;
    engine::shadow_quality schatten_guete;
    float nebel;
    bool einfach;
    int verkehr, passanten;
    float sicht;
    int bild_grenze;
    bool tiefenschaerfe;
    float sonnen_schatten;
    bool punkt_schatten, spot_schatten;
    int atlas;
};
// The row index is the level and the values go by position, so a new field needs its place in all
// three rows. Not every value climbs with the level: fog runs 0.007, 0.0085, 0.005.
constexpr std::array<stufen_werte, 3> STUFEN{{
    {2, false, 0.8f, engine::shadow_quality::low, 0.007f, true, 4, 12, 160.f, 30, false, 22.f, false, false, 1024},
    {2, true, 1.0f, engine::shadow_quality::medium, 0.0085f, false, 7, 20, 260.f, 45, true, 50.f, false, false, 2048},
    {4, true, 1.0f, engine::shadow_quality::high, 0.005f, false, 10, 28, 600.f, 45, true, 70.f, true, true, 4096},
}};

// Looks only at direct children and returns the first match in child order; n must not be null.
template <class T>
T* direktes_kind(engine::node* n) {
    for (auto& c : n->children())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
}  // namespace

int grafik::verkehr_anzahl(int stufe) { return STUFEN[size_t(std::clamp(stufe, 0, 2))].verkehr; }
int grafik::passanten_anzahl(int stufe) { return STUFEN[size_t(std::clamp(stufe, 0, 2))].passanten; }

void grafik::anwenden(engine::node* welt, int stufe) {
    stufe = std::clamp(stufe, 0, 2);
    const stufen_werte& w = STUFEN[stufe];
    const bool phone = handy();
    lauf().merker_stufe = stufe;
    // handy() is also true in a phone's browser, hence the second test: level 1 caps a native
    // phone build at 45, a browser at 0.
    lauf().bild_grenze = phone && !engine::os::is_web() ? w.bild_grenze : 0;
    if (!welt) return;
    engine::scene_tree* baum = welt->tree();

    if (auto* r = baum ? baum->service<engine::renderer>() : nullptr) {
        auto& e = r->settings();
        e.set_msaa(w.msaa);
        e.set_fxaa(w.fxaa);
        e.set_render_scale(w.skala);
        e.set_shadow_quality(w.schatten_guete);
        e.set_shadow_atlas_size(w.atlas);
        // Point light shadows need level 2 and no phone; spot light shadows follow the row alone,
        // so a phone at level 2 has them.
        e.set_point_light_shadows(w.punkt_schatten && !phone);
        e.set_spot_light_shadows(w.spot_schatten);
        e.set_sun_shadows(true);
        e.set_ambient_occlusion(false);
        e.set_screen_space_indirect(false);
    }
    if (auto* env = direktes_kind<engine::world_environment>(welt)) {
        auto& u = env->settings();
        u.fog_density = w.nebel;
        u.dof_far = w.tiefenschaerfe;
        u.glow = true;
    }
    if (auto* sonne = direktes_kind<engine::directional_light>(welt)) {
        sonne->set_shadow(true);
        sonne->set_shadow_distance(w.sonnen_schatten);
    }
    if (auto* stadt = dynamic_cast<grafik_ziel*>(welt->get_node(knoten::STADT))) stadt->einfach_setzen(w.einfach);
    // Looked up again as a plain node, so the children are reached even if the city itself is no
    // grafik_ziel.
    if (auto* stadt = welt->get_node(knoten::STADT)) {
        if (auto* v = dynamic_cast<grafik_ziel*>(stadt->get_node(knoten::VERKEHR))) v->anzahl_setzen(w.verkehr);
        if (auto* p = dynamic_cast<grafik_ziel*>(stadt->get_node(knoten::PASSANTEN))) p->anzahl_setzen(w.passanten);
        for (const char* name : {"Leben", "Tiere"})
            if (auto* z = dynamic_cast<grafik_ziel*>(stadt->get_node(name))) z->stufe_setzen(stufe);
    }
    if (baum)
        if (auto* cam = engine::camera_3d::current(*baum)) cam->set_far(w.sicht);
    if (auto* schleife = baum ? baum->service<engine::main_loop>() : nullptr) {
        // A phone stays at 30 steps a second even at level 2.
        schleife->set_physics_hz(stufe == 0 || phone ? 30 : 60);
        schleife->set_max_steps(4);
    }

    std::vector<engine::omni_light*> punkte;
    welt->find_children_of_type(punkte);
    for (auto* l : punkte) l->set_shadow(w.punkt_schatten && !phone);
    std::vector<engine::spot_light*> spots;
    welt->find_children_of_type(spots);
    for (auto* l : spots) {
        // A spot light without shadows when first seen never gets any.
        if (!l->has_meta(meta::HATTE_SCHATTEN)) l->set_meta(meta::HATTE_SCHATTEN, l->shadow());
        // The remembered first state decides, not the present one: a lamp that began with shadows
        // loses them at level 0 and gets them back at level 2.
        if (l->get_meta<bool>(meta::HATTE_SCHATTEN, false)) l->set_shadow(w.spot_schatten);
    }
}

}  // namespace spiel
